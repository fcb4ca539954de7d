#include "engine/media/plist_reader.h"

#include <cstdlib>

namespace tf {

namespace {

struct Tag {
    std::string name;
    bool closing = false;      // </name>
    bool selfClosing = false;  // <name/>
};

class PlistCursor {
public:
    explicit PlistCursor(const std::string& text) : s_(text) {}

    // The next element tag, skipping the declaration, doctype and comments; text before it is kept.
    bool nextTag(Tag& tag, std::string& textBefore)
    {
        textBefore.clear();
        while (true) {
            std::size_t open = s_.find('<', pos_);
            if (open == std::string::npos) return fail("unexpected end of file");
            textBefore += s_.substr(pos_, open - pos_);
            if (s_.compare(open, 4, "<!--") == 0) {
                std::size_t end = s_.find("-->", open + 4);
                if (end == std::string::npos) return fail("unterminated comment");
                pos_ = end + 3;
                continue;
            }
            std::size_t close = s_.find('>', open + 1);
            if (close == std::string::npos) return fail("unterminated tag");
            pos_ = close + 1;
            if (s_[open + 1] == '?' || s_[open + 1] == '!') continue;
            std::string body = s_.substr(open + 1, close - open - 1);
            tag = Tag{};
            if (!body.empty() && body.front() == '/') {
                tag.closing = true;
                body.erase(0, 1);
            }
            if (!body.empty() && body.back() == '/') {
                tag.selfClosing = true;
                body.pop_back();
            }
            std::size_t nameEnd = body.find_first_of(" \t\r\n");
            tag.name = body.substr(0, nameEnd);
            if (tag.name.empty()) return fail("empty tag");
            return true;
        }
    }

    bool expectOpen(const char* name)
    {
        Tag tag;
        std::string text;
        if (!nextTag(tag, text)) return false;
        if (tag.name != name || tag.closing || tag.selfClosing || !isBlank(text))
            return fail(std::string("expected <") + name + ">");
        return true;
    }

    // The text of an element whose opening tag was just read, up to its closing tag.
    bool elementText(const std::string& name, std::string& text)
    {
        Tag tag;
        if (!nextTag(tag, text)) return false;
        if (!tag.closing || tag.name != name) return fail("expected </" + name + ">");
        text = decodeEntities(text);
        return true;
    }

    bool atEnd() const { return isBlank(s_.substr(pos_)); }
    bool fail(const std::string& what)
    {
        if (error_.empty()) error_ = what + " near byte " + std::to_string(pos_);
        return false;
    }
    const std::string& error() const { return error_; }

    static bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

private:
    static std::string decodeEntities(const std::string& text)
    {
        static const std::pair<const char*, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        std::string out;
        for (std::size_t i = 0; i < text.size();) {
            bool replaced = false;
            for (const auto& [entity, ch] : kEntities) {
                std::string e(entity);
                if (text.compare(i, e.size(), e) == 0) {
                    out += ch;
                    i += e.size();
                    replaced = true;
                    break;
                }
            }
            if (!replaced) out += text[i++];
        }
        return out;
    }

    const std::string& s_;
    std::size_t pos_ = 0;
    std::string error_;
};

bool parseNumber(const std::string& text, double& number)
{
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const char* begin = text.c_str() + first;
    char* end = nullptr;
    number = std::strtod(begin, &end);
    return end != begin && PlistCursor::isBlank(end);
}

bool readValue(PlistCursor& cursor, PlistValue& value)
{
    Tag tag;
    std::string text;
    if (!cursor.nextTag(tag, text)) return false;
    if (tag.closing || !PlistCursor::isBlank(text)) return cursor.fail("expected a value");
    if (tag.name == "true" || tag.name == "false") {
        if (!tag.selfClosing && !cursor.elementText(tag.name, text)) return false;
        value.text = tag.name;
        value.number = tag.name == "true" ? 1 : 0;
        value.isNumber = true;
        return true;
    }
    if (tag.name == "string") {
        if (tag.selfClosing) return true;
        return cursor.elementText(tag.name, value.text);
    }
    if (tag.name == "real" || tag.name == "integer") {
        if (tag.selfClosing || !cursor.elementText(tag.name, value.text)) return cursor.fail("empty number");
        if (!parseNumber(value.text, value.number)) return cursor.fail("\"" + value.text + "\" is not a number");
        value.isNumber = true;
        return true;
    }
    return cursor.fail("unsupported value <" + tag.name + ">");
}

} // namespace

std::optional<PlistDict> parsePlistDict(const std::string& document, std::string& error)
{
    PlistCursor cursor(document);
    PlistDict dict;
    bool ok = cursor.expectOpen("plist") && cursor.expectOpen("dict");
    while (ok) {
        Tag tag;
        std::string text;
        if (!cursor.nextTag(tag, text) || !PlistCursor::isBlank(text)) {
            ok = cursor.fail("expected a key");
            break;
        }
        if (tag.closing && tag.name == "dict") break;
        if (tag.name != "key" || tag.closing || tag.selfClosing) {
            ok = cursor.fail("expected <key>");
            break;
        }
        std::string key;
        PlistValue value;
        ok = cursor.elementText("key", key) && readValue(cursor, value);
        if (ok) dict[key] = value;
    }
    if (ok) {
        Tag tag;
        std::string text;
        ok = cursor.nextTag(tag, text) && tag.closing && tag.name == "plist" && PlistCursor::isBlank(text);
        if (ok && !cursor.atEnd()) ok = cursor.fail("text after </plist>");
        if (!ok) cursor.fail("expected </plist>");
    }
    if (!ok) {
        error = cursor.error();
        return std::nullopt;
    }
    return dict;
}

} // namespace tf
