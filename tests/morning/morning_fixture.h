// A headless game with level 1 selected, and the moves a child makes in it:
// closing a story bubble, following the hand hints, dragging tools.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "platform/headless/headless_host.h"

namespace tf {
class Node;
class ProgressTimer;
} // namespace tf
class Hand_Indication;
class Thought_popup;

class Morning_Test : public ::testing::Test {
protected:
    Morning_Test();
    void TearDown() override;

    // The scene as the only one, or made and pushed over an empty one (so that it can pop).
    void Run(tf::Scene* scene);
    void Push_Over_Base(tf::Scene* (*factory)());

    tf::Node* Root() const;
    tf::Node* Picture(const std::string& picture) const;
    tf::ProgressTimer* Bar() const;
    static tf::Vec2 Centre(const tf::Node* node);

    // Runs frames until the condition holds; false after maxSeconds.
    bool Wait_Until(const std::function<bool()>& condition, double maxSeconds);
    // Waits for the hand to show and gives its fingertip.
    tf::Vec2 Wait_Hint(Hand_Indication* const& hand, double maxSeconds = 20);
    static bool Hand_Showing(const Hand_Indication* hand);
    // Waits until the story bubble can be closed, taps the dimmed background, waits for it to go.
    void Close_Story(Thought_popup* const& popup);

    // A child who only copies the hand until done() (false after maxSeconds): where it taps, the
    // child taps; where it glides, the child puts a finger down on its fingertip's start (every
    // other try of the same stroke on the thing the hand starts next to) and goes its way, keeps
    // the finger down and follows where the next hint leads, and lifts after copying the same
    // stroke three times to start over from the hand's next showing.
    bool Copy_The_Hand(Hand_Indication* const& hand, const std::function<bool()>& done, double maxSeconds);

    // Finger down at the first point, one move a frame through the others (each segment in `frames` frames).
    void Stroke(const std::vector<tf::Vec2>& points, int frames = 6);
    void Lift(tf::Vec2 point);

    std::size_t Effects(const std::string& file) { return host.audio().countEffects(file); }
    std::size_t Appreciations();
    bool Looping(const std::string& file);
    bool Popped(std::size_t stackBefore) const;

    // Level 1 played scene by scene, by the hints, from the moment each scene is shown;
    // the pushed scenes are played until they have popped.
    void Play_Wakeup();
    void Play_Hub_To_Washbasin();
    void Play_Washbasin();
    void Play_Hub_To_Bath();
    void Play_Bath();
    void Play_Towel();

    // Bath helpers.
    void Bath_Pour();
    // Waits for the rubbing hint and for the progress panel, which slides in meanwhile.
    void Wait_Rub_Ready();
    void Bath_Rub_All();
    void Bath_Rinse(const char* bubblePicture, const tf::Vec2* points, int count);
    // Picks the shower up and sprays over each point for a few frames, then puts it down.
    void Spray_Over(const tf::Vec2* points, int count);
    void Bath_Soap_All();

    tf::HeadlessHost host;
};
