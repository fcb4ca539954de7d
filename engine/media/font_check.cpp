/*
 * Walks a font's bytes along the paths stb_truetype will take and notes the first thing that would
 * lead it astray. The directory, metrics, outlines, character map and kerning are checked in that
 * order, because later steps rely on the table positions, units per em and glyph count stored by
 * earlier ones. u16 and s16 go through read(), which notes a position outside the file in problem_
 * and gives 0, so loops test ok() on each turn instead of checking every number. The verdict is
 * simply whether problem_ is still empty at the end.
 */
#include "engine/media/font_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tf {

namespace {

constexpr int kMaxCompositeDepth = 16;
constexpr uint64_t kMaxGlyphPoints = 100000;
// Advances, vertical metrics and kerning span at most this many ems.
constexpr int kMaxEms = 8;
// A cmap format 4 search of more steps than 65536 segments need is damage.
constexpr uint32_t kMaxSearchSteps = 16;

// Where a table starts in the file and how long it is; at 0 when absent (as stb_truetype sees it).
struct Table {
    uint64_t at = 0, size = 0;
    // Offset 0 holds the file's own header, so no real table can start there and 0 is free to mean
    // absent.
    bool present() const { return at != 0; }
};

// The range of a glyph's point coordinates in font units; empty for a glyph without points.
struct Box {
    bool empty = true;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    void take(double x, double y)
    {
        // The first point sets all four bounds; otherwise the initial zeros would pull the origin
        // into every box.
        minX = empty ? x : std::min(minX, x);
        maxX = empty ? x : std::max(maxX, x);
        minY = empty ? y : std::min(minY, y);
        maxY = empty ? y : std::max(maxY, y);
        empty = false;
    }
};

// A part of a composite glyph, placed as the outline reader places it: x' = m (a x + c y + e),
// y' = n (b x + d y + f).
struct Part {
    uint32_t glyph = 0;
    // Holds a, b, c, d, e, f in that order, starting as the identity, so a part without scale
    // flags keeps its size.
    float matrix[6] = {1, 0, 0, 1, 0, 0};
    float m = 1, n = 1;
};

// One glyph as the outline reader sees it.
struct Glyph {
    uint64_t points = 0;           // vertices of its own outline (a simple glyph)
    std::vector<Part> parts;       // glyphs it is made of (a composite glyph)
    Box box;                       // its points, its parts' once placed
    int height = -1;               // composite nesting below it, once known
    // Set while the glyph's parts are being walked; meeting it again on the way down means a
    // cycle.
    bool visiting = false;
};

// The outline reader keeps a placed part's coordinates in 16 bits: they must fit (with a margin
// for its float sums).
bool fitsOutline(double v) { return v > -32767.0 && v < 32766.0; }

// Keeps a reference to the bytes and gathers state as it goes, so the vector must outlive the
// checker and one object serves one run.
class FontChecker {
public:
    explicit FontChecker(const std::vector<unsigned char>& bytes) : b_(bytes) {}

    bool run(std::string& problem)
    {
        // The result of the chain is dropped: a step that stops it must have called fail(), or the
        // font would pass.
        checkDirectory() && checkMetrics() && checkGlyphs() && checkCmap() && checkKerning();
        problem = problem_;
        return problem_.empty();
    }

private:
    bool fail(const std::string& what)
    {
        // Only the first problem is kept, since later ones may just follow from the zeros that
        // read() gives after a failure.
        if (problem_.empty()) problem_ = what;
        return false;
    }
    bool ok() const { return problem_.empty(); }

    // Compares by subtraction so that a huge n cannot overflow a sum. In a 100-byte file, 2 bytes
    // at 98 fit because 2 <= 100 - 98, and 3 do not.
    bool inside(uint64_t at, uint64_t n) const { return at <= b_.size() && n <= b_.size() - at; }

