// The garage's numbered pictures: a pattern with one or two %d and its numbers.
#pragma once

#include <cstdio>
#include <string>

namespace garage_pictures {

inline std::string Numbered(const char* pattern, int n, int m = 0)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, n, m);
    return name;
}

} // namespace garage_pictures
