/*
 * Turns input events into director calls. send() stamps and records an event before applying it;
 * apply() alone leaves no record. Touches and the back key are queued on the director, while
 * background and foreground are passed on directly.
 */
#include "tumblefern/input_feed.h"

#include "engine/director/director.h"

namespace tf {

namespace {
struct TouchPhaseOf {
    InputEvent::Kind kind;
    Director::TouchPhase phase;
};
constexpr TouchPhaseOf kTouchPhases[] = {
    {InputEvent::Kind::TouchBegan, Director::TouchPhase::Began},
    {InputEvent::Kind::TouchMoved, Director::TouchPhase::Moved},
    {InputEvent::Kind::TouchEnded, Director::TouchPhase::Ended},
    {InputEvent::Kind::TouchCancelled, Director::TouchPhase::Cancelled},
};
} // namespace

void InputFeed::send(InputEvent event)
{
    // Overwrites any frame the caller set, so the recording holds the director's frame at the
    // moment the event is applied.
    event.frame = Director::getInstance()->getFrameCount();
    if (recorder_) recorder_->write(event);
    apply(event);
}

void InputFeed::apply(const InputEvent& event)
{
    Director* d = Director::getInstance();
    for (const TouchPhaseOf& entry : kTouchPhases)
        if (entry.kind == event.kind) {
            d->queueTouch(entry.phase, event.touchId, event.point);
            return;
        }
    switch (event.kind) {
    case InputEvent::Kind::BackReleased:
        d->queueKeyReleased(KeyCode::Back);
        return;
    case InputEvent::Kind::Background:
        // The application leaves first and returns last, the mirror of the Foreground case.
        application_.applicationDidEnterBackground();
        d->enterBackground();
        return;
    case InputEvent::Kind::Foreground:
        d->enterForeground();
        application_.applicationWillEnterForeground();
        return;
    default:
        return;
    }
}

} // namespace tf