    // A big-endian number of n bytes; a read outside the file is a failure (and reads 0).
    uint32_t read(uint64_t at, int n)
    {
        if (!inside(at, static_cast<uint64_t>(n))) {
            fail("it points outside the file");
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | b_[at + static_cast<uint64_t>(i)];
        return v;
    }
    uint32_t u16(uint64_t at) { return read(at, 2); }
    // The cast brings back the sign: bytes FF FE read as 65534 and become -2.
    int s16(uint64_t at) { return static_cast<int16_t>(read(at, 2)); }

    // Needs unitsPerEm_, so it means nothing before checkMetrics has stored it. With 1000 units
    // per em it accepts -8000 to 8000; from 4096 units up, every 16-bit value passes.
    bool withinEms(int value) const { return value >= -kMaxEms * unitsPerEm_ && value <= kMaxEms * unitsPerEm_; }

    // The first table of that tag, as stb_truetype finds it.
    Table find(const char* tag)
    {
        uint32_t count = u16(4);
        for (uint32_t i = 0; i < count && ok(); ++i) {
            uint64_t entry = 12 + 16 * static_cast<uint64_t>(i);
            // An entry is 16 bytes, with the tag at 0, the table's offset at 8 and its length at
            // 12. memcmp reads b_ directly, so it needs its own bounds test.
            if (inside(entry, 4) && std::memcmp(&b_[entry], tag, 4) == 0) return Table{read(entry + 8, 4), read(entry + 12, 4)};
        }
        return Table{};
    }

    bool checkDirectory()
    {
        const uint32_t version = read(0, 4);
        if (!ok() || (version != 0x00010000u && version != 0x74727565u && version != 0x31000000u && version != 0x4f54544fu))
            return fail("it is not a TrueType or OpenType font (or it is a collection)");
        uint32_t count = u16(4);
        if (count == 0 || !inside(12, 16 * static_cast<uint64_t>(count))) return fail("its table directory is cut short");
        // Every listed table is tested, whether or not it is used. After this, comparing with a
        // table's own size is enough to stay inside the file: checkMetrics tests head_.size
        // against 54 and can then read at offset 50.
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t entry = 12 + 16 * static_cast<uint64_t>(i);
            if (!inside(read(entry + 8, 4), read(entry + 12, 4))) return fail("a table lies outside the file");
        }
        // Outlines as glyphs (glyf and loca) or, without glyf, as a CFF table.
        glyf_ = find("glyf");
        // glyf is looked up first because it decides the last entry. Without glyf, loca_ holds the
        // place of the CFF table merely to prove it is there; checkGlyphs returns before reading
        // it.
        const std::pair<const char*, Table*> required[] = {{"cmap", &cmap_}, {"head", &head_}, {"hhea", &hhea_},
                                                           {"hmtx", &hmtx_}, {"maxp", &maxp_},
                                                           {glyf_.present() ? "loca" : "CFF ", &loca_}};
        for (const auto& [tag, table] : required) {
            *table = find(tag);
            if (!table->present()) return fail(std::string("it has no ") + tag + " table");
        }
        kern_ = find("kern");
        gpos_ = find("GPOS");
        return ok();
    }

