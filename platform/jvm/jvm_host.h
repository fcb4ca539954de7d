// The JVM host: starts one Java VM in this process with the Java stand-ins on
// its class path, and hands it and a host activity object to the engine's
// JNI utilities.
//
// Guarantees:
// - libjvm is opened at run time (never linked): from Options::javaHome when
//   given (and only there), else $JAVA_HOME, else the JDK the game was built
//   with. No JDK found, or a VM
//   that does not start: start() returns false after one log line, no VM
//   exists, and every host call does nothing.
// - One VM per process: start() once; later calls answer whether it runs.
//   The VM lives until the process ends.
// - startAlongside() starts it on a thread of its own, which leaves the VM
//   once it is made, so the caller can go on (open its window) meanwhile;
//   waitUntilStarted(), start() and the end of the process wait for that
//   start. Until then the VM is not there for host calls: a caller that
//   needs it waits first.
// - The VM runs with -Xrs (the game keeps its signals) and, when asked, with
//   -Xcheck:jni; everything the VM prints goes through a hook that counts its
//   warnings, so a test can fail on any.
// - The system property "tumblefern.library" holds the absolute path of the
//   game library, which the Java side loads so that its native methods bind
//   to the game's exported callbacks.
#pragma once

#include <string>
#include <vector>

namespace tf {

class JvmHost {
public:
    struct Options {
        std::string classPath;
        // Empty: $JAVA_HOME, else the build's JDK; given: this JDK only.
        std::string javaHome;
        bool checkJni = false;
        // More VM options, for example "-Dtumblefern.ad.bannerHeight=48".
        std::vector<std::string> extraOptions;
    };

    static bool start(const Options& options);
    static void startAlongside(const Options& options);
    // Waits for a start begun alongside (none: returns at once); whether the VM runs.
    static bool waitUntilStarted();
    static bool isRunning();

    // The VM's printed warnings ("WARNING" or "FATAL" lines) so far, and all it printed.
    static int warningCount();
    static std::string printed();

    // Registers a frame-start hook that advances the SDK stand-in by one frame.
    static void installFrameHook();
};

} // namespace tf
