// The web build's JvmHost (platform/jvm/jvm_host.h): the "VM" is the
// JavaScript stand-ins of js_vm.h, always there, with the settings a run
// gives as their system properties.
#include "platform/jvm/jvm_host.h"

#include <emscripten.h>

#include "engine/director/director.h"
#include "engine/jni/jni_helper.h"
#include "platform/web/js_vm.h"

EM_JS(void, tf_js_set_property, (const char* name, const char* value),
      { tfHost.setProperty(UTF8ToString(name), UTF8ToString(value)); });

namespace tf {

bool JvmHost::start(const Options& options)
{
    if (isRunning()) return true;
    // "-Dname=value", as a Java VM takes its system properties.
    for (const std::string& option : options.extraOptions) {
        std::size_t equals = option.find('=');
        if (option.rfind("-D", 0) != 0 || equals == std::string::npos) continue;
        tf_js_set_property(option.substr(2, equals - 2).c_str(), option.substr(equals + 1).c_str());
    }
    JniHelper::setJavaVM(web::jsVm());
    // The environment the stand-ins hand the game's exported callbacks, as a Java thread would.
    EM_ASM({ Module.tfJniEnv = $0; }, web::jsEnv());
    return true;
}

void JvmHost::startAlongside(const Options& options) { start(options); }

bool JvmHost::waitUntilStarted() { return isRunning(); }

bool JvmHost::isRunning() { return JniHelper::getJavaVM() != nullptr; }

int JvmHost::warningCount() { return web::jsVmWarnings(); }

std::string JvmHost::printed() { return {}; }

void JvmHost::installFrameHook()
{
    Director::getInstance()->addFrameStartHook(
        [] { JniHelper::callStaticVoidMethod(TF_SDK_BRIDGE_CLASS, "tick", "()V"); });
}

} // namespace tf