    bool checkMetrics()
    {
        if (head_.size < 54 || hhea_.size < 36 || maxp_.size < 6) return fail("its head, hhea or maxp table is cut short");
        // Stored before the first withinEms call below, which depends on it.
        unitsPerEm_ = static_cast<int>(u16(head_.at + 18));
        if (unitsPerEm_ < 16 || unitsPerEm_ > 16384) return fail("its units per em are out of range");
        longLoca_ = u16(head_.at + 50);
        if (glyf_.present() && longLoca_ > 1) return fail("its glyph location format is unknown");
        glyphCount_ = u16(maxp_.at + 4);
        if (glyphCount_ == 0) return fail("it has no glyphs");
        int ascent = s16(hhea_.at + 4), descent = s16(hhea_.at + 6), lineGap = s16(hhea_.at + 8);
        // Ascent must exceed descent, which is normally negative, so a line has a positive height:
        // 800 and -200 give 1000 units before the line gap.
        if (ascent <= descent || !withinEms(ascent) || !withinEms(descent) || lineGap < 0 || !withinEms(lineGap))
            return fail("its vertical metrics are out of range");
        uint32_t longMetrics = u16(hhea_.at + 34);
        if (longMetrics == 0 || longMetrics > glyphCount_) return fail("its count of glyph metrics is out of range");
        // The first longMetrics glyphs have 4 bytes each, an advance and a bearing; the rest have
        // a 2-byte bearing only. With 3 glyphs and 2 long metrics, 2 * 4 + 1 * 2 = 10 bytes are
        // needed. The test above keeps the subtraction from wrapping.
        if (hmtx_.size < 4 * static_cast<uint64_t>(longMetrics) + 2 * static_cast<uint64_t>(glyphCount_ - longMetrics))
            return fail("its hmtx table is cut short");
        for (uint32_t g = 0; g < longMetrics; ++g) {
            // Read as signed, so a stored advance of 32768 or more turns negative and is refused.
            int advance = s16(hmtx_.at + 4 * static_cast<uint64_t>(g));
            if (advance < 0 || !withinEms(advance)) return fail("glyph " + std::to_string(g) + "'s advance is out of range");
        }
        return ok();
    }

    bool checkGlyphs()
    {
        // CFF outlines are read by stb_truetype within their table's bounds (see truetype.h).
        if (!glyf_.present()) return true;
        uint64_t step = longLoca_ ? 4 : 2;
        // The table has one entry more than there are glyphs, because glyph g runs from entry g to
        // entry g + 1. For 100 glyphs in the short format that is 202 bytes.
        if (loca_.size < (static_cast<uint64_t>(glyphCount_) + 1) * step) return fail("its loca table is cut short");
        glyphs_.assign(glyphCount_, Glyph{});
        for (uint32_t g = 0; g < glyphCount_ && ok(); ++g) {
            // Short entries hold half the byte offset, so a stored 150 means byte 300. Equal
            // neighbours mark a glyph without an outline, such as a space, which keeps its default
            // Glyph.
            uint64_t from = read(loca_.at + g * step, static_cast<int>(step)) * (longLoca_ ? 1 : 2);
            uint64_t to = read(loca_.at + (g + 1) * step, static_cast<int>(step)) * (longLoca_ ? 1 : 2);
            if (from > to || to > glyf_.size) return fail("glyph " + std::to_string(g) + " lies outside the glyf table");
            if (from < to && !checkGlyph(g, glyf_.at + from, to - from))
                return fail("glyph " + std::to_string(g) + "'s outline is damaged");
        }
        // A composite may refer to a glyph with a higher number, so nesting is measured only once
        // the parts and boxes of all glyphs are known.
        for (uint32_t g = 0; g < glyphCount_ && ok(); ++g)
            if (compositeHeight(g) < 0) return fail("glyph " + std::to_string(g) + " is made of itself, too deep, too large or placed too far");
        return ok();
    }

    bool checkGlyph(uint32_t g, uint64_t at, uint64_t length)
    {
        // A glyph starts with a 10-byte header whose first number is the contour count: positive
        // for a simple glyph, negative for a composite one, and 0 for one with nothing to draw.
        if (length < 10) return false;
        int contours = s16(at);
        if (contours > 0) return checkSimpleGlyph(glyphs_[g], at, length, static_cast<uint64_t>(contours));
        if (contours < 0) return checkCompositeGlyph(glyphs_[g], at, length);
        return true;
    }

