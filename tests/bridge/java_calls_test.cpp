// Calls from the game into the host activity and the SDK's bridge, checked
// on the Java side's own record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/log.h"
#include "game/bridge/BridgeClass.h"
#include "tests/bridge/jvm_fixture.h"

namespace tf::test {
namespace {

using JavaCallsTest = JvmTest;

// The tests call the bridge from the test's own thread and compare the result with text the Java
// side recorded: the calls made, what is showing, and the vibrations. forgetSdkCalls empties the
// SDK record, so a comparison covers only what came after it. Java system properties supply the
// host's answers and outlive a test, so tests that set them clear them again. Game globals such as
// IS_FULL_AD and SUB_VIEW_BANNER decide which calls go out at all.
TEST_F(JavaCallsTest, EverySdkOperationReachesItsJavaMethod)
{
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* javaCall;
    };
    // The expected text is the whole record, arguments included, so an extra call or a wrong
    // argument fails the row. CENTER, for example, must arrive in Java as 4.
    const std::vector<Case> cases = {
        {"showInterstitialAds", Quorvex::showInterstitialAds, "interstitialAd"},
        {"showRewardAds", Quorvex::showRewardAds, "RewardVideoAD"},
        {"showBannerAdsTop", Quorvex::showBannerAdsTop, "bannerAdTop"},
        {"hideBannerAds", Quorvex::hideBannerAds, "hideBanner"},
        {"showRectangleBanner", [] { Quorvex::showRectangleBanner(Quorvex::CENTER); }, "showRectangleBanner 4"},
        {"hideRectangleBanner", Quorvex::hideRectangleBanner, "rectangleBannerHide"},
        {"ShowOverlayAD", Quorvex::ShowOverlayAD, "ShowAlertAD"},
        {"hideIconAd", Quorvex::hideIconAd, "showIconAd 0 640 0 0"},
        {"getBannerHeight", [] { EXPECT_EQ(Quorvex::getBannerHeight(), 50); }, "bannerHeight"},
    };
    for (const Case& c : cases) {
        forgetSdkCalls();
        c.call();
        EXPECT_EQ(sdkCalls(), c.javaCall) << c.what;
    }
}

TEST_F(JavaCallsTest, BridgeOperationsFollowTheBannerAndInterstitialRules)
{
    struct Case {
        const char* what;
        bool fullAdDue, bannerDue, subViewBanner;
        std::function<void()> call;
        const char* javaCalls;
    };
    // Expected calls are joined by newlines in the order they are made. The three top banner rows
    // all hide the rectangle first: before the delay nothing follows, when allowed bannerAdTop
    // follows, and when SUB_VIEW_BANNER is false hideBanner follows.
    const std::vector<Case> cases = {
        {"interstitial due", true, false, true, BridgeClass::Show_Admob_FullAd, "interstitialAd"},
        {"interstitial not due", false, false, true, BridgeClass::Show_Admob_FullAd, ""},
        {"top banner before its delay", false, false, true, BridgeClass::Show_Top_Banner_Ad, "rectangleBannerHide"},
        {"top banner allowed", false, true, true, BridgeClass::Show_Top_Banner_Ad, "rectangleBannerHide\nbannerAdTop"},
        {"top banner refused by the scene", false, true, false, BridgeClass::Show_Top_Banner_Ad,
         "rectangleBannerHide\nhideBanner"},
        {"reward", false, false, true, BridgeClass::Show_Reward_Ad, "RewardVideoAD"},
        {"hide banner", false, false, true, BridgeClass::Hide_Banner_Ad, "hideBanner"},
        {"box", false, false, true, BridgeClass::Show_Box_Ad, "showRectangleBanner 4\nhideBanner"},
        {"hide box", false, false, true, BridgeClass::Hide_Box_Ad, "rectangleBannerHide"},
        {"hide banner and box", false, false, true, BridgeClass::Hide_Banner_Box_Ad, "rectangleBannerHide\nhideBanner"},
        {"overlay", false, false, true, BridgeClass::Show_Overlay_Ad, "ShowAlertAD"},
        {"icon", false, false, true, BridgeClass::Hide_Icon_Ad, "showIconAd 0 640 0 0"},
    };
    for (const Case& c : cases) {
        forgetSdkCalls();
        // All four globals are set again for each row, because an operation may change them:
        // showing a due interstitial clears IS_FULL_AD and Full_Ad_CNT.
        IS_FULL_AD = c.fullAdDue;
        Full_Ad_CNT = 75;
        IS_BANNER_AD = c.bannerDue;
        SUB_VIEW_BANNER = c.subViewBanner;
        c.call();
        EXPECT_EQ(sdkCalls(), c.javaCalls) << c.what;
    }
    // Showing a due interstitial uses it up: the flag goes to false and the counter from 75 to 0,
    // so the next one has to become due again.
    IS_FULL_AD = true;
    Full_Ad_CNT = 75;
    BridgeClass::Show_Admob_FullAd();
    EXPECT_FALSE(IS_FULL_AD);
    EXPECT_EQ(Full_Ad_CNT, 0);
}

TEST_F(JavaCallsTest, TheSdkStandInKeepsWhatIsShowing)
{
    Quorvex::showBannerAdsTop();
    Quorvex::showRectangleBanner(Quorvex::CENTER);
    Quorvex::ShowOverlayAD();
    EXPECT_EQ(sdkShowing(), "banner-top rectangle:4 overlay");
    BridgeClass::Hide_Banner_Box_Ad();
    EXPECT_EQ(sdkShowing(), "overlay");
    // Nothing hides the overlay here; it has to end by itself within these 200 frames.
    host_->runFrames(200);
    EXPECT_EQ(sdkShowing(), "");
}

TEST_F(JavaCallsTest, HostActivityAnswersQueriesAndRecordsVibrations)
{
    EXPECT_EQ(BridgeClass::Show_Level_No(0), "60");
    EXPECT_EQ(BridgeClass::Show_Level_No(1), "60");
    // An index the host does not know gives an empty string rather than an error.
    EXPECT_EQ(BridgeClass::Show_Level_No(7), "");
    BridgeClass::Vibrate(50);
    BridgeClass::Vibrate(300);
    EXPECT_EQ(callJavaString(kActivity, "vibrations"), "50,300");
}

TEST_F(JavaCallsTest, TextsComeBackAsExactUtf8)
{
    // JNI's modified UTF-8 writes characters beyond U+FFFF as two surrogates and a NUL as two
    // bytes, so the emoji and the embedded NUL only survive if the conversion handles real UTF-8.
    // The length 10 is given because a plain literal would end at the NUL.
    const std::string texts[] = {
        "Let\u2019s\u2026",
        "tent \U0001F332 and fire \U0001F525",
        std::string("nul\0inside", 10),
        "",
    };
    for (const std::string& text : texts) {
        setJavaProperty("tumblefern.ad.interstitialDelay", text);
        // Show_Level_No(0) answers with this property, so each text makes a full trip into Java
        // and back.
        EXPECT_EQ(BridgeClass::Show_Level_No(0), text);
    }
    clearJavaProperty("tumblefern.ad.interstitialDelay");
}

TEST_F(JavaCallsTest, BannerHeightIsReadAsALeadingNumberAndScalesTheView)
{
    struct Case {
        const char* answer;
        int height;
        float scale;
    };
    // Leading blanks are skipped, trailing letters are ignored, and text without a number counts
    // as 0. The view shrinks only for heights above 20: 20 leaves the scale at 1, while 21 gives 1
    // - 21/640 = 0.9671875.
    const Case cases[] = {
        {"50", 50, 1.0f - 50.0f / 640.0f},
        {"  48abc", 48, 1.0f - 48.0f / 640.0f},
        {"abc", 0, 1.0f},
        {"", 0, 1.0f},
        {"20", 20, 1.0f},
        {"21", 21, 1.0f - 21.0f / 640.0f},
    };
    for (const Case& c : cases) {
        setJavaProperty("tumblefern.ad.bannerHeight", c.answer);
        EXPECT_EQ(Quorvex::getBannerHeight(), c.height) << '"' << c.answer << '"';
        host_->runFrames(30);  // the scale asks the host again after half a second
        EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), c.scale) << '"' << c.answer << '"';
    }
    clearJavaProperty("tumblefern.ad.bannerHeight");
}

