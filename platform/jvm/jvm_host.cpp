/*
 * Loads libjvm at run time, creates the process's Java VM and hands it, with an activity object,
 * to JniHelper. start() does this on the calling thread and startAlongside() on a thread of its
 * own; both go through startVm(), and startTried lets only the first of them do so. Whether the VM
 * runs is read back from JniHelper, not kept here. After startAlongside(), call waitUntilStarted()
 * or start() before making host calls.
 */
#include "platform/jvm/jvm_host.h"

#include <dlfcn.h>
#include <jni.h>

#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/jni/jni_helper.h"
#include "platform/jvm/vm_output.h"

namespace tf {
namespace {

using CreateJavaVM = jint(JNICALL*)(JavaVM**, void**, void*);

// A symbol the game library exports; its address tells where the library is.
constexpr const char* kLibraryProbe = "Java_com_sdk_quorvex_QuorVexRewardedAdmob_QuorVexOnUserEarnedReward";

std::mutex startMutex;
// Guarded by startMutex and set before the attempt, so a failed start is not tried again.
bool startTried = false;

// A start begun alongside the caller, joined by the first call that needs the VM, or at exit.
struct Starter {
    std::thread thread;
    // Destroying a std::thread that is still joinable ends the program, so the join must come
    // first.
    ~Starter() { join(); }
    void join()
    {
        // Not joinable when no thread was started or it was joined before, so repeated calls do
        // nothing.
        if (thread.joinable()) thread.join();
    }
};
Starter starter;

std::vector<std::string> javaHomes(const std::string& requested)
{
    // A requested home stands alone: if it has no usable libjvm, the start fails instead of
    // falling back to another JDK.
    if (!requested.empty()) return {requested};
    std::vector<std::string> homes;
    if (const char* env = std::getenv("JAVA_HOME"); env && *env) homes.emplace_back(env);
#ifdef TF_JDK_HOME
    homes.emplace_back(TF_JDK_HOME);
#endif
    return homes;
}

CreateJavaVM openJvm(const std::string& requestedHome)
{
    for (const std::string& home : javaHomes(requestedHome)) {
        std::string path = home + "/lib/server/libjvm.so";
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            // A library without the symbol does not end the search; the next home is tried.
            if (auto create = reinterpret_cast<CreateJavaVM>(dlsym(handle, "JNI_CreateJavaVM"))) return create;
        }
    }
    return nullptr;
}

std::string gameLibraryPath()
{
    Dl_info info{};
    void* probe = dlsym(RTLD_DEFAULT, kLibraryProbe);
    // dladdr turns the probe's address into the file it was loaded from. An empty result tells
    // startVm() to give up.
    if (!probe || !dladdr(probe, &info) || !info.dli_fname) return {};
    char resolved[4096];
    // The loader may report a relative path or a link; realpath makes it absolute, and if that
    // fails the loader's own text is used.
    return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

jobject makeActivity(JNIEnv* env)
{
    jclass activityClass = env->FindClass(TF_APP_ACTIVITY_CLASS);
    if (!activityClass) {
        // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
        env->ExceptionClear();
        return nullptr;
    }
    jmethodID constructor = env->GetMethodID(activityClass, "<init>", "()V");
    jobject activity = constructor ? env->NewObject(activityClass, constructor) : nullptr;
    // Covers both a missing constructor and one that throws; the activity is then null. Otherwise
    // the caller owns the local reference returned.
    JniHelper::clearException(env, "the host activity's constructor");
    env->DeleteLocalRef(activityClass);
    return activity;
}

bool startVm(const JvmHost::Options& options)
{
    CreateJavaVM create = openJvm(options.javaHome);
    if (!create) {
        logWarning("no JDK found (JAVA_HOME unset or without lib/server/libjvm.so): no Java VM, host calls do nothing");
        return false;
    }
    std::string library = gameLibraryPath();
    if (library.empty()) {
        logWarning("the game library's path is unknown: no Java VM");
        return false;
    }
    std::vector<std::string> texts = {"-Djava.class.path=" + options.classPath, "-Xrs",
                                      "-Dtumblefern.library=" + library};
    if (options.checkJni) texts.emplace_back("-Xcheck:jni");
    texts.insert(texts.end(), options.extraOptions.begin(), options.extraOptions.end());

    std::vector<JavaVMOption> vmOptions;
    // These entries point into the strings of texts, so texts must be complete by now and stay
    // unchanged until the VM has been created.
    for (std::string& text : texts) vmOptions.push_back({text.data(), nullptr});
    // For this option the VM takes the function from the second field; that is how its output
    // reaches vmPrint().
    vmOptions.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&vmPrint)});

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not know makes the start fail, so a typing error in extraOptions is
    // not passed over.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        logWarning("the Java VM did not start: host calls do nothing");
        return false;
    }
    // From here isRunning() answers true, though the activity is not set yet.
    JniHelper::setJavaVM(vm);
    jobject activity = makeActivity(env);
    // A missing activity is only a warning: the VM still counts as started, with a null activity.
    if (!activity) logWarning("no host activity %s on the class path", TF_APP_ACTIVITY_CLASS);
    JniHelper::setActivity(activity);
    if (activity) env->DeleteLocalRef(activity);
    logInfo("Java VM started (game library %s)", library.c_str());
    return true;
}

} // namespace

bool JvmHost::start(const Options& options)
{
    std::lock_guard<std::mutex> lock(startMutex);
    // Waits for a start begun alongside, with the mutex held. The starter thread must therefore
    // never take startMutex, or both would wait forever. The options given here are ignored if a
    // start was already tried.
    starter.join();
    if (!startTried) {
        startTried = true;
        startVm(options);
    }
    return isRunning();
}

void JvmHost::startAlongside(const Options& options)
{
    std::lock_guard<std::mutex> lock(startMutex);
    if (startTried) return;
    startTried = true;
    // The options are copied into the thread, which can outlive the caller's object.
    starter.thread = std::thread([options] {
        // The thread that made the VM is attached to it; the game's main thread attaches itself.
        if (startVm(options)) JniHelper::getJavaVM()->DetachCurrentThread();
    });
}

bool JvmHost::waitUntilStarted()
{
    std::lock_guard<std::mutex> lock(startMutex);
    starter.join();
    return isRunning();
}

bool JvmHost::isRunning() { return JniHelper::getJavaVM() != nullptr; }

int JvmHost::warningCount() { return vmWarningCount(); }

std::string JvmHost::printed() { return vmPrinted(); }

void JvmHost::installFrameHook()
{
    // The hook goes to the director that exists now. HeadlessHost replaces the director in its
    // constructor, so install the hook after making the host.
    Director::getInstance()->addFrameStartHook(
        [] { JniHelper::callStaticVoidMethod(TF_SDK_BRIDGE_CLASS, "tick", "()V"); });
}

} // namespace tf
