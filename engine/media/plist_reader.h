// A small, tolerant reader of flat XML property lists (the particle files).
//
// Guarantees: reads <plist><dict> with <key> entries whose values are
// <real>, <integer>, <string>, <true/> or <false/>; the XML declaration,
// doctype and comments are skipped; any other structure (nested containers,
// a truncated file, text that is not a plist) gives no result and an error
// text saying where it went wrong. Never throws.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tf {

struct PlistValue {
    std::string text;      // the value as written (strings) or "true"/"false"
    double number = 0;     // numbers and booleans (1/0)
    bool isNumber = false;
};

using PlistDict = std::map<std::string, PlistValue>;

// The top-level dictionary of the document, or nothing with `error` set.
std::optional<PlistDict> parsePlistDict(const std::string& document, std::string& error);

} // namespace tf
