// Sanitizer settings for a test process that runs a Java VM, so that ctest
// needs no environment: the VM handles SIGSEGV itself, the leak checker
// cannot scan the VM's thread stacks and must ignore the VM's own
// allocations, and the thread sanitizer does not follow the VM's internals.
// Settings given in the environment still take precedence.
extern "C" {

const char* __asan_default_options() { return "handle_segv=0"; }

const char* __lsan_default_options() { return "use_stacks=0:use_tls=0:suppressions=" TF_LSAN_SUPPRESSIONS; }

const char* __tsan_default_options() { return "suppressions=" TF_TSAN_SUPPRESSIONS; }

} // extern "C"
