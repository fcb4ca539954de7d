// The browser's "Java VM": a JNI environment whose classes are the host
// stand-ins written in JavaScript (host_standins.js), so the game's bridge
// and the engine's JNI utilities run unchanged in the page.
//
// Guarantees:
// - A class is found when the stand-ins define it, a static method when
//   they define its name with that exact signature; anything else fails as
//   JNI does (a null answer and a pending exception, cleared by the caller).
// - Arguments cross as numbers and texts (as UTF-8 on the way, so a lone
//   surrogate becomes U+FFFD); a text answer comes back as a new local
//   reference.
// - A stand-in that throws leaves a pending exception; nothing is ever
//   thrown into the game's code.
// - Every reference is a numbered handle: deleting one twice, or using one
//   that was deleted, is harmless and counted as a warning.
// - The stand-ins call the game's exported callbacks (Java_... functions) by
//   name, on the main thread, as the Java SDK's thread would.
#pragma once

#include <jni.h>

namespace tf::web {

// The process's environment and VM (made on first use).
JNIEnv* jsEnv();
JavaVM* jsVm();
// Misuses of references so far (a stale or unknown handle).
int jsVmWarnings();

} // namespace tf::web
