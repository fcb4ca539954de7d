// The tutorial overlay: a pointing hand that glides, taps or swings, a
// pulsing ring and a bouncing arrow. Each operation first stops what its
// sprite was doing, so a new hint replaces the previous one of that sprite;
// hints of different sprites run together. Repeat counts of -1 loop forever.
#pragma once

#include "engine/nodes/scene.h"

namespace tf {
class Sprite;
}

class Hand_Indication : public tf::Layer {
public:
    static Hand_Indication* create();
    bool init() override;
    ~Hand_Indication() override;
    const char* className() const override { return "Hand_Indication"; }

    void OneWayMove(tf::Vec2 from, tf::Vec2 to, int rotation, float delay, float scale, int repeats);
    void FourMove(tf::Vec2 p1, tf::Vec2 p2, tf::Vec2 p3, tf::Vec2 p4, int rotation, float delay, float scale,
                  int repeats);
    void TowWayMove(tf::Vec2 a, tf::Vec2 b, int rotation, float delay, float scale, int repeats);
    void TapEffect(tf::Vec2 point, float delay, float scale, int repeats, int rotation);
    void Round1Indi1(tf::Vec2 point, float delay, float scale, int repeats);
    void Arrow1Indi(tf::Vec2 point, float delay, float scale, float rotation, int repeats, bool slide);
    void HideHand();
    void HideRound1();
    void HideRound2();
    void HideArrow1();

    // Where the hand's fingertip (the middle of its picture's top edge) lies from the point the hand
    // is placed at, for a hint of this rotation and scale: where a child copying the hand puts a finger.
    tf::Vec2 Fingertip_Offset(int rotation, float scale) const;

    tf::Sprite* hand() const { return hand_; }
    tf::Sprite* ring1() const { return ring1_; }
    tf::Sprite* ring2() const { return ring2_; }
    tf::Sprite* arrow() const { return arrow_; }

    // The global that names this overlay; cleared when the overlay goes.
    void Bind_Global(Hand_Indication** slot) { slot_ = slot; }

private:
    void Start_Hand(int rotation, float scale);
    tf::Sprite* hand_ = nullptr;
    tf::Sprite* ring1_ = nullptr;
    tf::Sprite* ring2_ = nullptr;
    tf::Sprite* arrow_ = nullptr;
    Hand_Indication** slot_ = nullptr;
};
