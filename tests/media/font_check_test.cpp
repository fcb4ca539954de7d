// Damaged fonts: every font the game ships passes the check, each kind of damage is named, and
// randomly damaged fonts are refused or drawn without harm (run under the sanitizers too).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/media/font_cache.h"
#include "engine/media/font_check.h"
#include "engine/media/label.h"
#include "engine/render/draw_list.h"
#include "tests/media/media_fixture.h"

using namespace tf;
using tf::testing::MediaStage;

namespace {

using Bytes = std::vector<unsigned char>;

// This font has to be installed on the machine. The byte edits below count on its glyf outlines,
// and on glyph 36 being a simple one with at least one contour.
const char* const kTestFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A file that cannot be opened gives an empty vector, not an error, so callers that need the bytes
// assert that the result is not empty.
Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The fonts the game ships, and the test font (with glyph outlines rather than CFF).
std::vector<std::filesystem::path> fontsToTry()
{
    std::vector<std::filesystem::path> fonts{kTestFontFile};
    const char* folder = std::getenv("TF_ASSET_DIR");
    // The environment variable wins over the folder built in as the macro of the same name.
    // Subfolders are not searched, and a folder that does not exist throws.
    for (const auto& entry : std::filesystem::directory_iterator(folder ? folder : TF_ASSET_DIR)) {
        std::string ext = entry.path().extension().string();
        if (ext == ".ttf" || ext == ".TTF") fonts.push_back(entry.path());
    }
    return fonts;
}

// Reads n bytes, at most 4, as a big-endian number: 0x01 0xF4 gives 0x01F4, which is 500. The at()
// call throws past the end, so a wrong offset ends the test instead of reading stray memory.
uint32_t be(const Bytes& b, std::size_t at, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return v;
}

// Writes from the last byte back to the first and drops whatever does not fit: 0xfffffff0 with n =
// 2 stores 0xff 0xf0.
void putBe(Bytes& b, std::size_t at, int n, uint32_t v)
{
    for (int i = n - 1; i >= 0; --i, v >>= 8) b.at(at + static_cast<std::size_t>(i)) = static_cast<unsigned char>(v);
}

// Walks the table directory: the table count is at byte 4, and records of 16 bytes start at byte
// 12, each with its tag first and its file offset 8 bytes in. A missing tag fails the test but
// still returns 0, so the caller goes on with offsets counted from the start of the file.
std::size_t tableAt(const Bytes& b, const char* tag)
{
    for (uint32_t i = 0; i < be(b, 4, 2); ++i)
        if (std::memcmp(&b[12 + 16 * i], tag, 4) == 0) return be(b, 12 + 16 * i + 8, 4);
    ADD_FAILURE() << "no " << tag << " table";
    return 0;
}

// Where glyph g's outline starts in the file (the test font has glyph outlines).
std::size_t glyphAt(const Bytes& b, uint32_t g)
{
    // The loca format in the head table is 1 for 4-byte offsets. Otherwise entries are 2 bytes and
    // hold half the offset, so an entry of 300 means byte 600 of glyf.
    bool longLoca = be(b, tableAt(b, "head") + 50, 2) == 1;
    std::size_t loca = tableAt(b, "loca");
    uint32_t offset = longLoca ? be(b, loca + 4 * g, 4) : 2 * be(b, loca + 2 * g, 2);
    return tableAt(b, "glyf") + offset;
}

TEST(FontCheck, EveryFontTheGameShipsPassesAndDrawsText)
{
    MediaStage stage;
    for (const auto& path : fontsToTry()) {
        SCOPED_TRACE(path.string());
        std::string problem;
        EXPECT_TRUE(fontIsSound(readFile(path), problem)) << problem;
        std::filesystem::copy_file(path, stage.assets.folder() + "/shipped.ttf",
                                   std::filesystem::copy_options::overwrite_existing);
        // Every font is copied over the same asset name, so the cache has to forget the previous
        // one or the label would be measured with that font.
        FontCache::instance().clear();
        EXPECT_GT(Label::createWithTTF("Tap on clock", "shipped.ttf", 40)->getContentSize().width, 100);
    }
}

TEST(FontCheck, EachKindOfDamageIsNamedAndTheFontIsMissingForTheGame)
{
    const Bytes good = readFile(kTestFontFile);
    ASSERT_FALSE(good.empty());
    // The first text only labels the trace. The edit works on a fresh copy of the good font, and
    // the last text must occur in the problem reported, which shows that the intended check
    // refused the font and not some other one.
    struct Case {
        const char* damage;
        std::function<void(Bytes&)> apply;
        const char* named;
    };
    const Case cases[] = {
        {"units per em of 0", [](Bytes& b) { putBe(b, tableAt(b, "head") + 18, 2, 0); }, "units per em"},
        {"no long metrics", [](Bytes& b) { putBe(b, tableAt(b, "hhea") + 34, 2, 0); }, "glyph metrics"},
        {"a huge advance", [](Bytes& b) { putBe(b, tableAt(b, "hmtx") + 4 * 36, 2, 0x7fff); }, "advance"},
        {"descent above ascent", [](Bytes& b) { putBe(b, tableAt(b, "hhea") + 6, 2, 0x7000); }, "vertical metrics"},
        {"a glyph past the glyf table",
         [](Bytes& b) {
             bool longLoca = be(b, tableAt(b, "head") + 50, 2) == 1;
             // A loca entry is both the end of one glyph and the start of the next, so entry 37
             // bounds glyph 36 and glyph 37. The short format keeps only the low two bytes,
             // 0xfff0.
             putBe(b, tableAt(b, "loca") + (longLoca ? 4 * 37 : 2 * 37), longLoca ? 4 : 2, 0xfffffff0u);
         },
         "lies outside the glyf table"},
        {"an outline with more points than bytes",
         [](Bytes& b) {
             std::size_t g = glyphAt(b, 36);
             uint32_t contours = be(b, g, 2);
             // The last point index of each contour follows the 10-byte glyph header, 2 bytes per
             // contour. The final entry gives the point count less one, so 0xfff0 claims 65521
             // points.
             putBe(b, g + 10 + 2 * (contours - 1), 2, 0xfff0);
         },
         "outline is damaged"},
        {"a cmap of an unread format",
         [](Bytes& b) {
             std::size_t cmap = tableAt(b, "cmap");
             // Every subtable is changed, since one left in a readable format could still serve.
             // Record offsets count from the start of cmap, and a subtable begins with its 2-byte
             // format.
             for (uint32_t i = 0; i < be(b, cmap + 2, 2); ++i) putBe(b, cmap + be(b, cmap + 4 + 8 * i + 4, 4), 2, 2);
         },
         "cmap format 2"},
        {"a cmap record pointing outside the file",
         [](Bytes& b) {
             std::size_t cmap = tableAt(b, "cmap");
             for (uint32_t i = 0; i < be(b, cmap + 2, 2); ++i) putBe(b, cmap + 4 + 8 * i + 4, 4, 0x7ffffff0u);
         },
         "outside the file"},
        {"a directory entry past the end", [](Bytes& b) { putBe(b, 12 + 8, 4, 0xfffffff0u); }, "outside the file"},
        {"a collection", [](Bytes& b) { std::memcpy(b.data(), "ttcf", 4); }, "collection"},
    };
    MediaStage stage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        Bytes damaged = good;
        c.apply(damaged);
        std::string problem;
        EXPECT_FALSE(fontIsSound(damaged, problem));
        EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
        stage.assets.addFile("damaged.ttf", std::string(damaged.begin(), damaged.end()));
        // All cases share the name damaged.ttf, so a font or a refusal kept from the case before
        // must not answer for this one.
        FontCache::instance().clear();
        std::vector<std::string> errors;
        // The sink refers to the local errors list, so it has to be taken out again before the
        // list goes out of scope at the end of the round.
        setLogSink([&](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
        });
        EXPECT_EQ(Label::createWithTTF("Hello", "damaged.ttf", 35)->getContentSize(), Size());
        setLogSink({});
        // One error for the whole label, not one per glyph or per attempt. The assert also guards
        // the read of errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("damaged.ttf"), std::string::npos) << errors[0];
    }