    bool checkSimpleGlyph(Glyph& glyph, uint64_t at, uint64_t length, uint64_t contours)
    {
        // Room for the header, one end point per contour and the 2-byte instruction length: 16
        // bytes for 2 contours.
        if (12 + 2 * contours > length) return false;
        std::vector<uint32_t> ends(contours);
        for (uint64_t k = 0; k < contours; ++k) {
            ends[k] = u16(at + 10 + 2 * k);
            // Strictly rising ends mean that each contour has a point and that the last end gives
            // the total: ends 3 and 7 make 8 points. They also keep the flags[start] lookups below
            // within the array.
            if (k > 0 && ends[k] <= ends[k - 1]) return false;
        }
        const uint64_t points = static_cast<uint64_t>(ends.back()) + 1;
        // Steps over the hinting instructions to the flags; p counts from the start of the glyph,
        // not of the file.
        uint64_t p = 12 + 2 * contours + u16(at + 10 + 2 * contours);
        std::vector<uint8_t> flags(points);
        uint64_t coordinateBytes = 0;
        uint8_t flag = 0, repeat = 0;
        for (uint64_t i = 0; i < points; ++i) {
            // Flags are run-length coded. Bit 8 says that the next byte counts further points with
            // the same flag, so 9 followed by 3 covers four points.
            if (repeat == 0) {
                if (p >= length) return false;
                flag = b_[at + p++];
                if (flag & 8) {
                    if (p >= length) return false;
                    repeat = b_[at + p++];
                }
            } else {
                --repeat;
            }
            flags[i] = flag;
            // Bits 2 and 16 decide the size of x, bits 4 and 32 that of y. Flag 1 takes 2 + 2
            // bytes, flag 55 takes 1 + 1 and flag 49 takes none.
            coordinateBytes += (flag & 2) ? 1 : (flag & 16) ? 0 : 2;
            coordinateBytes += (flag & 4) ? 1 : (flag & 32) ? 0 : 2;
        }
        // This one test covers all coordinates of the glyph, which is why nextCoordinate can read
        // b_ without tests.
        if (p + coordinateBytes > length) return false;
        uint64_t xs = at + p, ys = xs;
        // All x coordinates come before the first y, so the y cursor starts after the bytes the x
        // values take.
        for (uint8_t f : flags) ys += (f & 2) ? 1 : (f & 16) ? 0 : 2;
        int32_t x = 0, y = 0;
        for (uint8_t f : flags) {
            x = nextCoordinate(x, f, 2, 16, xs);
            y = nextCoordinate(y, f, 4, 32, ys);
            // The sums stay in 32 bits, which at most 65536 points of 16-bit steps cannot
            // overflow; only the stored value is cut to 16 bits, as in the outline reader.
            glyph.box.take(static_cast<int16_t>(x), static_cast<int16_t>(y));
        }
        // A contour that starts off the curve looks at its next point: the last point has none.
        uint64_t start = 0;
        for (uint32_t end : ends) {
            if (!(flags[start] & 1) && start == points - 1) return false;
            start = static_cast<uint64_t>(end) + 1;
        }
        // An upper bound that allows two extra vertices per contour: 8 points in 2 contours count
        // as 12. compositeHeight adds these numbers up against kMaxGlyphPoints.
        glyph.points = points + 2 * contours;
        return true;
    }

    // A point's coordinate after the last, read as the outline reader reads it: one byte with its
    // sign in `sameOrPositive`, the last value again, or two bytes added (at `from`, which moves on).
    int32_t nextCoordinate(int32_t last, uint8_t flag, uint8_t oneByte, uint8_t sameOrPositive, uint64_t& from) const
    {
        // With last 100 and a byte of 30, the result is 130 if the second flag is set and 70 if
        // not.
        if (flag & oneByte) {
            const int32_t delta = b_[from++];
            return last + ((flag & sameOrPositive) ? delta : -delta);
        }
        if (flag & sameOrPositive) return last;
        const auto delta = static_cast<int16_t>((b_[from] << 8) | b_[from + 1]);
        from += 2;
        return last + delta;
    }

