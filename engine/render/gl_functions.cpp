/*
 * Fills the function table by asking the host's loader for each listed name in turn, stopping at
 * the first one it cannot supply.
 */
#include "engine/render/gl_functions.h"

namespace tf {

bool GlFunctions::load(void* (*loader)(const char* name), const char** missing)
{
// For BindBuffer this looks up "glBindBuffer". On failure, entries already found stay set.
#define TF_GL_LOAD(type, name)                                                                                         \
    name = reinterpret_cast<type>(loader("gl" #name));                                                                 \
    if (!name) {                                                                                                       \
        *missing = "gl" #name;                                                                                         \
        return false;                                                                                                  \
    }
    TF_GL_FUNCTIONS(TF_GL_LOAD)
#undef TF_GL_LOAD
    return true;
}

} // namespace tf
