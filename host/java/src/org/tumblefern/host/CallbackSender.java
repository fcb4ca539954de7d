package org.tumblefern.host;

import com.sdk.quorvex.QuorVexBannerAdListener;
import com.sdk.quorvex.QuorVexInterstitialAdListener;
import com.sdk.quorvex.QuorVexRectangleAdListener;
import com.sdk.quorvex.QuorVexRewardedAdmob;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/**
 * For tests: sends the advertisement SDK's callbacks, by the name of their
 * native method, from Java threads of its own, as the real SDK would.
 */
public final class CallbackSender {
    private static final Map<String, Runnable> CALLBACKS = Map.ofEntries(
        Map.entry("QuorVexOnRewardADLoaded", QuorVexRewardedAdmob::QuorVexOnRewardADLoaded),
        Map.entry("QuorVexOnRewardAdFailedToLoad", QuorVexRewardedAdmob::QuorVexOnRewardAdFailedToLoad),
        Map.entry("QuorVexOnUserEarnedReward", QuorVexRewardedAdmob::QuorVexOnUserEarnedReward),
        Map.entry("QuorVexOnRewardAdClosed", QuorVexRewardedAdmob::QuorVexOnRewardAdClosed),
        Map.entry("cppBannerADLoaded", QuorVexBannerAdListener::cppBannerADLoaded),
        Map.entry("cppAdFailedToLoad", QuorVexBannerAdListener::cppAdFailedToLoad),
        Map.entry("cppAdClicked", QuorVexBannerAdListener::cppAdClicked),
        Map.entry("cppInterstitialAdLoaded", QuorVexInterstitialAdListener::cppInterstitialAdLoaded),
        Map.entry("cppInterstitialFailedToLoad", QuorVexInterstitialAdListener::cppInterstitialFailedToLoad),
        Map.entry("cppInterstitialAdClicked", QuorVexInterstitialAdListener::cppInterstitialAdClicked),
        Map.entry("cppInterstitialAdOpened", QuorVexInterstitialAdListener::cppInterstitialAdOpened),
        Map.entry("cppInterstitialAdClosed", QuorVexInterstitialAdListener::cppInterstitialAdClosed),
        Map.entry("cppRectangleAdLoaded", QuorVexRectangleAdListener::cppRectangleAdLoaded),
        Map.entry("cppRectangleAdFailedToLoad", QuorVexRectangleAdListener::cppRectangleAdFailedToLoad),
        Map.entry("cppRectangleAdClicked", QuorVexRectangleAdListener::cppRectangleAdClicked));

    private static final List<Thread> running = new ArrayList<>();

    private CallbackSender() {}

    /** Sends one callback from a new thread and waits for it; false for an unknown name. */
    public static boolean send(String name) throws InterruptedException {
        if (!start(name, 1, 1)) {
            return false;
        }
        await();
        return true;
    }

    /** Starts `threads` threads that each send the callback `count` times; false for an unknown name. */
    public static synchronized boolean start(String name, int threads, int count) {
        Runnable callback = CALLBACKS.get(name);
        if (callback == null) {
            return false;
        }
        for (int i = 0; i < threads; ++i) {
            Thread thread = new Thread(() -> {
                for (int n = 0; n < count; ++n) {
                    callback.run();
                }
            }, "quorvex-test-" + name + "-" + i);
            thread.start();
            running.add(thread);
        }
        return true;
    }

    /** Waits for every thread started so far. */
    public static void await() throws InterruptedException {
        List<Thread> threads;
        synchronized (CallbackSender.class) {
            threads = new ArrayList<>(running);
            running.clear();
        }
        for (Thread thread : threads) {
            thread.join();
        }
    }
}
