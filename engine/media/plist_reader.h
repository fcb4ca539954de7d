// The XML property-list format (particle files), read with the engine's XML reader.
//
// Guarantees: reads every value the format has (dictionaries, arrays,
// strings, real and integer numbers, true and false, base64 data and dates),
// nested to any depth the XML reader allows, with character and entity
// references decoded. A document that is not well-formed XML, or not a
// property list (an unknown element, a key without a value, a number that
// does not read, data that is not base64), gives no result and an error text
// saying what and where. Never throws.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tf {

struct PlistValue {
    enum class Type { String, Real, Integer, Boolean, Data, Date, Array, Dict };
    Type type = Type::String;
    std::string text;      // strings and dates as written, data as its decoded bytes, "true"/"false"
    double number = 0;     // numbers and booleans (1/0)
    std::vector<PlistValue> items;                 // arrays
    std::map<std::string, PlistValue> entries;     // dictionaries
    bool isNumber() const { return type == Type::Real || type == Type::Integer || type == Type::Boolean; }
};

using PlistDict = std::map<std::string, PlistValue>;

// Base64 with blanks anywhere and '=' padding at the end (data values, and the pictures particle
// editors write as strings), or nothing when it is not base64.
std::optional<std::string> decodeBase64(const std::string& text);

// The document's top-level value, or nothing with `error` set.
std::optional<PlistValue> parsePlist(const std::string& document, std::string& error);

// The top-level dictionary of the document, or nothing with `error` set (also when the top is not a dictionary).
std::optional<PlistDict> parsePlistDict(const std::string& document, std::string& error);

} // namespace tf
