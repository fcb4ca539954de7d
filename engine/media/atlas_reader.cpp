/*
 * Parses an atlas text line by line with a small state machine. Each line is read as a page name,
 * a page value, a region name or a region value, depending on whether a page is expected and
 * whether a region is open. A region is collected in a builder and enters the atlas only when
 * something ends it: the next name, a blank line or the end of the text. The first problem stops
 * the parse, and its text travels back through the parser's state to the caller. A parser serves
 * one text, since nothing resets its state.
 */
#include "engine/media/atlas_reader.h"

#include <algorithm>
#include <cstdlib>

#include "engine/media/asset_limits.h"

namespace tf {

namespace {

// Also drops the carriage return that a CRLF file leaves at the end of each line.
std::string trim(const std::string& s)
{
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Exactly `count` comma-separated whole numbers, each cut to the largest picture side (so no
// sum of two overflows); `cut` is set when one was.
bool readInts(const std::string& text, std::size_t count, int* out, bool& cut)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t comma = text.find(',', start);
        // A missing comma must coincide with the last item, so both "1" and "1,2,3" fail when two
        // numbers are wanted.
        if ((comma == std::string::npos) != (i + 1 == count)) return false;
        std::string item = trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        char* end = nullptr;
        long v = std::strtol(item.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "12px" fails here. An empty item
        // needs its own test, because there the stop is already the end of the text.
        if (item.empty() || *end != '\0') return false;
        // strtol answers a number too large for long with the nearest limit, so that is cut as
        // well: 5000 and 99999999999999999999 both become 4096.
        long bounded = std::clamp(v, -static_cast<long>(kMaxPictureSide), static_cast<long>(kMaxPictureSide));
        cut = cut || bounded != v;
        out[i] = static_cast<int>(bounded);
        start = comma + 1;
    }
    return true;
}

// A region under construction. The flags record which values were given, since a 0 in the region
// could be either a default or a value from the file.
struct RegionBuilder {
    std::string name;
    AtlasRegion region;
    bool placed = false, sized = false, hasOrig = false;
};

class AtlasParser {
public:
    std::optional<Atlas> run(const std::string& text, std::string& error)
    {
        for (unsigned char c : text)
            if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') return fail(error, "binary bytes, not a text atlas");
        std::size_t start = 0;
        // `<=` lets an empty text, or the empty piece after a final newline, pass through as one
        // blank line.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            ++lineNumber_;
            if (!readLine(line)) return fail(error, problem_);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        // A text that does not end in a newline still has its last region open here.
        if (!finishRegion()) return fail(error, problem_);
        if (atlas_.regions.empty()) {
            error = "no regions";
            return std::nullopt;
        }
        return atlas_;
    }

private:
    std::optional<Atlas> fail(std::string& error, const std::string& what)
    {
        error = "line " + std::to_string(lineNumber_) + ": " + what;
        return std::nullopt;
    }

    // Returns false so that a failing step can record its reason and return in one statement.
    bool problem(const std::string& what)
    {
        problem_ = what;
        return false;
    }

    bool readLine(const std::string& raw)
    {
        std::string line = trim(raw);
        if (line.empty()) {
            // The blank line closes the open region first, while its page is still the last one.
            // Several blank lines in a row do no further harm: there is no open region left to
            // close.
            if (!finishRegion()) return false;
            newPage_ = true;
            return true;
        }
        // Taken from the untrimmed line; `raw` has a first character because `line` is not empty.
        bool indented = raw[0] == ' ' || raw[0] == '\t';
        std::size_t colon = line.find(':');
        // Tested before the colon matters, so a page name may contain one.
        if (newPage_) {
            atlas_.pages.push_back(AtlasPage{line, 0, 0});
            newPage_ = false;
            return true;
        }
        if (colon == std::string::npos) {
            if (indented) return problem("\"" + line + "\" is not a \"key: value\" line");
            if (!finishRegion()) return false;
            current_ = RegionBuilder();
            current_->name = line;
            // Regions belong to the page added last. There is one by now, since the first line
            // with text always becomes a page.
            current_->region.page = static_cast<int>(atlas_.pages.size()) - 1;
            return true;
        }
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        // With a region open, every "key: value" line belongs to it, indented or not, so "size"
        // means the page's size only before the first region.
        if (current_) return regionValue(key, value);
        if (indented) return problem("\"" + key + "\" outside a region");
        return pageValue(key, value);
    }

    bool pageValue(const std::string& key, const std::string& value)
    {
        if (key != "size") return true;
        int size[2];
        if (!readInts(value, 2, size, atlas_.numbersCut)) return problem("page size \"" + value + "\" does not read");
        atlas_.pages.back().width = size[0];
        atlas_.pages.back().height = size[1];
        return true;
    }

    bool regionValue(const std::string& key, const std::string& value)
    {
        struct Field {
            const char* key;
            std::size_t count;
            void (*apply)(RegionBuilder&, const int*);
        };
        // Each entry names a key, how many numbers it takes and where they go. A count must not
        // exceed the four places of `numbers` below.
        static const Field kFields[] = {
            {"xy", 2, [](RegionBuilder& b, const int* v) { b.region.x = v[0]; b.region.y = v[1]; b.placed = true; }},
            {"size", 2,
             [](RegionBuilder& b, const int* v) { b.region.width = v[0]; b.region.height = v[1]; b.sized = true; }},
            {"bounds", 4,
             [](RegionBuilder& b, const int* v) {
                 b.region.x = v[0];
                 b.region.y = v[1];
                 b.region.width = v[2];
                 b.region.height = v[3];
                 b.placed = b.sized = true;
             }},
            {"orig", 2,
             [](RegionBuilder& b, const int* v) {
                 b.region.origWidth = v[0];
                 b.region.origHeight = v[1];
                 b.hasOrig = true;
             }},
            {"offset", 2, [](RegionBuilder& b, const int* v) { b.region.offsetX = v[0]; b.region.offsetY = v[1]; }},
            {"offsets", 4,
             [](RegionBuilder& b, const int* v) {
                 b.region.offsetX = v[0];
                 b.region.offsetY = v[1];
                 b.region.origWidth = v[2];
                 b.region.origHeight = v[3];
                 b.hasOrig = true;
             }},
        };
        for (const auto& field : kFields) {
            if (key != field.key) continue;
            int numbers[4];
            if (!readInts(value, field.count, numbers, atlas_.numbersCut))
                return problem(key + " \"" + value + "\" of region \"" + current_->name + "\" does not read");
            field.apply(*current_, numbers);
        }
        return true;
    }

    bool finishRegion()
    {
        if (!current_) return true;
        RegionBuilder b = *current_;
        // Cleared before the checks; the copy in `b` is used from here on.
        current_.reset();
        if (!b.placed || !b.sized) return problem("region \"" + b.name + "\" has no xy and size");
        // Without an original size the region counts as untrimmed: a packed size of 64 by 32 is
        // also its original size.
        if (!b.hasOrig) {
            b.region.origWidth = b.region.width;
            b.region.origHeight = b.region.height;
        }
        // Names are shared by all pages, and a later region replaces an earlier one of the same
        // name.
        atlas_.regions[b.name] = b.region;
        return true;
    }

    Atlas atlas_;
    std::optional<RegionBuilder> current_;
    // Starts true so that the first line with text names a page, with or without blank lines
    // before it.
    bool newPage_ = true;
    int lineNumber_ = 0;
    std::string problem_;
};

} // namespace

std::optional<Atlas> parseAtlas(const std::string& text, std::string& error) { return AtlasParser().run(text, error); }

} // namespace tf
