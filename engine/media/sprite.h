// Sprites: a picture on a node.
//
// Guarantees: the content size is the picture's size. A missing picture that
// the asset folder's list of pictures names keeps its listed size and draws
// as a plain pale shape in its place, under the picture's name, so what it
// stands for can still be seen and tapped; any other missing picture gives
// size 0 and draws nothing. Changing the picture keeps position,
// anchor, scale and the rest, and sets the content size to the new
// picture's; flipping mirrors the picture only, never the children; colour
// tints the picture and reads back as set; opacity does not cascade.
// The default anchor is the centre.
#pragma once

#include <string>

#include "engine/nodes/node.h"

namespace tf {

class Texture;

class Sprite : public Node {
public:
    // A sprite of an asset picture; a missing picture gives a placeholder of its listed size, or an empty sprite.
    static Sprite* create(const std::string& pictureName);
    // An empty sprite (no picture, size 0).
    static Sprite* create();
    static Sprite* createWithTexture(Texture* texture);

    bool initWithFile(const std::string& pictureName);
    // Changes the picture (by asset name); content size follows the new picture.
    void setTexture(const std::string& pictureName);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // The asset name of the picture shown, or stood in for by a placeholder ("" when empty).
    const std::string& getPictureName() const { return pictureName_; }

    void draw(DrawList& list, const Mat4& transform) override;
    const char* className() const override { return "Sprite"; }

    Sprite();

protected:
    RefPtr<Texture> texture_;
    std::string pictureName_;
    // A missing picture's stand-in is shown.
    bool placeholder_ = false;
};

} // namespace tf
