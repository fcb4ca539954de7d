/*
 * Turns each advertisement request into a static call on the SDK's Java class and keeps one
 * listener registration per kind of advertisement. Show requests are first reported to the audit
 * and then sent; hide requests and queries skip the audit. Answers about an advertisement do not
 * return through these calls: they arrive later as callbacks, which wait in the QuorvexCallbacks
 * queue until the frame hook delivers them to the registered listener.
 */
#include "game/bridge/Quorvex.h"

#include <sstream>

#include "engine/director/director.h"
#include "engine/jni/jni_helper.h"
#include "game/app/Ad_Requests.h"
#include "game/app/Globals.h"
#include "game/bridge/QuorvexCallbacks.h"

const char* const QuorvexBridgeClassName = TF_SDK_BRIDGE_CLASS;

// Shared with the listener classes, whose destructors swap their own address for null here. That
// exchange leaves the registration alone when another listener has already taken it over.
std::atomic<RewardListener*> rewardListener{nullptr};
std::atomic<BannerListener*> bannerListener{nullptr};
std::atomic<InterstitialListener*> interstitialListener{nullptr};
std::atomic<RectangleListener*> rectangleListener{nullptr};

namespace {

// A Java method name with its JNI signature, where "(I)V" takes one int and returns nothing. Both
// must match the Java class exactly, since the method is looked up by these texts at run time.
struct JavaMethod {
    const char* name;
    const char* signature;
};

constexpr JavaMethod kInterstitial{"interstitialAd", "()V"};
constexpr JavaMethod kRewardVideo{"RewardVideoAD", "()V"};
constexpr JavaMethod kBannerTop{"bannerAdTop", "()V"};
constexpr JavaMethod kHideBanner{"hideBanner", "()V"};
constexpr JavaMethod kShowRectangle{"showRectangleBanner", "(I)V"};
constexpr JavaMethod kHideRectangle{"rectangleBannerHide", "()V"};
constexpr JavaMethod kOverlay{"ShowAlertAD", "()V"};
constexpr JavaMethod kIcon{"showIconAd", "(IIII)V"};
constexpr JavaMethod kBannerHeight{"bannerHeight", "()Ljava/lang/String;"};
constexpr JavaMethod kRewardLoaded{"rewardVideoLoaded", "()Ljava/lang/String;"};

// The compiler cannot check the arguments against the signature text, so their number, order and
// types must agree with it. This is why callers cast to jint first.
template <typename... Args>
void callSdk(const JavaMethod& method, Args... args)
{
    tf::JniHelper::callStaticVoidMethod(QuorvexBridgeClassName, method.name, method.signature, args...);
}

} // namespace

void Quorvex::showInterstitialAds()
{
    Ad_Requested("interstitial");
    callSdk(kInterstitial);
}

void Quorvex::showRewardAds()
{
    Ad_Requested("rewarded_video");
    callSdk(kRewardVideo);
}

void Quorvex::showBannerAdsTop()
{
    Ad_Requested("banner_top");
    callSdk(kBannerTop);
}

void Quorvex::hideBannerAds() { callSdk(kHideBanner); }

void Quorvex::showRectangleBanner(rectangleBannerPostion position)
{
    Ad_Requested("rectangle");
    callSdk(kShowRectangle, static_cast<jint>(position));
}

void Quorvex::hideRectangleBanner() { callSdk(kHideRectangle); }

void Quorvex::ShowOverlayAD()
{
    Ad_Requested("overlay");
    callSdk(kOverlay);
}

// The comparison is exact: "Yes" or an empty answer counts as not loaded.
bool Quorvex::isRewardVideoLoaded()
{
    return tf::JniHelper::callStaticStringMethod(QuorvexBridgeClassName, kRewardLoaded.name, kRewardLoaded.signature) ==
           "yes";
}

void Quorvex::hideIconAd()
{
    // The empty rectangle at the design origin, in screen pixels.
    tf::GLView* view = tf::Director::getInstance()->getOpenGLView();
    // Without a view a default Vec2 is used, so the request still goes out. The casts below cut
    // off fractions of a pixel.
    tf::Vec2 corner = view ? view->designToView({0, 0}) : tf::Vec2{};
    callSdk(kIcon, static_cast<jint>(corner.x), static_cast<jint>(corner.y), jint{0}, jint{0});
}

int Quorvex::getBannerHeight()
{
    std::istringstream answer(
        tf::JniHelper::callStaticStringMethod(QuorvexBridgeClassName, kBannerHeight.name, kBannerHeight.signature));
    int height = 0;
    // Reads the leading integer: "50" and "50px" both give 50. Empty text, text without a leading
    // number or a number too large for an int fails the extraction and gives 0.
    return answer >> height ? height : 0;
}

// Registration comes last, after the flag is cleared and the queue is purged, so the new listener
// can only receive rewards recorded after the purge. Passing null does the same clearing and
// leaves no listener.
void Quorvex::setRewardListener(RewardListener* listener)
{
    rewardListener.store(nullptr);
    Unlock_Item.store(false);
    QuorvexCallbacks::dropPending(QuorvexCallbacks::Kind::Reward);
    rewardListener.store(listener);
}

// Leaves Unlock_Item and the queue untouched. Reward callbacks still waiting are discarded at
// delivery, unless another listener is registered by then.
void Quorvex::removeRewardListener() { rewardListener.store(nullptr); }
void Quorvex::setBannerListener(BannerListener* listener) { bannerListener.store(listener); }
void Quorvex::setInterstitialListener(InterstitialListener* listener) { interstitialListener.store(listener); }
void Quorvex::setRectangleListener(RectangleListener* listener) { rectangleListener.store(listener); }

// Until something calls deliverPendingCallbacks, recorded callbacks just pile up to the queue's
// cap, so this belongs to start-up.
void Quorvex::installFrameHook()
{
    tf::Director::getInstance()->addFrameStartHook(&Quorvex::deliverPendingCallbacks);
}
