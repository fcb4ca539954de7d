// The JNI utilities of a build without a JDK: there is never a Java VM, so
// every call does nothing and answers false, null or an empty text, and the
// first one writes one log line.
#include "engine/jni/jni_helper.h"

#include "engine/base/log.h"

namespace tf {
namespace {

void logNoVM()
{
    logOnce(LogLevel::Info, "no Java VM in this process: host calls do nothing");
}

} // namespace

void JniHelper::setJavaVM(JavaVM*) {}

JavaVM* JniHelper::getJavaVM() { return nullptr; }

JNIEnv* JniHelper::getEnv()
{
    logNoVM();
    return nullptr;
}

void JniHelper::setActivity(jobject) { logNoVM(); }

jobject JniHelper::getActivity() { return nullptr; }

bool JniHelper::clearException(JNIEnv*, const char*) { return false; }

bool JniHelper::getStaticMethodInfo(JniMethodInfo&, const char*, const char*, const char*)
{
    logNoVM();
    return false;
}

std::string JniHelper::jstring2string(JNIEnv*, jstring) { return {}; }

jstring JniHelper::string2jstring(JNIEnv*, const std::string&) { return nullptr; }

} // namespace tf
