// Without a Java VM (or without a JDK) every host call does nothing, with one
// log line.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/jni/jni_helper.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/bridge/Quorvex.h"
#include "platform/headless/headless_host.h"
#include "platform/jvm/jvm_host.h"

namespace tf {
namespace {

// The test points the JVM host at a JDK folder that does not exist, then uses the bridge and the
// JNI helpers with no VM behind them, while a log sink collects what they print. It is built on
// plain TEST because JvmTest would start a VM, and it needs a process in which none is running.
TEST(NoJvmTest, WithoutAJdkNoVmStartsAndEveryHostCallDoesNothing)
{
    HeadlessHost host;
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });

    JvmHost::Options options;
    options.javaHome = "/nonexistent/jdk";
    EXPECT_FALSE(JvmHost::start(options));
    EXPECT_FALSE(JvmHost::isRunning());
    EXPECT_EQ(lines.size(), 1u);

    IS_FULL_AD = true;
    IS_BANNER_AD = true;
    // The second pass shows that repeated calls log nothing new: one line from the failed start
    // and one for the missing VM make the 2 expected below.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(BridgeClass::Show_Level_No(0), "");
        BridgeClass::Vibrate(50);
        BridgeClass::Show_Admob_FullAd();
        BridgeClass::Show_Top_Banner_Ad();
        BridgeClass::Show_Box_Ad();
        BridgeClass::Hide_Icon_Ad();
        // With no answer from a host the banner height counts as 0, which leaves the view
        // unscaled.
        EXPECT_EQ(BridgeClass::scaleMyView(), 1.0f);
    }
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_EQ(JniHelper::getActivity(), nullptr);
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "org/tumblefern/host/AppActivity", "vibrate", "(I)V"));
    EXPECT_EQ(JniHelper::jstring2string(nullptr, nullptr), "");
    setLogSink({});
    EXPECT_EQ(lines.size(), 2u) << "the missing JDK and the missing VM, once each";
    EXPECT_FALSE(IS_FULL_AD) << "the game's own rules still run";
}

} // namespace
} // namespace tf
