// The XML reader: the shapes of well-formed documents it keeps, and the faults it names with their line.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/xml_reader.h"

using namespace tf;

namespace {

TEST(XmlReader, ElementsTextAndLinesOfAWellFormedDocument)
{
    const std::string document = "<?xml version='1.0'?>\n"
                                 "<!DOCTYPE a [ <!ENTITY x 'y'> ]>\n"
                                 "<a b=\"1\" c='&gt;'>one<!-- skip -->two<?pi?>\n"
                                 "  <b/><c>&lt;&#169;&#x1F600;&nope;&#xD800;</c>three</a>\n"
                                 "<!-- after -->\n";
    std::string error;
    auto root = parseXml(document, error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->name, "a");
    EXPECT_EQ(root->line, 3);
    // The root's own text is joined across the comment, the processing instruction and the child
    // elements, with the line break kept. The text inside <c> stays with <c>.
    EXPECT_EQ(root->text, "onetwo\n  three");
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0].name, "b");
    EXPECT_EQ(root->children[1].line, 4);
    // References that cannot be resolved stay as written: the undeclared &nope; and D800, which is
    // half of a surrogate pair and no character.
    EXPECT_EQ(root->children[1].text, "<\xC2\xA9\xF0\x9F\x98\x80&nope;&#xD800;");
}

TEST(XmlReader, FaultsAreNamedWithTheirLine)
{
    struct Case {
        const char* document;
        const char* mentions;
    };
    const Case cases[] = {
        {"", "no root element"},
        {"just text", "no root element"},
        {"<a>\n<b>\n</a>", "</a> closes <b> at line 3"},
        {"<a>\n<b></b>", "unclosed <a> at line 2"},
        {"<a x=1/>", "without quotes"},
        {"<a x/>", "without a value"},
        {"<a x='1/>", "unclosed attribute"},
        {"<a/><b/>", "text after the root element"},
        {"<a><!-- open </a>", "unclosed comment"},
        {"<a><![CDATA[ open </a>", "unclosed CDATA"},
        {"< a/>", "without a name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseXml(c.document, error)) << c.document;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.document << " -> " << error;
    }
}

} // namespace
