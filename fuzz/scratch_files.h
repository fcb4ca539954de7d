// What every fuzz target shares: a scratch folder of its own (in memory where
// the machine has /dev/shm) that serves as the asset folder, the input written
// there as a file, and a quiet log.
//
// Guarantees: the folder is made once per process, is unique to it (parallel
// jobs never share one) and is removed when the process ends; the engine's
// log goes nowhere, so millions of inputs print nothing but the fuzzer's own
// lines; an InputScope around each input empties the missing-asset record and
// the picture and font caches before it, and drops everything the input made
// after it (the autorelease pool drained, as at the end of a frame), so no
// input leans on the one before and none leaves memory behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tf::fuzz {

// The scratch folder (the engine's asset folder), made on first use.
const std::string& scratchFolder();

// Writes the bytes as the asset of that plain name; returns its full path.
std::string writeAsset(const std::string& name, const uint8_t* data, std::size_t size);

// Lives for one input: what the engine remembers between loads is forgotten on both sides of it.
class InputScope {
public:
    InputScope();
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
};

} // namespace tf::fuzz
