/*
 * Turns an XML string into a tree of elements in one forward pass, or into an error message with a
 * line number. The parser's methods share one cursor: each moves it past what it has accepted, or
 * records a reason and returns false, which unwinds the whole parse. Elements are read by
 * recursion, each gathering its own decoded text and its children. Attributes are checked for
 * shape and then dropped, so only names, text, children and line numbers reach the caller.
 */
#include "engine/media/xml_reader.h"

#include <algorithm>
#include <cstdlib>

#include "engine/jni/utf16.h"

namespace tf {

namespace {

// The root counts as 1, so 100 nested elements pass and the 101st fails. This bounds the recursion
// in element() and thus its stack use.
constexpr int kDeepestElement = 100;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool endsName(char c) { return isBlank(c) || c == '/' || c == '>' || c == '=' || c == '<'; }

// Text with its entities decoded; an unknown or broken reference stays as written.
std::string decodeText(const std::string& raw)
{
    static const std::pair<const char*, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // The nearest semicolon may belong to a later reference. In "a & b &lt;" the first lookup
        // yields " b &lt", which is unknown, so only the ampersand is copied and the scan goes on
        // to decode "&lt;".
        std::size_t end = raw[i] == '&' ? raw.find(';', i) : std::string::npos;
        if (end == std::string::npos) {
            out += raw[i];
            continue;
        }
        std::string entity = raw.substr(i + 1, end - i - 1);
        auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                  [&](const auto& n) { return entity == n.first; });
        if (named != std::end(kNamed)) {
            out += named->second;
            // Jumping past the semicolon keeps decoded text from being decoded again: "&amp;lt;"
            // becomes "&lt;", not "<".
            i = end;
            continue;
        }
        if (entity.size() > 1 && entity[0] == '#') {
            bool hex = entity[1] == 'x';
            std::string digits = entity.substr(hex ? 2 : 1);
            char* stop = nullptr;
            unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            // The whole entity must be a number: "&#x41;" gives digits "41" in base 16, so 65, the
            // letter A. Zero, surrogates and values above 0x10FFFF stay as written.
            if (!digits.empty() && *stop == '\0' && code > 0 && code <= 0x10FFFF &&
                !(code >= 0xD800 && code <= 0xDFFF)) {
                appendUtf8(out, static_cast<char32_t>(code));
                i = end;
                continue;
            }
        }
        out += raw[i];
    }
    return out;
}

class Parser {
public:
    explicit Parser(const std::string& s) : s_(s) {}

    std::optional<XmlElement> document(std::string& error)
    {
        XmlElement root;
        bool good = skipMisc(true) && (at("<") || fail("no root element")) && element(root, 1) && skipMisc(false) &&
                    (i_ == s_.size() || fail("text after the root element"));
        if (good) return root;
        error = "not well-formed XML: " + error_ + " at line " + std::to_string(lineAt(i_));
        return std::nullopt;
    }

private:
    // Safe to ask at the end of the input, where it is simply false. The cursor must never pass
    // the end, because compare() would then throw.
    bool at(const char* text) const { return s_.compare(i_, std::char_traits<char>::length(text), text) == 0; }

    bool fail(const std::string& what)
    {
        if (error_.empty()) error_ = what;
        return false;
    }