TEST_F(JavaCallsTest, TheScaleAsksTheHostForTheBannerHeightTwiceASecondNotEveryFrame)
{
    setJavaProperty("tumblefern.ad.bannerHeight", "50");
    host_->runFrames(1);
    forgetSdkCalls();
    float first = BridgeClass::scaleMyView();
    for (int frame = 0; frame < 120; ++frame) {
        host_->runFrames(1);
        // The answer changes on the 61st frame of the loop, just after the host was asked at frame
        // 60, so the old height stays in use until the next question at frame 90.
        if (frame == 60) setJavaProperty("tumblefern.ad.bannerHeight", "100");
        BridgeClass::scaleMyView();
        BridgeClass::scaleMyView();
    }
    std::string calls = sdkCalls();
    std::size_t asked = 0;
    for (std::size_t at = calls.find("bannerHeight"); at != std::string::npos; at = calls.find("bannerHeight", at + 1))
        ++asked;
    // One question before the loop and one each at frames 30, 60, 90 and 120 make 5, although the
    // loop calls scaleMyView 240 times.
    EXPECT_EQ(asked, 5u) << calls;
    EXPECT_FLOAT_EQ(first, 1.0f - 50.0f / 640.0f);
    EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 1.0f - 100.0f / 640.0f) << "a new answer is seen within 0.5 s";
    clearJavaProperty("tumblefern.ad.bannerHeight");
}