    bool checkCompositeGlyph(Glyph& glyph, uint64_t at, uint64_t length)
    {
        constexpr uint32_t kWords = 1, kXyValues = 2, kScale = 8, kMore = 32, kXyScale = 64, kTwoByTwo = 128;
        uint64_t p = 10;
        uint32_t flags = 0;
        // Each turn consumes at least 6 bytes, so even a part list whose "more" flag never clears
        // ends at length.
        do {
            if (p + 4 > length) return false;
            flags = u16(at + p);
            uint32_t part = u16(at + p + 2);
            p += 4;
            // The outline reader places parts by offsets only (matched points make it fail an assertion).
            if (!(flags & kXyValues) || part >= glyphCount_) return false;
            const uint64_t offsets = p;
            // The flags give the size of what follows. Flags 11 (words, offsets, one scale) make a
            // part of 4 + 4 + 2 = 10 bytes. The length is tested before any of it is read, since
            // the byte-sized offsets below come straight from b_.
            p += (flags & kWords) ? 4 : 2;
            const uint64_t scales = p;
            p += (flags & kScale) ? 2 : (flags & kXyScale) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
            if (p > length) return false;
            Part placed;
            placed.glyph = part;
            float* mtx = placed.matrix;
            if (flags & kWords) {
                mtx[4] = static_cast<float>(s16(at + offsets));
                mtx[5] = static_cast<float>(s16(at + offsets + 2));
            } else {
                mtx[4] = static_cast<float>(static_cast<int8_t>(b_[at + offsets]));
                mtx[5] = static_cast<float>(static_cast<int8_t>(b_[at + offsets + 1]));
            }
            // Scales are fixed-point numbers with 14 fraction bits: 16384 is 1 and 8192 is 0.5.
            auto scale = [&](uint64_t k) { return static_cast<float>(s16(at + scales + 2 * k)) / 16384.0f; };
            if (flags & kScale) {
                mtx[0] = mtx[3] = scale(0);
            } else if (flags & kXyScale) {
                mtx[0] = scale(0);
                mtx[3] = scale(1);
            } else if (flags & kTwoByTwo) {
                for (uint64_t k = 0; k < 4; ++k) mtx[k] = scale(k);
            }
            // These lengths multiply the result after the matrix and offset. With a uniform scale
            // of 0.5 and an x offset of 20, x = 100 lands at 0.5 * (50 + 20) = 35.
            placed.m = std::sqrt(mtx[0] * mtx[0] + mtx[1] * mtx[1]);
            placed.n = std::sqrt(mtx[2] * mtx[2] + mtx[3] * mtx[3]);
            glyph.parts.push_back(placed);
        } while (flags & kMore);
        return true;
    }

    // How deep the glyph's parts nest (0 for a simple glyph), or -1 for a cycle, too deep a
    // nesting, too many points in all or a part placed where its points no longer fit in 16 bits;
    // the glyph's points become the sum of its parts', its box the hull of theirs once placed.
    int compositeHeight(uint32_t g)
    {
        Glyph& glyph = glyphs_[g];
        // A known height is reused, so a part shared by many glyphs is measured once. The
        // reference stays valid through the recursion because glyphs_ is not resized after
        // checkGlyphs fills it.
        if (glyph.height >= 0) return glyph.height;
        if (glyph.visiting) return -1;
        // A glyph without parts keeps the points and box that checkSimpleGlyph gave it, or none.
        if (glyph.parts.empty()) return glyph.height = 0;
        glyph.visiting = true;
        int height = 0;
        uint64_t points = 0;
        for (const Part& part : glyph.parts) {
            int below = compositeHeight(part.glyph);
            // A glyph without parts has height 0, so sixteen levels of composites pass and a
            // seventeenth fails.
            if (below < 0 || below + 1 > kMaxCompositeDepth) return -1;
            height = std::max(height, below + 1);
            // Points count per use: a part of 600 vertices used twice adds 1200, even though its
            // own height was computed once.
            points += glyphs_[part.glyph].points;
            if (points > kMaxGlyphPoints || !place(glyphs_[part.glyph].box, part, glyph.box)) return -1;
        }
        // The failing returns leave this set; checkGlyphs stops at the first of them, so no glyph
        // is measured afterwards.
        glyph.visiting = false;
        glyph.points = points;
        return glyph.height = height;
    }

