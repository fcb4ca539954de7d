package com.sdk.quorvex;

import org.tumblefern.host.NativeLibrary;

/** The SDK's rewarded video events, reported to the game's native side on any thread. */
public final class QuorVexRewardedAdmob {
    static {
        NativeLibrary.ensureLoaded();
    }

    private QuorVexRewardedAdmob() {}

    public static native void QuorVexOnRewardADLoaded();

    public static native void QuorVexOnRewardAdFailedToLoad();

    public static native void QuorVexOnUserEarnedReward();

    /** The player closed the video without earning its reward. */
    public static native void QuorVexOnRewardAdClosed();
}
