// What the Java VM prints, caught through its vfprintf hook.
//
// Guarantees: every text the VM prints is passed on to stderr and kept; lines
// with "WARNING" or "FATAL" (the JNI checker's findings) are counted. Safe
// on any thread.
#pragma once

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace tf {

jint JNICALL vmPrint(FILE* stream, const char* format, va_list args);
int vmWarningCount();
std::string vmPrinted();

} // namespace tf
