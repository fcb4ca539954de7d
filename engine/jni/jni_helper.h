// The JNI utilities the game's host bridge calls on.
//
// Guarantees:
// - One Java VM per process, handed over by the host (setJavaVM); without one
//   every call here does nothing and returns false, null or an empty text,
//   and the first such call writes one log line.
// - getEnv() gives the current thread's JNIEnv, attaching the thread when it
//   is not yet attached; a thread attached here is detached when it ends.
// - getStaticMethodInfo() either fills the info and returns true (the caller
//   releases info.classID), or returns false, logs once per lookup, and
//   leaves no Java exception pending.
// - The call helpers look up, call, clear any exception the Java side threw
//   (logged once per method), and release every reference they made.
// - Texts cross in both directions as exact UTF-8 (through UTF-16, never the
//   JVM's modified UTF-8), so characters beyond the BMP and U+0000 survive.
// - A build without a JDK has the same calls, and there is never a VM.
#pragma once

#include "engine/jni/jni_types.h"

#include <string>

namespace tf {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    static JNIEnv* getEnv();

    // The host activity object; the helper keeps its own global reference.
    static void setActivity(jobject activity);
    static jobject getActivity();

    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    static std::string jstring2string(JNIEnv* env, jstring text);
    // A new local reference, or null without a VM.
    static jstring string2jstring(JNIEnv* env, const std::string& utf8);

    // Logs and clears a pending exception; returns whether there was one.
    static bool clearException(JNIEnv* env, const char* where);

    template <typename... Args>
    static bool callStaticVoidMethod(const char* className, const char* methodName, const char* signature,
                                     Args... args)
    {
        JniMethodInfo info;
        if (!getStaticMethodInfo(info, className, methodName, signature)) return false;
#if TF_HAVE_JNI
        info.env->CallStaticVoidMethod(info.classID, info.methodID, args...);
        bool threw = clearException(info.env, methodName);
        info.env->DeleteLocalRef(info.classID);
        return !threw;
#else
        return false;
#endif
    }

    // The Java method's text answer; empty when the lookup fails, the method
    // throws or answers null.
    template <typename... Args>
    static std::string callStaticStringMethod(const char* className, const char* methodName, const char* signature,
                                              Args... args)
    {
        JniMethodInfo info;
        if (!getStaticMethodInfo(info, className, methodName, signature)) return {};
#if TF_HAVE_JNI
        auto answer = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID, args...));
        clearException(info.env, methodName);
        std::string text = jstring2string(info.env, answer);
        if (answer) info.env->DeleteLocalRef(answer);
        info.env->DeleteLocalRef(info.classID);
        return text;
#else
        return {};
#endif
    }
};

} // namespace tf
