// A fixture for tests against the real JVM: one VM per process, started with
// -Xrs -Xcheck:jni; each test gets a fresh headless host whose frames advance
// the SDK stand-in and then deliver its callbacks, and fails on any JNI
// warning or a Java exception left pending.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/jni/jni_helper.h"
#include "game/app/Globals.h"
#include "game/bridge/Quorvex.h"
#include "platform/headless/headless_host.h"
#include "platform/jvm/jvm_host.h"

namespace tf::test {

constexpr const char* kSdkBridge = "com/sdk/quorvex/QuorVexBridge";
constexpr const char* kActivity = "org/tumblefern/host/AppActivity";
constexpr const char* kSender = "org/tumblefern/host/CallbackSender";

inline std::string callJavaString(const char* className, const char* method)
{
    return JniHelper::callStaticStringMethod(className, method, "()Ljava/lang/String;");
}

inline void setJavaProperty(const std::string& name, const std::string& value)
{
    JNIEnv* env = JniHelper::getEnv();
    jstring key = JniHelper::string2jstring(env, name);
    jstring text = JniHelper::string2jstring(env, value);
    JniHelper::callStaticStringMethod(
        "java/lang/System", "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", key, text);
    env->DeleteLocalRef(key);
    env->DeleteLocalRef(text);
}

inline void clearJavaProperty(const std::string& name)
{
    JNIEnv* env = JniHelper::getEnv();
    jstring key = JniHelper::string2jstring(env, name);
    JniHelper::callStaticStringMethod("java/lang/System", "clearProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                                      key);
    env->DeleteLocalRef(key);
}

// Sends the named callback from a new Java thread and waits for that thread.
inline bool sendFromJavaThread(const std::string& callback)
{
    JNIEnv* env = JniHelper::getEnv();
    jstring name = JniHelper::string2jstring(env, callback);
    JniMethodInfo info;
    bool sent = JniHelper::getStaticMethodInfo(info, kSender, "send", "(Ljava/lang/String;)Z") &&
                info.env->CallStaticBooleanMethod(info.classID, info.methodID, name) == JNI_TRUE &&
                !JniHelper::clearException(env, "send");
    if (info.classID) env->DeleteLocalRef(info.classID);
    env->DeleteLocalRef(name);
    return sent;
}

// Starts `threads` Java threads that each send the named callback `count` times (await() waits for them).
inline bool startSending(const char* callback, int threads, int count)
{
    JNIEnv* env = JniHelper::getEnv();
    jstring name = JniHelper::string2jstring(env, callback);
    JniMethodInfo info;
    bool started = JniHelper::getStaticMethodInfo(info, kSender, "start", "(Ljava/lang/String;II)Z") &&
                   info.env->CallStaticBooleanMethod(info.classID, info.methodID, name, jint{threads},
                                                     jint{count}) == JNI_TRUE &&
                   !JniHelper::clearException(env, "start");
    if (info.classID) env->DeleteLocalRef(info.classID);
    env->DeleteLocalRef(name);
    return started;
}

class JvmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        JvmHost::Options options;
        options.classPath = TF_HOST_JAR;
        options.javaHome = TF_TEST_JAVA_HOME;
        options.checkJni = true;
        // As the program makes it: on a thread of its own, the test's thread attaching itself after.
        JvmHost::startAlongside(options);
        ASSERT_TRUE(JvmHost::waitUntilStarted());
    }

    void SetUp() override
    {
        ASSERT_TRUE(JvmHost::isRunning());
        host_ = std::make_unique<HeadlessHost>(hostOptions());
        JvmHost::installFrameHook();
        Quorvex::installFrameHook();
        JniHelper::callStaticVoidMethod(kSdkBridge, "reset", "()V");
        JniHelper::callStaticVoidMethod(kActivity, "reset", "()V");
        forgetListeners();
        Unlock_Item = false;
        warningsBefore_ = JvmHost::warningCount();
    }

    void TearDown() override
    {
        JNIEnv* env = JniHelper::getEnv();
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(JvmHost::warningCount(), warningsBefore_) << JvmHost::printed();
        forgetListeners();
        host_.reset();
    }

    virtual HeadlessHost::Options hostOptions() const { return {}; }

    static void forgetListeners()
    {
        Quorvex::setRewardListener(nullptr);
        Quorvex::setBannerListener(nullptr);
        Quorvex::setInterstitialListener(nullptr);
        Quorvex::setRectangleListener(nullptr);
        Quorvex::deliverPendingCallbacks();
    }

    std::string sdkCalls() const { return callJavaString(kSdkBridge, "calls"); }
    std::string sdkShowing() const { return callJavaString(kSdkBridge, "showing"); }
    void forgetSdkCalls() const { JniHelper::callStaticVoidMethod(kSdkBridge, "reset", "()V"); }

    std::unique_ptr<HeadlessHost> host_;
    int warningsBefore_ = 0;
};

} // namespace tf::test
