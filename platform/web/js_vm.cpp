/*
 * Fills JNI function tables whose static calls travel to JavaScript as JSON. A class lookup and a
 * method lookup ask tfHost what exists and hand back small numbers dressed as pointers. A call
 * finds its method record by that number, reads its arguments by the recorded signature, sends
 * them through tf_js_call and turns the answer into a JNI value. References, methods, the
 * exception flag and the warning count are plain file-wide state, which relies on the page having
 * one thread. A failure only raises the flag, so callers have to check and clear it.
 */
#include "platform/web/js_vm.h"

#include <emscripten.h>

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/jni/utf16.h"

// The stand-ins' side (host_standins.js): answers by class, method and signature.
EM_JS(int, tf_js_has_class, (const char* name), { return tfHost.hasClass(UTF8ToString(name)) ? 1 : 0; });
EM_JS(int, tf_js_has_method, (const char* cls, const char* name, const char* signature), {
    return tfHost.hasMethod(UTF8ToString(cls), UTF8ToString(name), UTF8ToString(signature)) ? 1 : 0;
});
// {"value": ...} or {"threw": "..."}, as a text the caller frees.
EM_JS(char*, tf_js_call, (const char* cls, const char* name, const char* signature, const char* args), {
    const answer = tfHost.callStatic(UTF8ToString(cls), UTF8ToString(name), UTF8ToString(signature),
                                     JSON.parse(UTF8ToString(args)));
    const text = JSON.stringify(answer);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

namespace tf::web {

namespace {

using json = nlohmann::json;

// What a handle stands for: a class (className) or a string (text, kept in UTF-16 so that lengths
// count as Java's do). isClass tells which, and the functions below refuse the wrong sort.
struct Ref {
    bool isClass = false;
    std::string className;
    std::u16string text;
};

struct Method {
    std::string className;
    std::string name;
    std::string signature;
};

// An entry lives until deleteRef erases it, for local and global references alike; no returning
// frame frees the locals here.
std::unordered_map<uintptr_t, Ref> refs;
// Starts at 1 because 0 is the null reference. Deleting does not give a number back, so a stale
// handle misses in the map instead of reaching a newer object.
uintptr_t nextRef = 1;
// A jmethodID is an index here plus one, so entries may be appended but not removed or reordered.
std::vector<Method> methods;
// Raised by failed lookups and calls and lowered by exceptionClear alone: a later call that
// succeeds leaves it raised.
bool pendingException = false;
int warnings = 0;

jobject newRef(Ref ref)
{
    uintptr_t id = nextRef++;
    refs.emplace(id, std::move(ref));
    return reinterpret_cast<jobject>(id);
}

// Null is a legal reference and gives nullptr quietly; an unknown number also counts as a warning,
// at each use. The result points into refs and holds until that entry is erased.
const Ref* findRef(jobject object)
{
    auto it = refs.find(reinterpret_cast<uintptr_t>(object));
    if (it != refs.end()) return &it->second;
    if (object) {
        ++warnings;
        logOnce(LogLevel::Warning, "a JNI reference used after it was deleted, or never made");
    }
    return nullptr;
}

jclass JNICALL findClass(JNIEnv*, const char* name)
{
    if (!name || !tf_js_has_class(name)) {
        pendingException = true;
        return nullptr;
    }
    Ref ref;
    ref.isClass = true;
    ref.className = name;
    return static_cast<jclass>(newRef(std::move(ref)));
}

// Needs a live class reference: a string reference, a null name or an unknown signature all end in
// a pending exception.
jmethodID JNICALL getStaticMethodID(JNIEnv*, jclass cls, const char* name, const char* signature)
{
    const Ref* owner = findRef(cls);
    if (!owner || !owner->isClass || !name || !signature ||
        !tf_js_has_method(owner->className.c_str(), name, signature)) {
        pendingException = true;
        return nullptr;
    }
    // Asking again for the same method gives the same ID, so the list grows only with distinct
    // methods. The first one registered sits at index 0 and has ID 1.
    for (std::size_t i = 0; i < methods.size(); ++i) {
        const Method& m = methods[i];
        if (m.className == owner->className && m.name == name && m.signature == signature)
            return reinterpret_cast<jmethodID>(i + 1);
    }
    methods.push_back({owner->className, name, signature});
    return reinterpret_cast<jmethodID>(methods.size());
}

// ID 3 is methods[2]; 0 and numbers past the end give nullptr.
const Method* findMethod(jmethodID id)
{
    auto index = reinterpret_cast<uintptr_t>(id);
    if (index == 0 || index > methods.size()) return nullptr;
    return &methods[index - 1];
}

// The arguments the signature names, read from the call's list.
json readArguments(const std::string& signature, va_list args)
{
    // Each type in the brackets takes exactly one argument: "(Ljava/lang/String;IZ)V" with "a", 5
    // and true gives ["a",5,true].
    json list = json::array();
    std::size_t i = signature.find('(');
    if (i == std::string::npos) return list;
    for (++i; i < signature.size() && signature[i] != ')'; ++i) {
        char type = signature[i];
        bool isArray = false;
        // Skips all dimensions to the element type: "[[I" stops at 'I' and still counts as one
        // argument.
        while (type == '[' && i + 1 < signature.size()) {
            isArray = true;
            type = signature[++i];
        }
        if (type == 'L') {
            std::size_t end = signature.find(';', i);
            bool isString = !isArray && signature.compare(i, end - i + 1, "Ljava/lang/String;") == 0;
            i = end == std::string::npos ? signature.size() : end;
            // Taken from the list even when it is no string, or the arguments after it would be
            // read from the wrong place.
            jobject object = va_arg(args, jobject);
            const Ref* ref = isString ? findRef(object) : nullptr;
            list.push_back(ref && !ref->isClass ? json(utf16ToUtf8(ref->text.data(), ref->text.size())) : json());
        } else if (isArray) {
            // Of an array only its presence crosses: {} for one that is there, null for none.
            list.push_back(va_arg(args, jobject) ? json::object() : json());
        } else if (type == 'J') {
            // A jlong fills 64 bits of the list, so reading it as an int would shift what follows.
            list.push_back(static_cast<int64_t>(va_arg(args, jlong)));
        } else if (type == 'F' || type == 'D') {
            // C++ widens a float to double in a variadic call, so both types are read as double.
            list.push_back(va_arg(args, double));
        } else if (type == 'Z') {
            list.push_back(va_arg(args, int) != 0);
        } else {
            // The types narrower than int arrive widened to int; a char 'A' crosses as 65.
            list.push_back(va_arg(args, int));
        }
    }
    return list;
}

// The stand-in's answer; null with a pending exception when it threw or the method is unknown.
json callStatic(jmethodID id, va_list args)
{
    const Method* method = findMethod(id);
    if (!method) {
        pendingException = true;
        return nullptr;
    }
    std::string arguments = readArguments(method->signature, args).dump();
    char* text = tf_js_call(method->className.c_str(), method->name.c_str(), method->signature.c_str(),
                            arguments.c_str());
    // Parsed without exceptions: malformed text gives a value that is no object, which the next
    // check turns into a pending exception.
    json answer = json::parse(text, nullptr, false);
    std::free(text);
    if (!answer.is_object() || answer.contains("threw")) {
        pendingException = true;
        return nullptr;
    }
    // JSON.stringify leaves out an undefined value, so an answer without "value" reads as null.
    return answer.value("value", json());
}

void JNICALL callStaticVoidMethodV(JNIEnv*, jclass, jmethodID id, va_list args) { callStatic(id, args); }

// Only a text becomes a reference; a number or an object gives null without raising an exception.
jobject JNICALL callStaticObjectMethodV(JNIEnv*, jclass, jmethodID id, va_list args)
{
    json value = callStatic(id, args);
    if (!value.is_string()) return nullptr;
    Ref ref;
    ref.text = utf8ToUtf16(value.get<std::string>());
    return newRef(std::move(ref));
}

// A fraction is cut (2.7 gives 2); an answer that is no number, true included, gives 0.
jint JNICALL callStaticIntMethodV(JNIEnv*, jclass, jmethodID id, va_list args)
{
    json value = callStatic(id, args);
    return value.is_number() ? value.get<jint>() : 0;
}

jboolean JNICALL callStaticBooleanMethodV(JNIEnv*, jclass, jmethodID id, va_list args)
{
    json value = callStatic(id, args);
    return value.is_boolean() && value.get<bool>() ? JNI_TRUE : JNI_FALSE;
}

// When nothing was erased, findRef is called just for its warning.
void JNICALL deleteRef(JNIEnv*, jobject object)
{
    if (!object) return;
    if (refs.erase(reinterpret_cast<uintptr_t>(object)) == 0) findRef(object);
}

// The copy has its own number, so deleting either reference leaves the other usable.
jobject JNICALL newGlobalRef(JNIEnv*, jobject object)
{
    const Ref* ref = findRef(object);
    return ref ? newRef(*ref) : nullptr;
}

jboolean JNICALL exceptionCheck(JNIEnv*) { return pendingException ? JNI_TRUE : JNI_FALSE; }
void JNICALL exceptionClear(JNIEnv*) { pendingException = false; }
void JNICALL exceptionDescribe(JNIEnv*) {}

const std::u16string* textOf(jstring text)
{
    const Ref* ref = findRef(text);
    return ref && !ref->isClass ? &ref->text : nullptr;
}

jsize JNICALL getStringLength(JNIEnv*, jstring text)
{
    const std::u16string* units = textOf(text);
    return units ? static_cast<jsize>(units->size()) : 0;
}

// The caller owns the copy and gives it back through releaseStringChars. It has one unit more than
// the text, for the closing zero: "ab" takes three.
const jchar* JNICALL getStringChars(JNIEnv*, jstring text, jboolean* isCopy)
{
    const std::u16string* units = textOf(text);
    if (!units) {
        pendingException = true;
        return nullptr;
    }
    if (isCopy) *isCopy = JNI_TRUE;
    auto* copy = new jchar[units->size() + 1];
    for (std::size_t i = 0; i < units->size(); ++i) copy[i] = (*units)[i];
    copy[units->size()] = 0;
    return copy;
}

void JNICALL releaseStringChars(JNIEnv*, jstring, const jchar* chars) { delete[] chars; }

// Null units or a length of 0 or less give a reference to an empty string, not null.
jstring JNICALL newString(JNIEnv*, const jchar* units, jsize length)
{
    Ref ref;
    if (units && length > 0) ref.text.assign(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length));
    return static_cast<jstring>(newRef(std::move(ref)));
}

jstring JNICALL newStringUTF(JNIEnv*, const char* utf8)
{
    Ref ref;
    if (utf8) ref.text = utf8ToUtf16(utf8);
    return static_cast<jstring>(newRef(std::move(ref)));
}

// Entries not set here stay null, so a new kind of JNI call needs its function added first. The V
// forms are enough for variadic calls, since the C++ wrappers in jni.h pass their arguments on as
// a va_list.
JNINativeInterface_ makeFunctions()
{
    JNINativeInterface_ f{};
    f.FindClass = &findClass;
    f.GetStaticMethodID = &getStaticMethodID;
    f.CallStaticVoidMethodV = &callStaticVoidMethodV;
    f.CallStaticObjectMethodV = &callStaticObjectMethodV;
    f.CallStaticIntMethodV = &callStaticIntMethodV;
    f.CallStaticBooleanMethodV = &callStaticBooleanMethodV;
    f.DeleteLocalRef = &deleteRef;
    f.DeleteGlobalRef = &deleteRef;
    f.NewGlobalRef = &newGlobalRef;
    f.ExceptionCheck = &exceptionCheck;
    f.ExceptionClear = &exceptionClear;
    f.ExceptionDescribe = &exceptionDescribe;
    f.GetStringLength = &getStringLength;
    f.GetStringChars = &getStringChars;
    f.ReleaseStringChars = &releaseStringChars;
    f.NewString = &newString;
    f.NewStringUTF = &newStringUTF;
    return f;
}

// The page has one thread, always attached.
jint JNICALL attachCurrentThread(JavaVM*, void** env, void*)
{
    *env = jsEnv();
    return JNI_OK;
}

jint JNICALL getEnv(JavaVM* vm, void** env, jint) { return attachCurrentThread(vm, env, nullptr); }

jint JNICALL vmOk(JavaVM*) { return JNI_OK; }

JNIInvokeInterface_ makeInvoke()
{
    JNIInvokeInterface_ f{};
    f.DestroyJavaVM = &vmOk;
    f.AttachCurrentThread = &attachCurrentThread;
    f.DetachCurrentThread = &vmOk;
    f.GetEnv = &getEnv;
    f.AttachCurrentThreadAsDaemon = &attachCurrentThread;
    return f;
}

} // namespace

// Table and environment are static because the environment points at the table and callers keep
// its address; each call returns the same one.
JNIEnv* jsEnv()
{
    static const JNINativeInterface_ functions = makeFunctions();
    static JNIEnv env{&functions};
    return &env;
}

JavaVM* jsVm()
{
    static const JNIInvokeInterface_ functions = makeInvoke();
    static JavaVM vm{&functions};
    return &vm;
}

int jsVmWarnings() { return warnings; }

} // namespace tf::web