    // Adds a part's box, placed, to the glyph's; false when a corner leaves the 16-bit range.
    static bool place(const Box& box, const Part& part, Box& into)
    {
        if (box.empty) return true;
        const float* mtx = part.matrix;
        // Each placed coordinate is linear in x and y, so its extremes over the box lie at
        // corners, and testing the four corners covers every point inside.
        for (double x : {box.minX, box.maxX})
            for (double y : {box.minY, box.maxY}) {
                const double px = part.m * (mtx[0] * x + mtx[2] * y + mtx[4]);
                const double py = part.n * (mtx[1] * x + mtx[3] * y + mtx[5]);
                if (!fitsOutline(px) || !fitsOutline(py)) return false;
                // Dropping the fraction matches the conversion to 16 bits: 12.7 becomes 12 and
                // -12.7 becomes -12. A composite one level up starts from these whole values.
                into.take(std::trunc(px), std::trunc(py));
            }
        return true;
    }

    // Callers ignore the result and rely on fail() having been noted, which ends their loops
    // through ok().
    bool glyphExists(uint64_t glyph) { return glyph < glyphCount_ || fail("its cmap maps to a glyph it does not have"); }

    bool checkCmap()
    {
        if (cmap_.size < 4) return fail("its cmap table is cut short");
        // The subtable stb_truetype picks: the last Unicode one.
        uint32_t map = 0;
        uint32_t count = u16(cmap_.at + 2);
        for (uint32_t i = 0; i < count && ok(); ++i) {
            uint64_t record = cmap_.at + 4 + 8 * static_cast<uint64_t>(i);
            uint32_t platform = u16(record), encoding = u16(record + 2);
            // There is no break, so a later match replaces an earlier one. Offsets count from the
            // start of the cmap table: a table at 1000 with offset 28 gives 1028.
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
                map = static_cast<uint32_t>(cmap_.at + read(record + 4, 4));
        }
        if (!ok()) return false;
        if (map == 0) return fail("it has no Unicode cmap");
        switch (u16(map)) {
        case 0: {
            // The length includes the 6-byte header, so 262 means 256 code points. It is a signed
            // number so that a length below 6 gives no turns at all.
            int bytes = static_cast<int>(u16(map + 2));
            for (int cp = 0; cp < bytes - 6 && ok(); ++cp) glyphExists(read(map + 6 + static_cast<uint64_t>(cp), 1));
            break;
        }
        case 4: checkCmapFormat4(map); break;
        case 6: {
            // The first code point of the list is not read, since only the glyph numbers matter
            // here.
            uint32_t entries = u16(map + 8);
            for (uint32_t k = 0; k < entries && ok(); ++k) glyphExists(u16(map + 10 + 2 * static_cast<uint64_t>(k)));
            break;
        }
        case 12:
        case 13: {
            const bool ranges = u16(map) == 12;
            uint64_t groups = read(map + 12, 4);
            // Tested before the loop so that a false count, which may run to billions, is refused
            // at once.
            if (!inside(map + 16, 12 * groups)) return fail("its cmap groups run past the end of the file");
            for (uint64_t k = 0; k < groups && ok(); ++k) {
                uint64_t first = read(map + 16 + 12 * k, 4), last = read(map + 20 + 12 * k, 4);
                uint64_t glyph = read(map + 24 + 12 * k, 4);
                // In format 12 glyphs rise with the code points, so testing the highest is enough:
                // 65 to 90 starting at glyph 36 ends at 36 + 25 = 61. In format 13 the whole group
                // shares one glyph. A reversed group matches nothing.
                if (first <= last) glyphExists(ranges ? glyph + (last - first) : glyph);
            }
            break;
        }
        default: return fail("its cmap format " + std::to_string(u16(map)) + " is not read");
        }
        return ok();
    }

