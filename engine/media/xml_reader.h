// A small XML reader for the engine's own documents (property lists): the
// elements, their text, and where each stands.
//
// Guarantees: reads any well-formed document's elements and text, with the
// XML declaration, processing instructions, comments, a document type
// declaration and CDATA sections; the five named entities and character
// references are decoded (an unknown entity stays as written); attributes are
// checked and skipped. A document that is not well-formed (no root, an
// unclosed or mismatched element, a bad attribute, text after the root, more
// than 100 levels of elements) gives no result and an error text saying what
// and on which line. Never throws.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tf {

struct XmlElement {
    std::string name;
    // The line of its start tag, from 1.
    int line = 1;
    std::vector<XmlElement> children;
    // Its own text, plain and CDATA parts joined, without its children's.
    std::string text;
};

std::optional<XmlElement> parseXml(const std::string& document, std::string& error);

} // namespace tf
