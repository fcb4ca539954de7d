// What the game hears about its interstitial advertisements: the callbacks of
// that kind, handed over on the main thread early in the next frame after
// the host reported them (Quorvex::deliverPendingCallbacks).
//
// The registration (interstitialListener) does not own the listener; a listener
// that goes away while still registered clears the registration itself.
#pragma once

#include <atomic>

class InterstitialListener;
extern std::atomic<InterstitialListener*> interstitialListener;

class InterstitialListener {
public:
    virtual void onInterstitialAdLoaded() = 0;
    virtual void onInterstitialAdFailedToLoad() = 0;
    virtual void onInterstitialAdClicked() = 0;
    virtual void onInterstitialAdOpened() = 0;
    virtual void onInterstitialAdClosed() = 0;

protected:
    ~InterstitialListener()
    {
        InterstitialListener* self = this;
        interstitialListener.compare_exchange_strong(self, nullptr);
    }
};
