/*
 * Actions that change their target in a single call. Each create stores the settings, and execute
 * applies them once; apart from CallFunc, execute uses target_ unchecked, so the action must have
 * been started on a node first.
 */
#include "engine/actions/instant_actions.h"

#include "engine/nodes/node.h"

namespace tf {

CallFunc* CallFunc::create(std::function<void()> fn)
{
    auto* a = makeAutoreleased<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}
CallFunc* CallFunc::clone() const { return create(fn_); }
void CallFunc::execute()
{
    // Calling an empty std::function throws, so an action made without a function does nothing
    // instead.
    if (fn_) fn_();
}

Show* Show::create() { return makeAutoreleased<Show>(); }
void Show::execute() { target_->setVisible(true); }

Hide* Hide::create() { return makeAutoreleased<Hide>(); }
void Hide::execute() { target_->setVisible(false); }

RemoveSelf* RemoveSelf::create() { return makeAutoreleased<RemoveSelf>(); }
void RemoveSelf::execute() { target_->removeFromParentAndCleanup(true); }

Place* Place::create(Vec2 position)
{
    auto* a = makeAutoreleased<Place>();
    a->position_ = position;
    return a;
}
void Place::execute() { target_->setPosition(position_); }

FlipX* FlipX::create(bool flipped)
{
    auto* a = makeAutoreleased<FlipX>();
    a->flipped_ = flipped;
    return a;
}
// Sets the flip instead of toggling it, so running the action twice gives the same result as once.
void FlipX::execute() { target_->setFlippedX(flipped_); }

FlipY* FlipY::create(bool flipped)
{
    auto* a = makeAutoreleased<FlipY>();
    a->flipped_ = flipped;
    return a;
}
void FlipY::execute() { target_->setFlippedY(flipped_); }

} // namespace tf
