/* The fuzz build compiles the picture decoder's code here, instrumented like
   the engine, so the fuzzers see inside it; the other builds link Debian's
   compiled copy of the same header. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
