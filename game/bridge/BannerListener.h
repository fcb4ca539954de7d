// What the game hears about its banner advertisements: the callbacks of
// that kind, handed over on the main thread early in the next frame after
// the host reported them (Quorvex::deliverPendingCallbacks).
//
// The registration (bannerListener) does not own the listener; a listener
// that goes away while still registered clears the registration itself.
#pragma once

#include <atomic>

class BannerListener;
extern std::atomic<BannerListener*> bannerListener;

class BannerListener {
public:
    virtual void onBannerAdLoaded() = 0;
    virtual void onBannerAdFailedToLoad() = 0;
    virtual void onBannerAdClicked() = 0;

protected:
    ~BannerListener()
    {
        BannerListener* self = this;
        bannerListener.compare_exchange_strong(self, nullptr);
    }
};