    // Every code point looked up exactly as stb_truetype's binary search does it.
    void checkCmapFormat4(uint64_t map)
    {
        // The file stores the segment count, search range and range shift doubled, as byte sizes:
        // 40 stands for 20 segments.
        const uint32_t segments = u16(map + 6) >> 1;
        const uint32_t searchRange = u16(map + 8) >> 1;
        const uint32_t steps = u16(map + 10);
        const uint32_t rangeShift = u16(map + 12) >> 1;
        if (!ok()) return;
        if (steps > kMaxSearchSteps) {
            fail("its cmap search is too long");
            return;
        }
        const uint64_t endCount = map + 14;
        // Where the search lands depends on the stored range, steps and shift as well as on the
        // segments, so only running it for each code point shows what will be read.
        for (uint32_t cp = 0; cp <= 0xffff && ok(); ++cp) {
            uint64_t search = endCount;
            // With 20 segments, a range of 16 and a shift of 4, the search starts at segment 0 or
            // 4, and its steps of 8, 4, 2 and 1 then cover 16 segments from there.
            if (cp >= u16(search + rangeShift * 2)) search += rangeShift * 2;
            // Starting one entry early lets the loop settle on the last segment ending before cp;
            // the 2 added back afterwards leads to the first one ending at or after it.
            search -= 2;
            uint32_t range = searchRange;
            for (uint32_t step = steps; step > 0; --step) {
                range >>= 1;
                if (cp > u16(search + range * 2)) search += range * 2;
            }
            search += 2;
            const uint64_t item = static_cast<uint16_t>((search - endCount) >> 1);
            const uint32_t start = u16(map + 14 + segments * 2 + 2 + 2 * item);
            const uint32_t last = u16(endCount + 2 * item);
            // A code point in a gap between segments has no glyph, so there is nothing to test.
            if (cp < start || cp > last) continue;
            // Ends, starts, deltas and range offsets are four arrays in a row, with 2 spare bytes
            // after the ends. For 20 segments they begin at 14, 56, 96 and 136.
            const uint64_t rangeOffsetAt = map + 14 + segments * 6 + 2 + 2 * item;
            const uint32_t rangeOffset = u16(rangeOffsetAt);
            // Without a range offset the glyph is cp plus a delta, modulo 65536: 65 with delta -29
            // gives 36. Otherwise the offset counts from its own position in the file to a list of
            // glyph numbers.
            if (rangeOffset == 0)
                glyphExists(static_cast<uint16_t>(cp + static_cast<uint32_t>(s16(map + 14 + segments * 4 + 2 + 2 * item))));
            else
                glyphExists(u16(rangeOffset + (cp - start) * 2 + rangeOffsetAt));
        }
    }

    bool kerningInRange(int value) { return withinEms(value) || fail("a kerning value is out of range"); }

    bool checkKerning()
    {
        // A GPOS table takes precedence, so the values in kern are not looked at when both exist.
        if (gpos_.present()) return checkGpos();
        if (!kern_.present()) return true;
        uint64_t at = kern_.at;
        if (u16(at + 2) < 1 || u16(at + 8) != 1) return ok();
        uint64_t pairs = u16(at + 10);
        // Each pair takes 6 bytes, two glyph numbers and then the value, and the first pair starts
        // at offset 18, which puts the first value at 22.
        for (uint64_t k = 0; k < pairs && ok(); ++k) kerningInRange(s16(at + 22 + 6 * k));
        return ok();
    }

    // The largest index a coverage table can give, or -1 when stb_truetype reads it as unsupported.
    int64_t largestCoverageIndex(uint64_t at)
    {
        uint32_t format = u16(at);
        uint64_t count = u16(at + 2);
        if (format == 1) {
            if (!inside(at + 4, 2 * count)) fail("its kerning coverage runs past the end of the file");
            // A plain list numbers its glyphs from 0, so an empty one gives -1 and the caller
            // skips the subtable.
            return static_cast<int64_t>(count) - 1;
        }
        if (format != 2) return -1;
        if (!inside(at + 4, 6 * count)) fail("its kerning coverage runs past the end of the file");
        int64_t largest = -1;
        for (uint64_t k = 0; k < count && ok(); ++k) {
            uint64_t record = at + 4 + 6 * k;
            int64_t first = u16(record), last = u16(record + 2), index = u16(record + 4);
            // A range numbers its glyphs onwards from its own start index: glyphs 10 to 14 with
            // index 3 reach 3 + 4 = 7.
            if (first <= last) largest = std::max(largest, index + (last - first));
        }
        return largest;
    }

