// The boy's wish bubble (the shop and the bag): a bubble sprite whose node
// name, "CLOSE" or "OPEN", says whether it is open, and a child picture of
// the wished thing, which carries that thing's file name as its node name, so
// a drop is right when the dragged thing's name matches. The wishes follow a
// random order drawn once; each opening asks the next one (entry 1 first).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tf {
class Sprite;
}

// The numbers 1 to count in a uniformly random order: each draw takes a random one of the
// remaining numbers (swapped with the last and removed).
std::vector<int> Random_Order(int count);

struct Wish_Look {
    // The wished thing's file name, from its number.
    const char* pattern;
    // The bubble's scale when open.
    float openScale;
    // The wish picture's scale for a thing (1 for most).
    std::function<float(int)> thingScale;
};

class Wish_Bubble {
public:
    void Set_Up(tf::Sprite* bubble, tf::Sprite* wish, std::vector<int> order, Wish_Look look);
    bool isOpen() const;
    int asked() const { return asked_; }
    // The number of the thing wished now (0 before the first opening or past the order's end).
    int wanted() const;
    bool wants(const std::string& name) const;
    // Asks the next wish: "PanelIn.mp3", the bubble grows in 0.5 s with back-out easing, then `shown`.
    void Open(std::function<void()> shown = nullptr);
    // "PanelOut.mp3", the bubble shrinks to nothing in 0.5 s with back-in easing.
    void Close();

private:
    tf::Sprite* bubble_ = nullptr;
    tf::Sprite* wish_ = nullptr;
    std::vector<int> order_;
    Wish_Look look_{};
    int asked_ = 0;
};
