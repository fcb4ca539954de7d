/*
 * Reads a property list in two steps: the XML reader builds an element tree, then a builder walks
 * it recursively and fills a matching tree of values. A failure anywhere stops the walk, and its
 * message travels out through the error string of the parse functions. Base64 decoding stands
 * apart from the walk, so it also serves text that comes from elsewhere.
 */
#include "engine/media/plist_reader.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/media/xml_reader.h"

namespace tf {

namespace {

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// All the text an element holds (plain and CDATA parts), or nothing when it holds an element.
std::optional<std::string> textOf(const XmlElement& element)
{
    if (!element.children.empty()) return std::nullopt;
    return element.text;
}

std::string where(const XmlElement& element) { return " at line " + std::to_string(element.line); }

bool parseNumber(const std::string& text, double& number)
{
    if (isBlank(text)) return false;
    char* end = nullptr;
    number = std::strtod(text.c_str(), &end);
    // At least one character must be read and only blanks may follow, so "3.5 " passes and "12px"
    // fails. The finite test turns away "nan" and values too large for a double, such as "1e999".
    return end != text.c_str() && isBlank(end) && std::isfinite(number);
}

int base64Digit(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

class PlistBuilder {
public:
    // Fills `out` in place and calls itself for nested values. It expects a fresh value, since
    // array items are appended to what is there. After a false return `out` may be half filled and
    // must not be used.
    bool value(const XmlElement& element, PlistValue& out)
    {
        const std::string& name = element.name;
        using Type = PlistValue::Type;
        if (name == "dict") {
            out.type = Type::Dict;
            return dict(element, out.entries);
        }
        if (name == "array") {
            out.type = Type::Array;
            for (const XmlElement& child : element.children) {
                out.items.emplace_back();
                if (!value(child, out.items.back())) return false;
            }
            return true;
        }
        std::optional<std::string> text = textOf(element);
        // Arrays and dictionaries have returned by now, so the remaining kinds may hold text only.
        if (!text) return fail("<" + name + "> holds an element" + where(element));
        if (name == "true" || name == "false") {
            if (!isBlank(*text)) return fail("<" + name + "/> holds text" + where(element));
            out.type = Type::Boolean;
            out.text = name;
            out.number = name == "true" ? 1 : 0;
            return true;
        }
        if (name == "string" || name == "date") {
            out.type = name == "string" ? Type::String : Type::Date;
            out.text = std::move(*text);
            return true;
        }
        if (name == "real" || name == "integer") {
            out.type = name == "real" ? Type::Real : Type::Integer;
            out.text = std::move(*text);
            // The text is stored before it is parsed, so a number keeps its written form beside
            // its value.
            if (!parseNumber(out.text, out.number)) return fail("\"" + out.text + "\" is not a number" + where(element));
            return true;
        }
        if (name == "data") {
            out.type = Type::Data;
            auto bytes = decodeBase64(*text);
            if (!bytes) return fail("<data> is not base64" + where(element));
            out.text = std::move(*bytes);
            return true;
        }
        return fail("unknown element <" + name + ">" + where(element));
    }

    const std::string& error() const { return error_; }

private:
    bool dict(const XmlElement& element, std::map<std::string, PlistValue>& entries)
    {
        const std::vector<XmlElement>& children = element.children;
        // Children are taken in pairs, key then value, so an odd position out of step shows up as
        // a wrong element name.
        for (std::size_t i = 0; i < children.size(); i += 2) {
            const XmlElement& child = children[i];
            if (child.name != "key") return fail("expected <key>" + where(child));
            std::optional<std::string> key = textOf(child);
            if (!key) return fail("<key> holds an element" + where(child));
            // Catches a key at the end as well as two keys in a row, where the second would
            // otherwise be read as the value.
            if (i + 1 >= children.size() || children[i + 1].name == "key")
                return fail("key \"" + *key + "\" has no value" + where(child));
            PlistValue& slot = entries[*key];
            // A repeated key finds its earlier value in the slot. Clearing it lets the last one
            // win and keeps old array items from mixing with the new.
            slot = PlistValue{};
            if (!value(children[i + 1], slot)) return false;
        }
        return true;
    }

    bool fail(const std::string& what)
    {
        // Keeps the first message; the callers above pass the false on without adding their own.
        if (error_.empty()) error_ = what;
        return false;
    }

    std::string error_;
};

} // namespace

std::optional<std::string> decodeBase64(const std::string& text)
{
    std::string bytes;
    unsigned bits = 0;
    int held = 0;
    bool padding = false;
    for (unsigned char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int digit = base64Digit(c);
        if (digit < 0 || padding) return std::nullopt;
        // Older bits may run off the top, as only the lowest `held` bits still count. For "TW" the
        // digits 19 and 22 make 1238 with 12 bits held; shifting right by 4 gives 77, the letter
        // M, and 4 bits stay held.
        bits = (bits << 6) | static_cast<unsigned>(digit);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>((bits >> held) & 0xff);
        }
    }
    // Two or four bits left over are the normal tail of a short last group, as in "TQ==". Six mean
    // a lone digit, which cannot make a byte. Empty text passes and gives empty bytes.
    if (held >= 6) return std::nullopt;
    return bytes;
}

std::optional<PlistValue> parsePlist(const std::string& document, std::string& error)
{
    std::optional<XmlElement> root = parseXml(document, error);
    if (!root) return std::nullopt;
    if (root->name != "plist") {
        error = "the document is not a <plist>";
        return std::nullopt;
    }
    if (root->children.size() != 1) {
        error = "a <plist> holds exactly one value";
        return std::nullopt;
    }
    PlistBuilder builder;
    PlistValue value;
    if (!builder.value(root->children.front(), value)) {
        error = builder.error();
        return std::nullopt;
    }
    return value;
}

std::optional<PlistDict> parsePlistDict(const std::string& document, std::string& error)
{
    auto value = parsePlist(document, error);
    if (!value) return std::nullopt;
    if (value->type != PlistValue::Type::Dict) {
        error = "the top value is not a <dict>";
        return std::nullopt;
    }
    return std::move(value->entries);
}

} // namespace tf
