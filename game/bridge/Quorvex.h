// The game's side of the advertisement SDK: static calls into the SDK's Java
// bridge class, the listener registrations, and the hand-over of the SDK's
// callbacks to the game.
//
// Guarantees:
// - Every call into Java is made on the main thread, returns at once, and
//   does nothing (a text answer is empty) when there is no Java VM or the
//   SDK's class or method is missing.
// - The SDK's callbacks may arrive on any thread. They never touch a
//   listener: each is recorded, in order, and deliverPendingCallbacks() (a
//   frame-start hook, on the main thread) hands the recorded callbacks to the
//   listener of their kind registered at that moment. A callback with no
//   listener registered then is dropped.
// - Every show call is reported to the game's advertisement audit
//   (game/app/Ad_Requests.h) before it goes to Java.
// - setRewardListener() clears a leftover Unlock_Item and drops rewarded-video
//   callbacks not yet delivered, so a new scene never sees an old reward.
#pragma once

#include "game/bridge/BannerListener.h"
#include "game/bridge/InterstitialListener.h"
#include "game/bridge/RectangleListener.h"
#include "game/bridge/RewardListener.h"

extern const char* const QuorvexBridgeClassName;

class Quorvex {
public:
    enum rectangleBannerPostion {
        TOP_LEFT = 0,
        TOP_CENTER = 1,
        TOP_RIGHT = 2,
        CENTER_LEFT = 3,
        CENTER = 4,
        CENTER_RIGHT = 5,
        BOTTOM_LEFT = 6,
        BOTTOM_CENTER = 7,
        BOTTOM_RIGHT = 8,
    };

    static void showInterstitialAds();
    static void showRewardAds();
    static void showBannerAdsTop();
    static void hideBannerAds();
    static void showRectangleBanner(rectangleBannerPostion position);
    static void hideRectangleBanner();
    static void ShowOverlayAD();
    static void hideIconAd();
    static int getBannerHeight();
    // Whether the SDK has a rewarded video ready to play ("yes" from "rewardVideoLoaded"); no
    // when there is no Java VM or the SDK cannot tell.
    static bool isRewardVideoLoaded();

    static void setRewardListener(RewardListener* listener);
    static void removeRewardListener();
    static void setBannerListener(BannerListener* listener);
    static void setInterstitialListener(InterstitialListener* listener);
    static void setRectangleListener(RectangleListener* listener);

    static void deliverPendingCallbacks();
    // Registers deliverPendingCallbacks as a frame-start hook of the director.
    static void installFrameHook();
};
