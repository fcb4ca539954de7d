// The property-list reader: every value of the format loads, and damaged documents are reported.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/plist_reader.h"

using namespace tf;

namespace {

// Each kind of value appears once in a single document and is then read back through the field its
// type fills: text, number, items or entries.
TEST(PlistReader, EveryValueOfTheFormatLoads)
{
    // The name string mixes a named entity, a hex and a decimal character reference and a CDATA
    // section. The real has blanks around it and an exponent, and the base64 is broken over two
    // indented lines, so the reader must skip white space inside it.
    const std::string document = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- exported by a particle editor -->
<dict>
    <key>name</key><string>Fish &amp; chips &#x2014; &#65;<![CDATA[ <raw> ]]></string>
    <key>empty</key><string/>
    <key>angle</key><real> -12.5e1 </real>
    <key>count</key><integer>42</integer>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>bytes</key><data>
        aGVs
        bG8=
    </data>
    <key>when</key><date>2026-12-25T04:00:00Z</date>
    <key>list</key><array><integer>1</integer><dict><key>deep</key><array><string>x</string></array></dict></array>
    <key>inner</key><dict><key>gravityx</key><real>3</real></dict>
</dict>
</plist>)";
    std::string error;
    auto dict = parsePlistDict(document, error);
    // Stops here on failure, because the lines below dereference dict.
    ASSERT_TRUE(dict) << error;
    // U+2014 comes out as the UTF-8 bytes E2 80 94 and &#65; as A. The blanks inside the CDATA
    // section survive, hence the trailing space.
    EXPECT_EQ(dict->at("name").text, "Fish & chips \xE2\x80\x94 A <raw> ");
    EXPECT_EQ(dict->at("empty").text, "");
    EXPECT_DOUBLE_EQ(dict->at("angle").number, -125);
    // An integer keeps its own type although its value is read from the same number field as a
    // real.
    EXPECT_EQ(dict->at("count").type, PlistValue::Type::Integer);
    EXPECT_DOUBLE_EQ(dict->at("count").number, 42);
    EXPECT_TRUE(dict->at("on").isNumber());
    EXPECT_DOUBLE_EQ(dict->at("on").number, 1);
    EXPECT_DOUBLE_EQ(dict->at("off").number, 0);
    EXPECT_EQ(dict->at("bytes").text, "hello");
    EXPECT_EQ(dict->at("when").text, "2026-12-25T04:00:00Z");
    const PlistValue& list = dict->at("list");
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].entries.at("deep").items.at(0).text, "x");
    EXPECT_DOUBLE_EQ(dict->at("inner").entries.at("gravityx").number, 3);

    // parsePlist takes any value at the top, while parsePlistDict insists on a dict, as the end of
    // the next test checks.
    auto top = parsePlist("<plist><array/></plist>", error);
    ASSERT_TRUE(top) << error;
    EXPECT_EQ(top->type, PlistValue::Type::Array);
}

TEST(PlistReader, DamagedDocumentsAreReportedWithWhatWentWrong)
{
    // 200 arrays, all properly closed, so the depth of the nesting is the one thing to object to.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    struct Case {
        std::string document;
        const char* mentions;
    };
    // The cases that mention "XML" fail before any plist rule applies. An unknown entity is no XML
    // fault: &bogus; stays in the text, which then is not a number. 1e999 is well written but
    // overflows a double.
    const Case cases[] = {
        {"", "XML"},
        {"<plist><dict><key>a</key><real>1</real>", "XML"},
        {"<plist><dict><key>a</key><real>1</dict></plist>", "XML"},
        {"<plist><dict><key>a</key><real>1 &bogus; 2</real></dict></plist>", "not a number"},
        {"<dict><key>a</key><real>1</real></dict>", "not a <plist>"},
        {"<plist></plist>", "exactly one value"},
        {"<plist><dict/><dict/></plist>", "exactly one value"},
        {"<plist><dict><key>a</key></dict></plist>", "has no value"},
        {"<plist><dict><key>a</key><key>b</key><true/></dict></plist>", "has no value"},
        {"<plist><dict><real>1</real></dict></plist>", "expected <key>"},
        {"<plist><dict><key>a</key><real>1.2.3</real></dict></plist>", "not a number"},
        {"<plist><dict><key>a</key><integer>1e999</integer></dict></plist>", "not a number"},
        {"<plist><dict><key>a</key><data>!!notbase64</data></dict></plist>", "not base64"},
        {"<plist><dict><key>a</key><colour>red</colour></dict></plist>", "unknown element <colour>"},
        {"<plist><dict><key>a</key><string><b>bold</b></string></dict></plist>", "holds an element"},
        {"<plist>" + deep + "</plist>", "XML"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a message left by the one before cannot satisfy
        // the search.
        std::string error;
        EXPECT_FALSE(parsePlist(c.document, error)) << c.document.substr(0, 80);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.document.substr(0, 80) << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(parsePlistDict("<plist><array/></plist>", error));
    EXPECT_NE(error.find("not a <dict>"), std::string::npos) << error;
}

} // namespace
