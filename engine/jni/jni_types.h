// The JNI types that the game's signatures use (the host bridge, the
// exported callbacks, analytics).
//
// Guarantees: a build with a JDK (TF_HAVE_JNI=1) gets the JDK's own jni.h;
// a build without one gets opaque stand-ins of the same names, which no code
// can look into, so the game still compiles and every host call does nothing
// (engine/jni/jni_helper_no_jdk.cpp).
#pragma once

#if TF_HAVE_JNI

#include <jni.h>

#else

#include <cstdint>

namespace tf::no_jdk {
struct Object;
struct Method;
struct Env;
struct Vm;
} // namespace tf::no_jdk

using jobject = tf::no_jdk::Object*;
using jclass = jobject;
using jstring = jobject;
using jmethodID = tf::no_jdk::Method*;
using jint = std::int32_t;
using JNIEnv = tf::no_jdk::Env;
using JavaVM = tf::no_jdk::Vm;

#define JNIEXPORT __attribute__((visibility("default")))
#define JNICALL

#endif
