/*
 * Renders text into a texture of its own and draws that as one quad. A change of text, alignment
 * or weight runs layout(), which fetches the font, measures the lines, sizes the node and
 * rasterises. Colour and opacity are applied in draw(), so changing them costs no new texture.
 */
#include "engine/media/label.h"

#include <algorithm>
#include <cmath>

#include "engine/media/font_cache.h"
#include "engine/media/picture_quad.h"
#include "engine/media/text_raster.h"
#include "engine/media/texture.h"

namespace tf {

namespace {

// Where each alignment puts a line in the label's box (0 left edge, 1 right edge).
const float kAlignmentFactor[] = {0.0f, 0.5f, 1.0f};

// Bold thickens the strokes by about one pixel per 40 pixels of font size, at least one.
int boldRadius(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize / 40))); }

// Gives each rendering its own texture name, so that two labels, or two states of one, never share
// a name.
unsigned nextTextureNumber()
{
    static unsigned number = 0;
    return ++number;
}

// Multiplies two channels as fractions of 255, rounding to nearest: 255 leaves the other value as
// it is, and 128 with 128 gives 64.
uint8_t modulate(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

} // namespace

Label::Label() { anchor_ = Vec2(0.5f, 0.5f); }
Label::~Label() = default;

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextAlignment hAlignment)
{
    auto* label = makeAutoreleased<Label>();
    label->init();
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->alignment_ = hAlignment;
    label->layout();
    return label;
}

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setTextColor(const Color4B& color) { textColor_ = color; }

void Label::setAlignment(TextAlignment alignment)
{
    if (alignment == alignment_) return;
    alignment_ = alignment;
    layout();
}

void Label::enableBold()
{
    if (bold_) return;
    bold_ = true;
    layout();
}

void Label::layout()
{
    // Dropped first, so that a label with no font, text or size draws nothing instead of its old
    // text.
    rendered_.reset();
    const Font* font = FontCache::instance().get(fontFile_);
    if (!font || text_.empty() || fontSize_ <= 0) {
        setContentSize(Size());
        return;
    }
    auto lines = decodeUtf8Lines(text_);
    Size measured = measureText(*font, lines, fontSize_);
    // A dimension of 0 or less means that the label takes the measured size in that direction.
    Size box(dimensions_.width > 0 ? dimensions_.width : measured.width,
             dimensions_.height > 0 ? dimensions_.height : measured.height);
    setContentSize(box);
    int pad = bold_ ? boldRadius(fontSize_) : 0;
    TextBitmap bitmap = rasteriseText(*font, lines, fontSize_, box.width,
                                      kAlignmentFactor[static_cast<int>(alignment_)], pad, bold_);
    // The pixels are white with the coverage as alpha, so the vertex colour alone decides the
    // text's colour.
    std::vector<uint8_t> rgba(bitmap.coverage.size() * 4, 255);
    for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) rgba[i * 4 + 3] = bitmap.coverage[i];
    rendered_ = Texture::createFromPixels("label-text-" + std::to_string(nextTextureNumber()), bitmap.width,
                                          bitmap.height, std::move(rgba));
}

void Label::draw(DrawList& list, const Mat4& transform)
{
    if (!rendered_) return;
    Size box = getContentSize();
    auto w = static_cast<float>(rendered_->pixelsWide()), h = static_cast<float>(rendered_->pixelsHigh());
    float pad = bold_ ? static_cast<float>(boldRadius(fontSize_)) : 0;
    // The text sits at the top of its box; a box taller than the text leaves room below.
    Rect quad(-pad, box.height - h + pad, w, h);
    Color4B c(modulate(textColor_.r, color_.r), modulate(textColor_.g, color_.g), modulate(textColor_.b, color_.b),
              modulate(textColor_.a, nodeColor(color_, opacity_).a));
    PictureUv uv = PictureUv::whole(false, false);
    addPictureQuad(list, rendered_.get(), transform, quad, uv.uv, c);
}

} // namespace tf
