package com.sdk.quorvex;

import org.tumblefern.host.NativeLibrary;

/** The SDK's banner events, reported to the game's native side on any thread. */
public final class QuorVexBannerAdListener {
    static {
        NativeLibrary.ensureLoaded();
    }

    private QuorVexBannerAdListener() {}

    public static native void cppBannerADLoaded();

    public static native void cppAdFailedToLoad();

    public static native void cppAdClicked();
}