TEST_F(JavaCallsTest, MissingClassesAndMethodsAreHarmless)
{
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    JniMethodInfo info;
    // Three different failures: no such class, no such method, and an existing method name with a
    // signature that does not match.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "org/tumblefern/host/NoSuchClass", "x", "()V"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kSdkBridge, "noSuchMethod", "()V"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kSdkBridge, "bannerHeight", "()I"));
    // A failed JNI lookup leaves a Java exception pending, and most JNI calls are not allowed
    // until it is cleared, so the helper has to clear it.
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());

    const char* realActivity = AppActivityClassName;
    AppActivityClassName = "org/tumblefern/host/NoActivity";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(BridgeClass::Show_Level_No(0), "");
        BridgeClass::Vibrate(50);
    }
    // The class name is a global, so it must be put back or later tests would look for the missing
    // activity too.
    AppActivityClassName = realActivity;
    // The sink captures the local vector by reference and must be removed before that vector goes
    // out of scope.
    setLogSink({});
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    // Three lines come from the direct lookups and one from the missing activity class, which six
    // calls ran into: 3 + 1 = 4.
    EXPECT_EQ(lines.size(), 4u) << "one line per missing lookup, however often it is tried";
    EXPECT_EQ(callJavaString(kActivity, "vibrations"), "");
}

// SetUp calls hostOptions() while it builds the host, so overriding it is enough to have the
// larger surface in place before the test body runs.
class WideScreenJavaCallsTest : public JvmTest {
    HeadlessHost::Options hostOptions() const override
    {
        HeadlessHost::Options options;
        options.surface = {2272, 1280};
        return options;
    }
};

TEST_F(WideScreenJavaCallsTest, IconRectangleIsTheDesignOriginInScreenPixels)
{
    Quorvex::hideIconAd();
    // On the default host the same call gives 640. This surface is 1280 pixels high, twice the 640
    // design units, so the value doubles.
    EXPECT_EQ(sdkCalls(), "showIconAd 0 1280 0 0");
    EXPECT_EQ(sdkShowing(), "");
}

} // namespace
} // namespace tf::test
