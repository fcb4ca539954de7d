/*
 * Counts seconds down through a repeating task that lives on the scene under one key. Set_Up must
 * come first, as the other calls need its scene, and it starts no ticking itself.
 */
#include "game/kit/Countdown.h"

#include <string>

#include "engine/media/label.h"
#include "engine/nodes/node.h"
#include "game/app/Globals.h"

namespace {
const char* const kTickKey = "Time_Counter";
} // namespace

void Countdown::Set_Up(tf::Node* scene, tf::Label* label, int seconds, std::function<bool()> frozen,
                       std::function<void()> timeUp)
{
    scene_ = scene;
    label_ = label;
    left_ = seconds;
    frozen_ = std::move(frozen);
    timeUp_ = std::move(timeUp);
    Show();
}

bool Countdown::running() const
{
    return scene_ && scene_->isScheduled(kTickKey);
}

void Countdown::Start()
{
    scene_->schedule([this](float) { Tick(); }, 1, kTickKey);
}

void Countdown::Stop()
{
    scene_->unschedule(kTickKey);
}

void Countdown::Add(int seconds)
{
    Stop();
    left_ += seconds;
    Show();
    Start();
}

void Countdown::Tick()
{
    if (PopupOpen || (frozen_ && frozen_())) return;
    // From 2, two ticks show 1 and 0, and the third ends the countdown.
    if (left_ >= 1) {
        --left_;
        Show();
        return;
    }
    // Stopped before the callback, so time-up may call Add and keep the new ticking.
    Stop();
    if (timeUp_) timeUp_();
}

void Countdown::Show() const
{
    if (label_) label_->setString(std::to_string(left_));
}
