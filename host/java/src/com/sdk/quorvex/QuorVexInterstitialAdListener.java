package com.sdk.quorvex;

import org.tumblefern.host.NativeLibrary;

/** The SDK's interstitial events, reported to the game's native side on any thread. */
public final class QuorVexInterstitialAdListener {
    static {
        NativeLibrary.ensureLoaded();
    }

    private QuorVexInterstitialAdListener() {}

    public static native void cppInterstitialAdLoaded();

    public static native void cppInterstitialFailedToLoad();

    public static native void cppInterstitialAdClicked();

    public static native void cppInterstitialAdOpened();

    public static native void cppInterstitialAdClosed();
}
