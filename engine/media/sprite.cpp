#include "engine/media/sprite.h"

#include "engine/media/picture_quad.h"
#include "engine/media/texture.h"

namespace tf {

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
    setTexture(TextureCache::instance().getTexture(pictureName));
    pictureName_ = texture_ ? pictureName : std::string();
}

void Sprite::setTexture(Texture* texture)
{
    texture_ = texture;
    pictureName_ = texture ? texture->getName() : std::string();
    setContentSize(texture ? texture->getContentSize() : Size());
}

void Sprite::draw(DrawList& list, const Mat4& transform)
{
    if (!texture_ || size_.width <= 0 || size_.height <= 0) return;
    PictureUv uv = PictureUv::whole(flippedX_, flippedY_);
    addPictureQuad(list, texture_.get(), transform, Rect(0, 0, size_.width, size_.height), uv.uv,
                   nodeColor(color_, opacity_));
}

} // namespace tf
