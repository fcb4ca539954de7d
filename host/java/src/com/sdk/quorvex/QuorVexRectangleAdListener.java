package com.sdk.quorvex;

import org.tumblefern.host.NativeLibrary;

/** The SDK's rectangle banner events, reported to the game's native side on any thread. */
public final class QuorVexRectangleAdListener {
    static {
        NativeLibrary.ensureLoaded();
    }

    private QuorVexRectangleAdListener() {}

    public static native void cppRectangleAdLoaded();

    public static native void cppRectangleAdFailedToLoad();

    public static native void cppRectangleAdClicked();
}
