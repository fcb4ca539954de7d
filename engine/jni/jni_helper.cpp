/*
 * Connects native threads to the Java VM and wraps the lookups and text conversions that calls
 * into Java need. The other calls depend on setJavaVM() having run, since getEnv() takes the VM
 * from there and returns null without it. The VM pointer is atomic and the activity reference sits
 * behind a mutex, so different threads may use both.
 */
#include "engine/jni/jni_helper.h"

#include <atomic>
#include <mutex>

#include "engine/base/log.h"
#include "engine/jni/utf16.h"

namespace tf {
namespace {

std::atomic<JavaVM*> javaVM{nullptr};
std::mutex activityMutex;
jobject activityRef = nullptr;

void logNoVM()
{
    logOnce(LogLevel::Info, "no Java VM in this process: host calls do nothing");
}

// Detaches, when the thread ends, a thread that getEnv() attached.
struct ThreadDetacher {
    JavaVM* vm = nullptr;
    ~ThreadDetacher()
    {
        if (vm) vm->DetachCurrentThread();
    }
};
// One per thread, its destructor running at thread exit. vm stays null on threads that were
// already attached, so those are never detached here.
thread_local ThreadDetacher detacher;

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) { javaVM.store(vm); }

JavaVM* JniHelper::getJavaVM() { return javaVM.load(); }

JNIEnv* JniHelper::getEnv()
{
    JavaVM* vm = javaVM.load();
    if (!vm) {
        logNoVM();
        return nullptr;
    }
    void* env = nullptr;
    jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED || vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        logOnce(LogLevel::Error, "could not attach this thread to the Java VM");
        return nullptr;
    }
    detacher.vm = vm;
    return static_cast<JNIEnv*>(env);
}

void JniHelper::setActivity(jobject activity)
{
    JNIEnv* env = getEnv();
    if (!env) return;
    std::lock_guard<std::mutex> lock(activityMutex);
    if (activityRef) env->DeleteGlobalRef(activityRef);
    // The argument may be a local reference that ends with the host's call, so a global one is
    // made to outlast it. Null just drops the old one.
    activityRef = activity ? env->NewGlobalRef(activity) : nullptr;
}

jobject JniHelper::getActivity()
{
    std::lock_guard<std::mutex> lock(activityMutex);
    // This is the stored reference itself, not a new one: callers must not delete it, and the next
    // setActivity() ends it.
    return activityRef;
}

bool JniHelper::clearException(JNIEnv* env, const char* where)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    logOnce(LogLevel::Warning, formatString("Java threw in %s; ignored", where));
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature)
{
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass classID = env->FindClass(className);
    if (!classID) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        logOnce(LogLevel::Warning, formatString("Java class %s not found", className));
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        env->ExceptionClear();
        env->DeleteLocalRef(classID);
        logOnce(LogLevel::Warning,
                formatString("Java method %s.%s%s not found", className, methodName, signature));
        return false;
    }
    // Ownership of the local class reference passes to the caller here; the failure paths leave
    // info untouched.
    info = {env, classID, methodID};
    return true;
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring text)
{
    if (!env || !text) return {};
    // Counts UTF-16 units, not characters, and the length is passed on explicitly, so an embedded
    // U+0000 does not end the text.
    jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) {
        clearException(env, "GetStringChars");
        return {};
    }
    std::string utf8 = utf16ToUtf8(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length));
    env->ReleaseStringChars(text, units);
    return utf8;
}

jstring JniHelper::string2jstring(JNIEnv* env, const std::string& utf8)
{
    if (!env) return nullptr;
    std::u16string units = utf8ToUtf16(utf8);
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    // NewString returns null with an exception pending when it fails; the exception is cleared and
    // the null goes to the caller.
    clearException(env, "NewString");
    return text;
}

} // namespace tf
