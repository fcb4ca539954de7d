/*
 * Keeps a transition's clock and passes both scenes, with the progress so far, to drawTransition()
 * on each visit. create() sets the incoming scene; begin() adds the outgoing one and restarts the
 * clock that advance() then moves on.
 */
#include "engine/director/transition.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/transition_look.h"

namespace tf {

TransitionScene* TransitionScene::create(TransitionKind kind, float seconds, Scene* incoming)
{
    auto* t = makeAutoreleased<TransitionScene>();
    t->init();
    t->kind_ = kind;
    t->duration_ = seconds < 0 ? 0 : seconds;
    t->in_ = RefPtr<Scene>(incoming);
    return t;
}

double TransitionScene::progress() const
{
    // Avoids dividing by a zero duration: progress jumps from 0 to 1 with the first positive dt.
    if (duration_ <= 0) return elapsed_ > 0 ? 1.0 : 0.0;
    return std::clamp(elapsed_ / duration_, 0.0, 1.0);
}

void TransitionScene::begin(Scene* outgoing, bool isPush)
{
    out_ = RefPtr<Scene>(outgoing);
    push_ = isPush;
    elapsed_ = 0;
}

bool TransitionScene::advance(double dt)
{
    elapsed_ += dt;
    // The tolerance absorbs rounding in the summed dt, which could otherwise cost an extra frame.
    return elapsed_ >= duration_ - 1e-6;
}

void TransitionScene::releaseScenes()
{
    in_.reset();
    out_.reset();
}

void TransitionScene::visit(DrawList& list, const Mat4& parentTransform)
{
    drawTransition(list, parentTransform, kind_, static_cast<float>(progress()), out_.get(), in_.get());
}

} // namespace tf
