/*
 * Puts a picture on a node and draws it as a tinted rectangle. A change of picture by name goes
 * through the texture cache and ends in the overload that takes a Texture, which sets texture,
 * name and content size together. When the cache has no picture but its list knows the size, a
 * flag marks the placeholder, and draw() then works without a texture.
 */
#include "engine/media/sprite.h"

#include "engine/media/picture_quad.h"
#include "engine/media/texture.h"

namespace tf {

namespace {

// A pale, half-seen shape in the node's own tint: it shows where the missing picture stands
// without hiding what lies under it.
Color4B placeholderColour(Color4B tint)
{
    // A full channel becomes 220 and 128 becomes 110. Halving alpha leaves at most 127, so draw()
    // never records a placeholder as covering what lies beneath it.
    constexpr int kPale = 220;
    auto scale = [](uint8_t channel) { return static_cast<uint8_t>(channel * kPale / 255); };
    return Color4B(scale(tint.r), scale(tint.g), scale(tint.b), static_cast<uint8_t>(tint.a / 2));
}

} // namespace

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

Sprite* Sprite::create(const std::string& pictureName)
{
    auto* s = makeAutoreleased<Sprite>();
    s->init();
    s->initWithFile(pictureName);
    return s;
}

Sprite* Sprite::create()
{
    auto* s = makeAutoreleased<Sprite>();
    s->init();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    auto* s = create();
    s->setTexture(texture);
    return s;
}

bool Sprite::initWithFile(const std::string& pictureName)
{
    setTexture(pictureName);
    return texture_.get() != nullptr;
}

void Sprite::setTexture(const std::string& pictureName)
{
    TextureCache& cache = TextureCache::instance();
    if (Texture* texture = cache.getTexture(pictureName)) {
        setTexture(texture);
        return;
    }
    // Resets the flag, name and size, so it has to come before the placeholder's own values are
    // set; a name the list lacks leaves the sprite empty.
    setTexture(nullptr);
    if (auto size = cache.listedSize(pictureName)) {
        placeholder_ = true;
        pictureName_ = pictureName;
        setContentSize(*size);
    }
}

void Sprite::setTexture(Texture* texture)
{
    texture_ = texture;
    placeholder_ = false;
    pictureName_ = texture ? texture->getName() : std::string();
    setContentSize(texture ? texture->getContentSize() : Size());
}

void Sprite::draw(DrawList& list, const Mat4& transform)
{
    if ((!texture_ && !placeholder_) || size_.width <= 0 || size_.height <= 0) return;
    Color4B colour = nodeColor(color_, opacity_);
    if (placeholder_) colour = placeholderColour(colour);
    const PictureOnNode picture{texture_.get(), size_, flippedX_, flippedY_};
    const std::size_t since = list.position();
    addPictureRect(list, picture, transform, Rect(0, 0, size_.width, size_.height), colour);
    if (colour.a == 255) addPictureCovers(list, since, picture, transform);
    // The shade's alpha is scaled by the node's: shade 128 at node alpha 255 gives about 0.5.
    if (const uint8_t shade = texture_ ? texture_->shade() : 0)
        list.addDimmer(since, static_cast<float>(shade) / 255.0f * static_cast<float>(colour.a) / 255.0f);
}

} // namespace tf
