// A child's wild input for robustness tests: taps and drags anywhere (a little past the screen's
// edges too), the corner buttons of the visible scene, and the back key, one frame at a time, from
// its own seeded dice. Interrupted_Bot lets the autoplay bot play while such a child grabs the
// screen now and then, from whatever moment the game is at (waits, transitions and popups
// included); after each burst a new bot carries on from there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/headless/headless_host.h"
#include "tests/support/child_dice.h"
#include "tests/support/headless_input.h"
#include "tools/autoplay/autoplay_bot.h"

namespace tf::autoplay {

// Where the visible scene's corner buttons stand.
std::vector<Vec2> Corner_Buttons();

class Wild_Child {
public:
    Wild_Child(HeadlessHost& host, uint64_t seed) : host_(host), dice_{seed} {}
    // One frame of input: a new touch, a move or a release of the one held, a corner button, the back key.
    void act();
    // Lifts the finger if it is down.
    void lift();
    Child_Dice& dice() { return dice_; }

private:
    static constexpr int kFinger = 0;
    HeadlessHost& host_;
    Child_Dice dice_;
    Vec2 finger_;
    bool down_ = false;
};

class Interrupted_Bot {
public:
    struct Bursts {
        // Bursts at most (any number when negative).
        int most = -1;
        // The chance, per thousand bot frames, that a burst starts.
        unsigned chancePerMille = 1;
        double shortest = 0.3, longest = 4;
    };

    Interrupted_Bot(HeadlessHost& host, std::vector<int> levels, uint64_t seed, Bursts bursts);
    // One frame of input, the bot's or the child's; the caller runs the frame.
    void act();
    bool finished() const { return bot_->finished(); }
    const Autoplay_Bot& bot() const { return *bot_; }
    int bursts() const { return bursts_; }

private:
    HeadlessHost& host_;
    Headless_Input input_;
    std::vector<int> levels_;
    Bursts plan_;
    Wild_Child child_;
    std::unique_ptr<Autoplay_Bot> bot_;
    int bursts_ = 0;
    long burstLeft_ = 0;
};

} // namespace tf::autoplay