    int lineAt(std::size_t pos)
    {
        pos = std::min(pos, s_.size());
        if (pos < linePos_) {
            linePos_ = 0;
            line_ = 1;
        }
        line_ += static_cast<int>(std::count(s_.begin() + static_cast<std::ptrdiff_t>(linePos_),
                                             s_.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
        linePos_ = pos;
        return line_;
    }

    void skipBlanks()
    {
        while (i_ < s_.size() && isBlank(s_[i_])) ++i_;
    }

    bool skipPast(const char* end, const char* what)
    {
        // On failure the cursor stays put, so the error names the line where the unclosed part
        // opens.
        std::size_t found = s_.find(end, i_);
        if (found == std::string::npos) return fail(std::string("unclosed ") + what);
        i_ = found + std::char_traits<char>::length(end);
        return true;
    }

    // Blanks, comments and processing instructions (and, before the root, the document type).
    bool skipMisc(bool beforeRoot)
    {
        for (;;) {
            skipBlanks();
            if (at("<?")) {
                if (!skipPast("?>", "processing instruction")) return false;
            } else if (at("<!--")) {
                if (!skipPast("-->", "comment")) return false;
            } else if (beforeRoot && at("<!DOCTYPE")) {
                std::size_t close = s_.find('>', i_);
                // An internal subset holds ">" of its own, as in "<!DOCTYPE r [<!ELEMENT r
                // ANY>]>". When "[" comes before the first ">", the subset is skipped before
                // looking for the closing ">".
                std::size_t subset = s_.find('[', i_);
                if (subset != std::string::npos && subset < close) {
                    i_ = subset;
                    if (!skipPast("]", "document type")) return false;
                }
                if (!skipPast(">", "document type")) return false;
            } else {
                return true;
            }
        }
    }

    std::string name()
    {
        std::size_t start = i_;
        while (i_ < s_.size() && !endsName(s_[i_])) ++i_;
        return s_.substr(start, i_ - start);
    }

    bool attributes(bool& empty)
    {
        for (;;) {
            skipBlanks();
            if (at("/>")) {
                i_ += 2;
                empty = true;
                return true;
            }
            if (at(">")) {
                ++i_;
                empty = false;
                return true;
            }
            if (name().empty()) return fail("a bad attribute");
            skipBlanks();
            if (!at("=")) return fail("an attribute without a value");
            ++i_;
            skipBlanks();
            if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return fail("an attribute without quotes");
            // The value ends at the same kind of quote that opened it, so ">" or the other quote
            // inside it does not end the tag.
            std::size_t close = s_.find(s_[i_], i_ + 1);
            if (close == std::string::npos) return fail("an unclosed attribute");
            i_ = close + 1;
        }
    }

    bool element(XmlElement& out, int depth)
    {
        if (depth > kDeepestElement) return fail("elements nested too deep");
        out.line = lineAt(i_);
        ++i_;
        out.name = name();
        if (out.name.empty()) return fail("an element without a name");
        bool empty = false;
        if (!attributes(empty)) return false;
        if (empty) return true;
        std::string raw;
        for (;;) {
            if (i_ >= s_.size()) return fail("unclosed <" + out.name + ">");
            if (at("</")) {
                out.text += decodeText(raw);
                i_ += 2;
                std::string closing = name();
                skipBlanks();
                if (closing != out.name || !at(">")) return fail("</" + closing + "> closes <" + out.name + ">");
                ++i_;
                return true;
            }
            if (at("<![CDATA[")) {
                // Text so far is decoded and added first, which keeps the order and leaves the
                // CDATA content undecoded.
                out.text += decodeText(raw);
                raw.clear();
                std::size_t start = i_ + 9;
                if (!skipPast("]]>", "CDATA section")) return false;
                // The cursor is now past "]]>", hence the 3: for "<![CDATA[ab]]>" at 0, start is
                // 9, the cursor 14 and the length 2.
                out.text.append(s_, start, i_ - 3 - start);
            } else if (at("<!--")) {
                if (!skipPast("-->", "comment")) return false;
            } else if (at("<?")) {
                if (!skipPast("?>", "processing instruction")) return false;
            } else if (at("<")) {
                out.children.emplace_back();
                // The child is filled in place. The call adds only to the child's own list, so the
                // reference into this one stays valid.
                if (!element(out.children.back(), depth + 1)) return false;
            } else {
                raw += s_[i_++];
            }
        }
    }

    // Not a copy: the document must outlive the parser, as it does in parseXml().
    const std::string& s_;
    std::size_t i_ = 0;
    std::size_t linePos_ = 0;
    int line_ = 1;
    std::string error_;
};

} // namespace

std::optional<XmlElement> parseXml(const std::string& document, std::string& error)
{
    return Parser(document).document(error);
}

} // namespace tf