    void checkClassDefinition(uint64_t at)
    {
        // Format 1 has 2 bytes per glyph after a 6-byte header, format 2 has 6 bytes per range
        // after a 4-byte one.
        uint32_t format = u16(at);
        if (format == 1 && !inside(at + 6, 2 * static_cast<uint64_t>(u16(at + 4))))
            fail("its kerning classes run past the end of the file");
        if (format == 2 && !inside(at + 4, 6 * static_cast<uint64_t>(u16(at + 2))))
            fail("its kerning classes run past the end of the file");
    }

    bool checkGpos()
    {
        const uint64_t at = gpos_.at;
        if (u16(at) != 1 || u16(at + 2) != 0) return ok();
        // Offsets nest: the list counts from the table, a lookup from the list and a subtable from
        // its lookup.
        const uint64_t list = at + u16(at + 8);
        const uint32_t lookups = u16(list);
        for (uint32_t i = 0; i < lookups && ok(); ++i) {
            const uint64_t lookup = list + u16(list + 2 + 2 * static_cast<uint64_t>(i));
            const uint32_t type = u16(lookup);
            const uint32_t subtables = u16(lookup + 4);
            if (type != 2) continue;
            for (uint32_t s = 0; s < subtables && ok(); ++s) checkPairAdjustment(lookup + u16(lookup + 6 + 2 * static_cast<uint64_t>(s)));
        }
        return ok();
    }

    void checkPairAdjustment(uint64_t table)
    {
        constexpr uint32_t kAdvanceOnly = 4;
        const uint32_t format = u16(table);
        const int64_t largest = largestCoverageIndex(table + u16(table + 2));
        if (largest < 0 || !ok()) return;
        if (format != 1 && format != 2) return;
        // Other value formats are passed over. With this one, a value is a single 16-bit advance,
        // which fixes the record sizes used below.
        if (u16(table + 4) != kAdvanceOnly || u16(table + 6) != 0) return;
        if (format == 1) {
            const uint32_t pairSets = u16(table + 8);
            for (int64_t index = 0; index <= largest && ok(); ++index) {
                // The set's offset and pair count are read before the index is compared with
                // pairSets, so both places are tested for every index the coverage can give;
                // values are tested only in sets that exist.
                const uint64_t set = table + u16(table + 10 + 2 * static_cast<uint64_t>(index));
                const uint64_t pairs = u16(set);
                if (index >= pairSets) continue;
                for (uint64_t k = 0; k < pairs && ok(); ++k) kerningInRange(s16(set + 2 + 4 * k + 2));
            }
            return;
        }
        checkClassDefinition(table + u16(table + 8));
        checkClassDefinition(table + u16(table + 10));
        // One value per pair of classes: 5 first and 4 second classes make 20 values, or 40 bytes
        // from offset 16.
        const uint64_t classes = static_cast<uint64_t>(u16(table + 12)) * u16(table + 14);
        if (!inside(table + 16, 2 * classes)) {
            fail("its kerning classes run past the end of the file");
            return;
        }
        for (uint64_t k = 0; k < classes && ok(); ++k) kerningInRange(s16(table + 16 + 2 * k));
    }

    const std::vector<unsigned char>& b_;
    std::string problem_;
    Table cmap_, loca_, head_, glyf_, hhea_, hmtx_, maxp_, kern_, gpos_;
    int unitsPerEm_ = 0;
    uint32_t longLoca_ = 0;
    // The limit for glyph numbers in composites and in the cmap; 0 until checkMetrics has read it.
    uint32_t glyphCount_ = 0;
    std::vector<Glyph> glyphs_;
};

} // namespace

// problem is overwritten either way and is empty when the font passes.
bool fontIsSound(const std::vector<unsigned char>& bytes, std::string& problem)
{
    return FontChecker(bytes).run(problem);
}

} // namespace tf
