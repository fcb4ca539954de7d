// The game's one doorway to the host: the host activity's configuration
// answers and vibration, and the advertisements with the game's banner and
// interstitial rules, and the advertisement policy (game/app/Ad_Policy.h), on
// top of the SDK calls: a placement the policy refuses is not asked for (a
// refused rectangle still hides the banner, a refused banner is hidden).
//
// Guarantees: every operation is called on the main thread and returns at
// once; without a Java VM, or when the host's class or method is missing, it
// has no effect (a query answers an empty text).
#pragma once

#include <string>

// The JNI path of the host activity class.
extern const char* AppActivityClassName;

class BridgeClass {
public:
    static std::string Show_Level_No(int query);
    // The host's choice of advertisement policy, asked once at start-up ("Ad_Policy_call"):
    // "family-safe" or anything else; empty when the host has no such method.
    static std::string Ad_Policy_Answer();
    static void Vibrate(int milliseconds);

    static void Show_Admob_FullAd();
    static void Show_Reward_Ad();
    static void Show_Top_Banner_Ad();
    static void Hide_Banner_Ad();
    static void Show_Box_Ad();
    static void Hide_Box_Ad();
    static void Hide_Banner_Box_Ad();
    static void Show_Overlay_Ad();
    static void Hide_Icon_Ad();
    // The vertical scale that leaves room for the banner; the banner's height is asked of the
    // host at most every 30 frames (0.5 s) and remembered in between.
    static float scaleMyView();
};
