// The view the game draws into: a surface size in pixels and the design
// resolution stretched onto it.
//
// Guarantees: with the exact-fit policy the whole design area covers the
// surface, stretched independently in x and y; view pixels have their
// origin at the top left and design units at the lower left. A host makes
// the platform's view through the factory it installs; without one, create()
// gives a plain view of 1136 by 640 pixels.
#pragma once

#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "engine/math/geometry.h"

namespace tf {

enum class ResolutionPolicy { ExactFit };

class GLView : public Ref {
public:
    using Factory = std::function<GLView*(const std::string& title)>;
    static void setFactory(Factory factory);
    static GLView* create(const std::string& title);
    static GLView* createPlain(const std::string& title, Size framePixels);

    const std::string& getTitle() const { return title_; }
    Size getFrameSize() const { return frame_; }
    virtual void setFrameSize(Size pixels) { frame_ = pixels; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    bool hasDesignResolution() const { return design_.width > 0 && design_.height > 0; }

    Vec2 viewToDesign(Vec2 viewPixels) const;
    Vec2 designToView(Vec2 design) const;
    // Design scale per pixel, per axis.
    float scaleX() const;
    float scaleY() const;

    virtual ~GLView() = default;

protected:
    std::string title_;
    Size frame_{1136, 640};
    Size design_;
};

} // namespace tf
