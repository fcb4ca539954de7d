/*
 * Puts the game's own conditions between a scene's request and the Java side. Advertisement calls
 * test shared flags or the policy and then go to Quorvex, while configuration queries and
 * vibration go straight to the host activity through JNI. Showing one kind of banner also hides
 * the other kind, so a scene can switch between them with a single call. The banner's height comes
 * back the same way and is turned into a scale for the scene's view.
 */
#include "game/bridge/BridgeClass.h"

#include <cstdint>

#include "engine/director/director.h"
#include "engine/jni/jni_helper.h"
#include "game/app/Ad_Policy.h"
#include "game/app/Globals.h"
#include "game/bridge/Quorvex.h"

const char* AppActivityClassName = TF_APP_ACTIVITY_CLASS;

namespace {
constexpr float kDesignHeight = 640.0f;
constexpr int kSmallestBanner = 20;
// The washbasin asks for the scale every frame; the host is asked for the banner's height at
// most twice a second, so a slow answer cannot slow every frame.
constexpr uint64_t kBannerHeightFrames = 30;

// Asked at frame 100, the answer serves frames 101 to 129 and frame 130 asks again. An answer of 0
// is kept just as long, so a banner that appears meanwhile is noticed up to 30 frames later. The
// statics have no lock, so calls must stay on one thread.
int bannerHeight()
{
    // Tells "not asked yet" apart from an answer of 0 or a question asked at frame 0.
    static bool known = false;
    static uint64_t askedAt = 0;
    static int height = 0;
    uint64_t now = tf::Director::getInstance()->getFrameCount();
    // A new run of the director starts counting again: its first frame asks afresh.
    if (!known || now < askedAt || now - askedAt >= kBannerHeightFrames) {
        height = Quorvex::getBannerHeight();
        askedAt = now;
        known = true;
    }
    return height;
}
} // namespace

std::string BridgeClass::Show_Level_No(int query)
{
    return tf::JniHelper::callStaticStringMethod(AppActivityClassName, "Show_Level_call", "(I)Ljava/lang/String;",
                                                 static_cast<jint>(query));
}

std::string BridgeClass::Ad_Policy_Answer()
{
    return tf::JniHelper::callStaticStringMethod(AppActivityClassName, "Ad_Policy_call", "()Ljava/lang/String;");
}

void BridgeClass::Vibrate(int milliseconds)
{
    tf::JniHelper::callStaticVoidMethod(AppActivityClassName, "vibrate", "(I)V", static_cast<jint>(milliseconds));
}

// One set IS_FULL_AD pays for one request. The flag and Full_Ad_CNT are reset right after asking,
// without waiting to hear whether anything was shown, so further calls do nothing until the flag
// is set again.
void BridgeClass::Show_Admob_FullAd()
{
    if (!IS_FULL_AD) return;
    Quorvex::showInterstitialAds();
    IS_FULL_AD = false;
    Full_Ad_CNT = 0;
}

void BridgeClass::Show_Reward_Ad()
{
    if (Ad_Allowed(Ad_Place::Rewarded_Video)) Quorvex::showRewardAds();
}

void BridgeClass::Show_Top_Banner_Ad()
{
    // Comes before the flag test, so the rectangle goes away even when IS_BANNER_AD is off. In
    // that case the top banner is left as it is, neither shown nor hidden.
    Quorvex::hideRectangleBanner();
    if (!IS_BANNER_AD) return;
    if (SUB_VIEW_BANNER && Ad_Allowed(Ad_Place::Scene_Banner))
        Quorvex::showBannerAdsTop();
    else
        Quorvex::hideBannerAds();
}

void BridgeClass::Hide_Banner_Ad() { Quorvex::hideBannerAds(); }

void BridgeClass::Show_Box_Ad()
{
    if (Ad_Allowed(Ad_Place::Popup_Rectangle)) Quorvex::showRectangleBanner(Quorvex::CENTER);
    Quorvex::hideBannerAds();
}

void BridgeClass::Hide_Box_Ad() { Quorvex::hideRectangleBanner(); }

void BridgeClass::Hide_Banner_Box_Ad()
{
    Quorvex::hideRectangleBanner();
    Quorvex::hideBannerAds();
}

void BridgeClass::Show_Overlay_Ad()
{
    if (Ad_Allowed(Ad_Place::Title_Entrance)) Quorvex::ShowOverlayAD();
}
void BridgeClass::Hide_Icon_Ad() { Quorvex::hideIconAd(); }

float BridgeClass::scaleMyView()
{
    int height = bannerHeight();
    // A height of 64 gives 1 - 64 / 640 = 0.9. Heights up to and including 20, also 0 for no
    // answer, leave the scale at 1.
    return height > kSmallestBanner ? 1.0f - static_cast<float>(height) / kDesignHeight : 1.0f;
}
