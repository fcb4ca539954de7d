// What the game hears about its rectangle-banner advertisements: the callbacks of
// that kind, handed over on the main thread early in the next frame after
// the host reported them (Quorvex::deliverPendingCallbacks).
//
// The registration (rectangleListener) does not own the listener; a listener
// that goes away while still registered clears the registration itself.
#pragma once

#include <atomic>

class RectangleListener;
extern std::atomic<RectangleListener*> rectangleListener;

class RectangleListener {
public:
    virtual void onRectangleAdLoaded() = 0;
    virtual void onRectangleAdFailedToLoad() = 0;
    virtual void onRectangleAdClicked() = 0;

protected:
    ~RectangleListener()
    {
        RectangleListener* self = this;
        rectangleListener.compare_exchange_strong(self, nullptr);
    }
};
