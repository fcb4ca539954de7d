// The autoplay bot: plays the game as a child would, from what the screen
// shows. It waits through the loading screen, closes story popups by
// tapping the dimmed background, presses play and the level buttons, and
// follows the hand hints: it taps where the hand taps, takes what the hand
// starts on and drags it along the hand's path, and, while it holds a tool,
// goes on where new hints lead and rubs over the ground around the hint until
// the game moves on. A hint that comes back after a try that changed nothing is tried again
// a little differently (aiming at the hand's picture instead of its
// fingertip, or starting further along its path). It taps what a ring or an
// arrow marks, asks the scene's own aim (scene_aims.h) when hints and marks
// say nothing, replays a lost game, and leaves every finished level through the
// level-complete popup's level-select button. A settings or exit popup it finds
// open it closes. A level counts as completed
// when that popup's stars are shown.
//
// It gives up, with a message naming the level and the screen, when nothing
// new happens for stuckSeconds of game time: no screen (scene, popups, marks,
// label texts, bars) it has not seen in this scene, and no hint not seen
// before nor a new way to aim at one, of which at most a hundred count while
// the screen shows nothing new. A mark or a hint that comes and goes is no
// progress. It gives up too when a level is lost too often.
//
// Use: call Act() once per frame, before the frame runs; its touches reach
// the game in that frame. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tools/autoplay/gesture.h"
#include "tools/autoplay/hint_tracker.h"
#include "tools/autoplay/input_sink.h"
#include "tools/autoplay/screen_reading.h"

namespace tf::autoplay {

class Autoplay_Bot {
public:
    struct Options {
        // The levels to play, in order (every level by default).
        std::vector<int> levels{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        double stuckSeconds = 60;
        // Game-over popups accepted in one level before the bot gives up on it.
        int replaysPerLevel = 5;
    };

    explicit Autoplay_Bot(Options options);

    // One frame: reads the screen and gives at most one touch event.
    void Act(Input_Sink& input);
    // All levels played, or given up.
    bool finished() const { return finished_; }
    std::vector<int> levelsCompleted() const { return completed_; }
    // Why the bot gave up ("" while it has not).
    std::string failure() const { return failure_; }
    // What the bot is doing, for logs.
    std::string status() const;

private:
    enum class Mode { Idle, Playing, Holding };
    void Decide(const Screen_View& view, Input_Sink& input);
    void Hold(const Screen_View& view, Input_Sink& input);
    void Start(Gesture gesture, Mode after, int pauseFrames, Input_Sink& input);
    void Follow(const Hint_Shape& shape, Input_Sink& input);
    void Release_Finger(Input_Sink& input);
    void Keep_Scrub(const std::vector<Vec2>& stroke);
    void Note_Hint(const Hint_Shape& shape);
    void Fail(const std::string& why);
    void Watch(const Screen_View& view);
    int currentLevel() const;

    Options options_;
    std::size_t next_ = 0;
    bool inLevel_ = false;
    bool recorded_ = false;
    int replays_ = 0;
    std::vector<int> completed_;

    Mode mode_ = Mode::Idle;
    Gesture gesture_;
    Mode afterGesture_ = Mode::Idle;
    int pause_ = 0;
    int holdFrames_ = 0;
    int heldFrames_ = 0;
    Hint_Tracker tracker_;
    std::optional<Hint_Shape> pendingShape_;
    // The hint the held finger follows.
    std::optional<Hint_Shape> followed_;
    // Where the finger rubs while it holds a tool, a point a frame.
    std::vector<Vec2> scrub_;
    Vec2 finger_;
    int notCarrying_ = 0;
    // The hints seen in this scene, by start and end.
    std::vector<std::pair<Vec2, Vec2>> hintsSeen_;
    // Hints not seen before and tries aimed a new way since the last frame: steps forward.
    int fresh_ = 0;
    // Tries of each hint seen in this scene: how the bot aims at it, and the screen before the last try.
    struct Try {
        Vec2 start, end;
        int attempt;
        std::string progressBefore;
    };
    std::vector<Try> attempts_;
    // The try of this hint (counted on when the last one changed nothing).
    Try& Try_Of(const Hint_Shape& shape, const std::string& progress);
    Node* trackedScene_ = nullptr;

    // The screens seen in this scene: only one not seen before is a step forward, so a mark or a
    // hint that comes and goes, or a tool that goes back and forth, is no progress.
    std::unordered_set<std::string> screensSeen_;
    // New hints and tries since the last new screen: past a limit they are no progress either
    // (a hint that follows something swaying is new at every reading).
    int newOnSameScreen_ = 0;
    long sameFrames_ = 0;
    std::string sceneClass_;
    bool finished_ = false;
    std::string failure_;
};

} // namespace tf::autoplay
