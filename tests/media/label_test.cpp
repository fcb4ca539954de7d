// Labels: measured sizes, lines, UTF-8, bold, text changes and missing or broken fonts.
#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "engine/media/label.h"
#include "engine/media/texture.h"
#include "engine/render/draw_list.h"
#include "tests/media/media_fixture.h"

using namespace tf;
using tf::testing::kTestFont;
using tf::testing::MediaStage;

namespace {

// A missing font is reported with ADD_FAILURE because the fatal gtest asserts cannot be used in a
// constructor. The test body still runs, so its own checks will probably fail as well.
struct FontStage : MediaStage {
    FontStage()
    {
        if (!assets.hasFont()) ADD_FAILURE() << "the test font (DejaVu Sans Bold) is not installed";
    }
    Size sizeOf(const std::string& text, float fontSize = 35)
    {
        return Label::createWithTTF(text, kTestFont, fontSize)->getContentSize();
    }
};

} // namespace

TEST(Label, ContentSizeIsTheMeasuredTextAtTheFontSize)
{
    FontStage s;
    Size one = s.sizeOf("Arrow:5");
    // A line is about one font size high (ascent to descent), and this text several ems wide.
    EXPECT_GE(one.height, 35);
    EXPECT_LE(one.height, 35 * 1.3f);
    // At size 35 the width has to lie between 105 and 210, and the height between 35 and 45.5.
    // These are loose bounds that catch a wrong scale, not exact metrics.
    EXPECT_GT(one.width, 35 * 3);
    EXPECT_LT(one.width, 35 * 6);
    Size big = s.sizeOf("Arrow:5", 70);
    // Twice the font size should give twice the measure. The margin of 2 leaves room for rounding
    // at either size.
    EXPECT_NEAR(big.width, one.width * 2, 2);
    EXPECT_NEAR(big.height, one.height * 2, 2);
    // Same text, font and size: the same size every time.
    EXPECT_EQ(s.sizeOf("Arrow:5"), one);
}

TEST(Label, SpacesLinesAndTypographicCharactersAreLaidOutAsWritten)
{
    FontStage s;
    Size word = s.sizeOf("Hit");
    // Spaces at the end, at the start and doubled must all add width, so no trimming or collapsing
    // may creep into the layout.
    EXPECT_GT(s.sizeOf("Hit ").width, word.width);
    EXPECT_GT(s.sizeOf(" Hit").width, word.width);
    EXPECT_GT(s.sizeOf("Hit  the").width, s.sizeOf("Hit the").width);

    Size two = s.sizeOf("Hit the balloons! \n Try to hit the balloons with an arrow.");
    Size second = s.sizeOf(" Try to hit the balloons with an arrow.");
    // The second line is the longer one, and its leading space counts, so the block is exactly as
    // wide as that line measured alone.
    EXPECT_EQ(two.width, second.width);
    EXPECT_GT(two.height, word.height * 1.8f);
    EXPECT_LT(two.height, word.height * 2.6f);

    // U+2019 and U+2026 are one glyph each, not three bytes of replacement boxes.
    float apostrophe = s.sizeOf("Let\u2019s go\u2026").width;
    // The margin of 35 is one em at this font size. The line after compares with three replacement
    // characters for each typographic one, the width that reading the UTF-8 byte by byte would
    // give.
    EXPECT_LT(apostrophe, s.sizeOf("Let's go...").width + 35);
    EXPECT_LT(apostrophe, s.sizeOf("Let\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbds go\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd").width);
}

TEST(Label, TextChangesResizeAndBoldThickensWithoutChangingTheSize)
{
    FontStage s;
    Label* label = Label::createWithTTF("+100", kTestFont, 45, Size(), TextAlignment::Center);
    Size before = label->getContentSize();
    label->setString("+1000");
    EXPECT_GT(label->getContentSize().width, before.width);
    EXPECT_EQ(label->getString(), "+1000");

    DrawList plain;
    label->visit(plain, Mat4::identity());
    ASSERT_EQ(plain.quadCount(), 1u);
    const Texture* plainText = plain.commands()[0].texture;
    // Adds up the alpha bytes, the fourth of each RGBA pixel, as a measure of how much of the
    // texture the glyphs cover.
    auto ink = [](const Texture* t) {
        long sum = 0;
        for (std::size_t i = 3; i < t->pixels().size(); i += 4) sum += t->pixels()[i];
        return sum;
    };
    // The sum is taken before bold is switched on, while this texture is still the one the label
    // draws.
    long plainInk = ink(plainText);
    Size size = label->getContentSize();
    label->enableBold();
    EXPECT_EQ(label->getContentSize(), size);
    DrawList bold;
    label->visit(bold, Mat4::identity());
    // Bold must add more than a fifth to the coverage, while the size checked above stays exactly
    // equal, so neighbouring nodes do not shift.
    EXPECT_GT(ink(bold.commands()[0].texture), plainInk * 1.2);
}

TEST(Label, ColourAndOpacityGoIntoTheVertices)
{
    FontStage s;
    Label* label = Label::createWithTTF("Hi", kTestFont, 65);
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setOpacity(128);
    DrawList list;
    label->visit(list, Mat4::identity());
    ASSERT_EQ(list.quadCount(), 1u);
    const DrawVertex& v = list.vertices()[0];
    // Red stays 255 at opacity 128, so the opacity goes into alpha alone and the colour is not
    // multiplied by it.
    EXPECT_EQ(v.r, 255);
    EXPECT_EQ(v.g, 0);
    EXPECT_EQ(v.a, 128);
}

TEST(Label, MissingOrBrokenFontGivesAnEmptyLabel)
{
    FontStage s;
    // The explicit lengths keep the zero bytes, which would otherwise end the string. This header
    // claims 0x40, or 64, tables, whose directory would need 12 + 64 * 16 = 1036 bytes, but the
    // file has 208. The other file ends before its table count.
    s.assets.addFile("broken.ttf", std::string("\0\1\0\0\0\x40\0\0", 8) + std::string(200, '\x7f'));
    s.assets.addFile("short.ttf", std::string("\0\1\0\0", 4));
    for (const char* font : {"nowhere.ttf", "broken.ttf", "short.ttf"}) {
        Label* label = Label::createWithTTF("Hello", font, 35);
        EXPECT_EQ(label->getContentSize(), Size()) << font;
        DrawList list;
        label->visit(list, Mat4::identity());
        EXPECT_EQ(list.quadCount(), 0u) << font;
    }
    EXPECT_EQ(FileUtils::instance().missingAssets().count("nowhere.ttf"), 1u);
    // Empty text with a good font measures the same as a font that failed, so a zero size alone
    // does not mean an error.
    EXPECT_EQ(s.sizeOf(""), Size());
}
