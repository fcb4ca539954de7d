/*
 * Builds a whole drag for the tea-making steps that have a pile. Next_Tea_Gesture finds the view,
 * refuses while input is blocked, and hands the step's pile to Carry_To_Place, which picks the
 * item and writes out the touch steps.
 */
#include "tools/autoplay/tea_aim.h"

#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/levels/teaparty/TeaMaking_View.h"

namespace tf::autoplay {

namespace {

// Frames spent carrying a thing from its pile to its place, and held still over the place.
constexpr int kCarryFrames = 20;
constexpr int kSettleFrames = 5;

bool Ready(const Node* node) { return query::effectivelyVisible(node) && !query::runsAction(node); }

std::optional<Gesture> Carry_To_Place(const TeaMaking_View& view, const std::vector<TeaMaking_View::Place_Item>& pile)
{
    for (const TeaMaking_View::Place_Item& item : pile) {
        if (item.loose->getTag() != -1 || !item.loose->isVisible()) continue;
        // Waits for this item instead of trying the next, so the pile is taken in its own order.
        if (!Ready(item.loose)) return std::nullopt;
        // The thing is shown where the finger is, a stone or a stick a little above it.
        const float lift = TeaMaking_View::Carried_Lifted(view.step()) ? TeaMaking_View::kCarryLift : 0;
        const Vec2 from = query::worldBox(item.loose).center();
        // The finger stops below the place by the lift, so the thing drawn above it lands on the
        // place itself.
        const Vec2 to = view.convertToWorldSpace(item.placed->getPosition() - Vec2(0, lift));
        Gesture carry;
        carry.Add({Touch_Step::Kind::Down, from});
        for (int i = 1; i <= kCarryFrames; ++i) {
            // Starting at 1 makes the last t exactly 1, so the carry ends on the target.
            const float t = static_cast<float>(i) / kCarryFrames;
            carry.Add({Touch_Step::Kind::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
        }
        for (int i = 0; i < kSettleFrames; ++i) carry.Add({Touch_Step::Kind::Move, to});
        carry.Add({Touch_Step::Kind::Up, to});
        return carry;
    }
    return std::nullopt;
}

} // namespace

std::optional<Gesture> Next_Tea_Gesture(Node* scene)
{
    auto* view = dynamic_cast<TeaMaking_View*>(query::firstByClass(scene, "TeaMaking_View"));
    if (!view || PopupOpen || Introduction || !Director::getInstance()->getEventDispatcher()->isEnabled())
        return std::nullopt;
    // A null pile means this step has nothing to drag from a pile.
    if (const std::vector<TeaMaking_View::Place_Item>* pile = view->pileOfStep()) return Carry_To_Place(*view, *pile);
    return std::nullopt;
}

} // namespace tf::autoplay
