#include "tools/autoplay/garage_aim.h"

#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/levels/garage/Garage_View.h"

namespace tf::autoplay {

namespace {

// Frames spent gliding from one piece to the next, and rubbing on each (a piece needs 17 rubs,
// one a frame at most).
constexpr int kGlideFrames = 12;
constexpr int kRubFrames = 40;
constexpr float kWiggle = 6;

bool Ready(const Node* node) { return query::effectivelyVisible(node) && !query::runsAction(node); }

// Where the finger holds the tool so that its working part covers the point: the offset of the
// finger from the centre of the part that rubs, in the layer's space, for a tool of this size.
using Finger_Offset = Vec2 (*)(Size tool);

// The mop is held at (0.6, 0.6) of its picture and rubs with a 45 x 65 box 20 in from its
// bottom-left corner.
Vec2 Mop_Finger(Size tool) { return {0.6f * tool.width - 42.5f, 0.6f * tool.height - 32.5f}; }
// The broom is held at (0.4, 0.4) and sweeps with a 50 x 50 box 10 right and 20 up of its centre.
Vec2 Broom_Finger(Size tool) { return {-0.1f * tool.width - 35, -0.1f * tool.height - 45}; }

template <std::size_t N>
std::optional<Gesture> Rub_All(const Garage_View& view, const Sprite* tool, const std::array<Sprite*, N>& pieces,
                               Finger_Offset offset)
{
    if (!Ready(tool)) return std::nullopt;
    const Vec2 grip = offset(tool->getBoundingBox().size);
    Gesture stroke;
    Vec2 at = query::worldBox(tool).center();
    stroke.Add({Touch_Step::Kind::Down, at});
    for (const Sprite* piece : pieces) {
        if (piece->getTag() != -1) continue;
        const Vec2 to = view.convertToWorldSpace(piece->getPosition() + grip);
        for (int i = 1; i <= kGlideFrames; ++i) {
            const float t = static_cast<float>(i) / kGlideFrames;
            stroke.Add({Touch_Step::Kind::Move, {at.x + (to.x - at.x) * t, at.y + (to.y - at.y) * t}});
        }
        for (int i = 0; i < kRubFrames; ++i)
            stroke.Add({Touch_Step::Kind::Move, {to.x + (i % 2 ? kWiggle : -kWiggle), to.y}});
        at = to;
    }
    stroke.Add({Touch_Step::Kind::Up, at});
    return stroke;
}

std::optional<Gesture> Tap_If_Ready(const Node* node)
{
    if (!query::effectivelyVisible(node)) return std::nullopt;
    return Gesture::Tap(query::worldBox(node).center());
}

// Step 11: each category's first thumbnail, then next.
std::optional<Gesture> Choose(const Garage_View& view)
{
    if (query::runsAction(view.sidePanel()) || query::runsAction(view.bottomPanel())) return std::nullopt;
    if (view.nextButton()->isVisible()) return Tap_If_Ready(view.nextButton());
    if (view.bottomPanel()->isVisible() && !view.categoryChosen(view.selectedCategory()))
        return Tap_If_Ready(view.thumb(1));
    for (int c = 1; c <= 4; ++c) {
        if (view.categoryChosen(c)) continue;
        if (query::runsAction(view.mainIcon(c))) return std::nullopt;
        return Tap_If_Ready(view.mainIcon(c));
    }
    return std::nullopt;
}

} // namespace

std::optional<Gesture> Next_Garage_Gesture(Node* scene)
{
    auto* view = dynamic_cast<Garage_View*>(query::firstByClass(scene, "Garage_View"));
    if (!view || PopupOpen || Introduction) return std::nullopt;
    switch (view->step()) {
    case 1: return Rub_All(*view, view->mop(), view->floorDirt(), &Mop_Finger);
    case 2: return Rub_All(*view, view->broom(), view->webs(), &Broom_Finger);
    case 11: return Choose(*view);
    default: return std::nullopt;
    }
}

} // namespace tf::autoplay
