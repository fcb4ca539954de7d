// Dragging a thing from its place to a drop zone (the shop's trolley, the
// bag, the tent's and the tea's targets). The thing hides and its picture
// follows the finger in the in-hand sprite; released over the zone and
// accepted by the scene, it is the scene's to place; anywhere else, or not
// accepted, it goes back: the in-hand sprite moves onto the thing's place and
// hides while the thing shows again after the same time.
#pragma once

#include <string>

#include "engine/math/geometry.h"

namespace tf {
class Sprite;
}
class Hand_Indication;
class Setting_Panel;

// The put-back move shared by every dragged thing and tool.
void Put_Back(tf::Sprite* inHand, tf::Sprite* home, float seconds);

class Drag_To_Target {
public:
    void Set_Up(tf::Sprite* inHand, Hand_Indication* const* hand, Setting_Panel* const* stn, float returnSeconds = 0.2f,
                tf::Vec2 holdOffset = {});
    bool busy() const { return thing_ != nullptr; }
    tf::Sprite* thing() const { return thing_; }
    // Hints hidden, "Button_Press.mp3", HUD buttons hidden, the thing hidden, its picture in the hand.
    void Pick(tf::Sprite* thing, const std::string& picture, tf::Vec2 point);
    void Move(tf::Vec2 point);
    // The finger lifts: true when the in-hand sprite meets the zone and the drop is accepted
    // (the in-hand sprite is then hidden); otherwise the thing goes back, with the miss sound
    // when one is given. Either way the HUD buttons show again and nothing is held.
    bool Drop(const tf::Rect& zone, bool accepted, const char* missSound = nullptr);

private:
    tf::Sprite* inHand_ = nullptr;
    Hand_Indication* const* hand_ = nullptr;
    Setting_Panel* const* stn_ = nullptr;
    float returnSeconds_ = 0.2f;
    tf::Vec2 holdOffset_;
    tf::Sprite* thing_ = nullptr;
};
