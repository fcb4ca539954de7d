package org.tumblefern.host;

/**
 * Loads the game library named by the system property "tumblefern.library"
 * (an absolute path, set by the native host that started this JVM), so that
 * the listener classes' native methods bind to the game's exported functions.
 */
public final class NativeLibrary {
    private static boolean loaded;

    private NativeLibrary() {}

    public static synchronized void ensureLoaded() {
        if (loaded) {
            return;
        }
        String path = System.getProperty("tumblefern.library");
        if (path == null || path.isEmpty()) {
            throw new IllegalStateException("tumblefern.library is not set: the game library cannot be loaded");
        }
        System.load(path);
        loaded = true;
    }
}
