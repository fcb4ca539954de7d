// A headless game at one level, and what a child does in it: close the story
// bubble, wait for a hand hint, tap, stroke a tool along a path; and what a
// test reads afterwards: pictures on screen, the progress bar, the sounds
// played and looping, and (when the test ends) that no asset was missing.
// A level's test fixture derives from Level_Test and adds only its own moves.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "platform/headless/headless_host.h"

namespace tf {
class Node;
class ProgressTimer;
class Scene;
} // namespace tf
class Hand_Indication;
class Thought_popup;

class Level_Test : public ::testing::Test {
protected:
    // Opens a host at this level with seed 1.
    explicit Level_Test(int level);
    void TearDown() override;

    // A new host with this seed (the old one, if any, goes first) on a fresh install, as the
    // level-select screen leaves the game: Selected_Level is the level and every story starts from
    // its first text.
    void Open(uint64_t seed);
    void Close() { host.reset(); }

    // The scene as the only one, the level's first scene from the level table, or a scene made and
    // pushed over an empty one (so that it can pop).
    void Run(tf::Scene* scene);
    void Run_First_Scene();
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

    // One touch event and one frame each.
    void Press(tf::Vec2 point);
    void Move_To(tf::Vec2 point);
    void Lift(tf::Vec2 point);
    // Finger down at the first point, one move a frame through the others (each segment in `frames` frames).
    void Stroke(const std::vector<tf::Vec2>& points, int frames = 6);
    // With the finger down: moves over the point, a unit to and fro each frame, until done() holds
    // (at most maxFrames frames), as a child rubs a spot.
    void Rub_Over(tf::Vec2 point, const std::function<bool()>& done, int maxFrames = 20);

    // A child who only copies the hand until done() (false after maxSeconds): where it taps, the
    // child taps; where it glides, the child puts a finger down on its fingertip's start (every
    // other try of the same stroke on the thing the hand starts next to) and goes its way, keeps
    // the finger down and follows where the next hint leads, and lifts after copying the same
    // stroke three times to start over from the hand's next showing.
    bool Copy_The_Hand(Hand_Indication* const& hand, const std::function<bool()>& done, double maxSeconds);

    std::size_t Effects(const std::string& file) { return host->audio().countEffects(file); }
    // The appreciation voices played so far, all five together.
    std::size_t Appreciations();
    bool Looping(const std::string& file);
    // The scene stack is lower than it was and no transition runs.
    bool Popped(std::size_t stackBefore) const;

    const int level;
    std::unique_ptr<tf::HeadlessHost> host;
};
