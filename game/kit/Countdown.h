// A countdown of whole seconds shown on a label ("%d"), ticking once a second
// on its scene. A tick does nothing while a HUD popup is open or while the
// scene says it is frozen (its own popups, an animation). At zero the next
// tick stops the countdown and calls time-up, so the decision comes one tick
// after the label has shown 0. Adding time restarts the ticking.
#pragma once

#include <functional>

namespace tf {
class Label;
class Node;
} // namespace tf

class Countdown {
public:
    void Set_Up(tf::Node* scene, tf::Label* label, int seconds, std::function<bool()> frozen,
                std::function<void()> timeUp);
    int left() const { return left_; }
    bool running() const;
    // Ticks every second from now on.
    void Start();
    void Stop();
    // The time left grows; the label shows it, and the ticking starts again.
    void Add(int seconds);
    // One tick (Time_Counter).
    void Tick();

private:
    void Show() const;

    tf::Node* scene_ = nullptr;
    tf::Label* label_ = nullptr;
    int left_ = 0;
    std::function<bool()> frozen_;
    std::function<void()> timeUp_;
};
