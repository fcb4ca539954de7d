// The text atlas of skeletal characters: pages (picture files) holding named
// regions.
//
// Guarantees: reads a page name line, its "key: value" lines (size), then
// regions (a name line followed by indented xy, size, orig, offset lines, or
// bounds/offsets); several pages may follow, each after a blank line;
// unknown keys are ignored; numbers past the largest picture side
// (kMaxPictureSide) are cut to it, and numbersCut says so. Anything else (a region without its place or
// size, numbers that do not read, binary bytes, no region at all) gives no
// result and an error text naming the line. Never throws.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tf {

struct AtlasPage {
    std::string file;
    int width = 0;   // 0 when the file does not say (then the picture's size holds)
    int height = 0;
};

struct AtlasRegion {
    int page = 0;
    int x = 0, y = 0;             // from the page's top left
    int width = 0, height = 0;    // packed size
    int origWidth = 0, origHeight = 0;
    int offsetX = 0, offsetY = 0; // trimmed margin at the left and bottom
};

struct Atlas {
    std::vector<AtlasPage> pages;
    std::map<std::string, AtlasRegion> regions;
    // Whether a number was cut to the largest picture side.
    bool numbersCut = false;
};

std::optional<Atlas> parseAtlas(const std::string& text, std::string& error);

} // namespace tf
