/*
 * Makes views and converts points between view pixels and design units, with one scale per axis
 * and a flip of y about the surface height. create() falls back to a plain view when no factory is
 * installed or the factory returns null.
 */
#include "engine/director/gl_view.h"

namespace tf {

namespace {
GLView::Factory& factory()
{
    static GLView::Factory f;
    return f;
}
} // namespace

void GLView::setFactory(Factory f) { factory() = std::move(f); }

GLView* GLView::create(const std::string& title)
{
    if (factory()) {
        if (GLView* view = factory()(title)) return view;
    }
    return createPlain(title, {1136, 640});
}

GLView* GLView::createPlain(const std::string& title, Size framePixels)
{
    auto* view = makeAutoreleased<GLView>();
    view->title_ = title;
    view->frame_ = framePixels;
    return view;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy)
{
    design_ = Size(width, height);
}

float GLView::scaleX() const
{
    // Surface pixels per design unit: 2272 over 1136 gives 2. The fallback of 1 avoids dividing by
    // zero here and in viewToDesign().
    return hasDesignResolution() && frame_.width > 0 ? frame_.width / design_.width : 1.0f;
}

float GLView::scaleY() const
{
    return hasDesignResolution() && frame_.height > 0 ? frame_.height / design_.height : 1.0f;
}

Vec2 GLView::viewToDesign(Vec2 p) const
{
    float sx = scaleX(), sy = scaleY();
    // The flip happens in pixels, before scaling: with height 1280 and scale 2, y = 320 becomes
    // 480, and designToView() turns it back into 320.
    return {p.x / sx, (frame_.height - p.y) / sy};
}

Vec2 GLView::designToView(Vec2 p) const
{
    float sx = scaleX(), sy = scaleY();
    return {p.x * sx, frame_.height - p.y * sy};
}

} // namespace tf
