// Text labels from TrueType fonts.
//
// Guarantees: text is UTF-8 (typographic apostrophes and ellipses included),
// spaces are kept as written, "\n" breaks lines, lines are centred when the
// alignment is centre; the content size is the measured size of the text at
// the font size; the same text, font and size measure the same on every
// host (the engine rasterises with stb_truetype). Given dimensions, the box
// takes them (a width of 0 or a height of 0 keeps the measured one) and the
// lines are aligned within its width, the text at its top. Bold thickens the
// strokes by one to two pixels. A missing font is counted as a missing asset
// and the label draws nothing (its size is 0), as does an empty text. The
// default anchor is the centre.
#pragma once

#include <string>

#include "engine/nodes/node.h"

namespace tf {

class Texture;

enum class TextAlignment { Left, Center, Right };

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextAlignment hAlignment = TextAlignment::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    // Draws the glyphs a little heavier.
    void enableBold();
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }

    void draw(DrawList& list, const Mat4& transform) override;
    const char* className() const override { return "Label"; }

    Label();
    ~Label() override;

protected:
    void layout();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Left;
    Color4B textColor_{255, 255, 255, 255};
    bool bold_ = false;
    RefPtr<Texture> rendered_;
};

} // namespace tf