    // A composite glyph made of itself would send the outline reader round for ever.
    Bytes looped = good;
    uint32_t glyphs = be(looped, tableAt(looped, "maxp") + 4, 2);
    // A composite glyph has a negative contour count, so the top bit of its first 2 bytes is set.
    // The search takes the first such glyph.
    uint32_t composite = 0;
    while (composite < glyphs && !(be(looped, glyphAt(looped, composite), 2) & 0x8000)) ++composite;
    ASSERT_LT(composite, glyphs) << "the test font has composite glyphs";
    // The first component record follows the 10-byte header: 2 bytes of flags, then the glyph
    // index at byte 12. Writing the glyph's own index there closes the loop.
    putBe(looped, glyphAt(looped, composite) + 12, 2, composite);
    std::string problem;
    EXPECT_FALSE(fontIsSound(looped, problem));
    EXPECT_NE(problem.find("made of itself"), std::string::npos) << problem;
}

// Fonts the fuzzer found damaged are one error and no text: an outline-only (CFF) font whose
// subroutine INDEX holds offsets past the int range (stb_truetype subtracted them), and a
// composite glyph placed beyond the 16 bits its points are kept in. A sound outline-only font draws.
TEST(FontCheck, FontsFoundDamagedByFuzzingAreRefusedAndASoundOutlineOnlyOneDraws)
{
    MediaStage stage;
    const std::filesystem::path corpus = std::filesystem::path(TF_SOURCE_DIR) / "fuzz" / "corpus" / "font";
    const struct {
        const char* file;
        const char* problem;  // null: it draws
    } cases[] = {{"seed-BebasNeue-Regular.otf", nullptr},
                 {"found-cff-subroutine-offsets.otf", "it does not load"},
                 {"found-composite-placed-past-16-bits.ttf", "placed too far"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes bytes = readFile(corpus / c.file);
        ASSERT_FALSE(bytes.empty());
        stage.assets.addFile(c.file, std::string(bytes.begin(), bytes.end()));
        std::vector<std::string> errors;
        setLogSink([&](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
        });
        Label* label = Label::createWithTTF("WAKE UP 0123", c.file, 48);
        // Bold is switched on while errors are still collected, so a refused font must not log a
        // second error when the text is made again.
        label->enableBold();
        setLogSink({});
        const bool draws = c.problem == nullptr;
        EXPECT_EQ(FontCache::instance().get(c.file) != nullptr, draws);
        EXPECT_EQ(label->getContentSize().width > 0, draws);
        ASSERT_EQ(errors.size(), draws ? 0u : 1u);
        if (!draws) {
            EXPECT_NE(errors[0].find(c.file), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
        }
    }
}

TEST(FontCheck, RandomlyDamagedFontsAreRefusedOrDrawnWithoutHarm)
{
    MediaStage stage;
    const std::string text = "Tap on clock to wakeup! 0123456789 \xC3\x84\xC3\x96\xC3\x9C \xE2\x80\x94\xE2\x80\xA6 fi fl";
    int refused = 0, drawn = 0;
    for (const auto& path : fontsToTry()) {
        const Bytes good = readFile(path);
        // Seeding with the file size gives a font the same damage on every run, so a failing round
        // can be repeated.
        std::mt19937 random(static_cast<uint32_t>(good.size()));
        for (int round = 0; round < 40; ++round) {
            Bytes damaged = good;
            // Between 1 and 16 bytes are overwritten. A write may hit the same place twice or put
            // back the value that was there.
            int changes = 1 + static_cast<int>(random() % 16);
            for (int k = 0; k < changes; ++k) damaged[random() % damaged.size()] = static_cast<unsigned char>(random());
            // Rounds 9, 19, 29 and 39 also cut the file to a random shorter length, which may be
            // 0.
            if (round % 10 == 9) damaged.resize(random() % damaged.size());
            std::string name = "mutant_" + std::to_string(round) + ".ttf";
            stage.assets.addFile(name, std::string(damaged.begin(), damaged.end()));
            std::string problem;
            bool sound = fontIsSound(damaged, problem);
            Label* label = Label::createWithTTF(text + "\n" + text, name, 48);
            if (round % 2 == 0) label->enableBold();
            DrawList list;
            // Nothing is checked about the picture itself. Laying out and visiting the label runs
            // the glyph code on the damaged bytes, and harm would show as a crash or a sanitizer
            // report.
            label->visit(list, Mat4::identity());
            (sound && FontCache::instance().get(name) ? drawn : refused) += 1;
        }
    }
    RecordProperty("refused", refused);
    RecordProperty("drawn", drawn);
    // Both counts must be above zero, or the damage would be so heavy or so light that only one of
    // the two paths was tried.
    EXPECT_GT(refused, 0);
    EXPECT_GT(drawn, 0) << "some damage lands where it does no harm";
}

} // namespace
