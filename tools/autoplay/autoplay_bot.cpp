#include "tools/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/autoplay/scene_aims.h"

namespace tf::autoplay {
namespace {

// Pauses after a press, in frames, so the game can answer before the bot looks again.
constexpr int kAfterButton = 90;
constexpr int kAfterStoryTap = 30;
constexpr int kAfterHintTap = 45;
// Frames a held finger may carry nothing before it is lifted.
constexpr int kEmptyHand = 30;
// Rubbing while a tool is held: along the end of the stroke first, then row by row over the
// ground around it, this far on each side, rows this far apart, this far a frame.
constexpr std::size_t kScrubPoints = 30;
constexpr float kScrubReach = 150;
constexpr float kScrubRow = 25;
constexpr float kScrubSpeed = 12;
// The most a finger stays down holding a tool.
constexpr int kLongestHold = 30 * 60;
// A next hint that starts this close to the finger continues the same stroke.
constexpr float kSameStroke = 150;
// The most new hints and new tries that count as progress while the screen shows nothing new,
// and the tries of one hint that count (two rounds of every way to aim).
constexpr int kNewOnOneScreen = 100;
constexpr int kFreshTries = 12;
// The finger rubs in a small circle on a spot that a tap hint or a ring marks.
constexpr float kRubRadius = 12;

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::vector<Vec2> Glide(Vec2 from, Vec2 to, int frames)
{
    std::vector<Vec2> points;
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / frames;
        points.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    return points;
}

std::vector<Vec2> Circle_Around(Vec2 centre, float radius, int frames)
{
    std::vector<Vec2> points;
    for (int i = 0; i < frames; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 20.0f;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

// Where to aim at the n-th try of the same hint: where the fingertip went, then where the hand's
// picture went, then halfway between; from the next round on, a drag starts a quarter of the way
// along the path.
std::vector<Vec2> Aimed(const Hint_Shape& shape, int attempt)
{
    const int aim = attempt % 3;
    std::vector<Vec2> aimed;
    for (std::size_t i = 0; i < shape.points.size(); ++i) {
        const Vec2 tip = shape.points[i];
        const Vec2 centre = i < shape.centres.size() ? shape.centres[i] : tip;
        aimed.push_back(aim == 0 ? tip : aim == 1 ? centre : Vec2((tip.x + centre.x) / 2, (tip.y + centre.y) / 2));
    }
    if ((attempt / 3) % 2 == 1 && aimed.size() > 4) aimed.erase(aimed.begin(), aimed.begin() + aimed.size() / 4);
    return aimed;
}

// Two readings of a hint this close are the same hint (its target may sway a little).
constexpr float kSameHint = 40;

bool Same_Hint(const Hint_Shape& a, Vec2 start, Vec2 end)
{
    return Distance(a.start(), start) < kSameHint && Distance(a.end(), end) < kSameHint;
}

} // namespace

Autoplay_Bot::Autoplay_Bot(Options options) : options_(std::move(options)) {}

int Autoplay_Bot::currentLevel() const { return next_ < options_.levels.size() ? options_.levels[next_] : 0; }

std::string Autoplay_Bot::status() const
{
    static const char* const kModes[] = {"idle", "playing", "holding"};
    char text[160];
    std::snprintf(text, sizeof text, "level %d on %s, %s, %zu completed", currentLevel(), sceneClass_.c_str(),
                  kModes[static_cast<int>(mode_)], completed_.size());
    return text;
}

void Autoplay_Bot::Fail(const std::string& why)
{
    failure_ = why;
    finished_ = true;
}

void Autoplay_Bot::Act(Input_Sink& input)
{
    if (finished_) return;
    const Screen_View view = Read_Screen();
    sceneClass_ = view.sceneClass;
    if (view.scene != trackedScene_) {
        tracker_.Reset();
        pendingShape_.reset();
        attempts_.clear();
        hintsSeen_.clear();
        screensSeen_.clear();
        trackedScene_ = view.scene;
    }
    tracker_.Observe(view.handVisible, view.fingertip, view.handCentre);
    if (tracker_.shape()) Note_Hint(*tracker_.shape());
    Watch(view);
    if (finished_) {
        Release_Finger(input);
        return;
    }

    if (mode_ == Mode::Playing) {
        gesture_.Play_Frame(input);
        finger_ = gesture_.lastPoint();
        if (gesture_.done()) {
            mode_ = afterGesture_;
            holdFrames_ = 0;
        }
        return;
    }
    if (mode_ == Mode::Holding) {
        Hold(view, input);
        return;
    }
    if (pause_ > 0) {
        --pause_;
        return;
    }
    Decide(view, input);
}

void Autoplay_Bot::Watch(const Screen_View& view)
{
    const bool newScreen = screensSeen_.insert(view.progress).second;
    if (newScreen) newOnSameScreen_ = 0;
    const bool newTry = fresh_ > 0 && (newOnSameScreen_ += fresh_) <= kNewOnOneScreen;
    fresh_ = 0;
    if (newScreen || newTry) {
        sameFrames_ = 0;
        return;
    }
    if (++sameFrames_ < options_.stuckSeconds * 60) return;
    char text[240];
    std::snprintf(text, sizeof text,
                  "autoplay gave up: level %d made no progress on %s for %.0f s of game time (no change of scene, "
                  "step or hint)",
                  currentLevel(), view.sceneClass.c_str(), options_.stuckSeconds);
    Fail(text);
}

void Autoplay_Bot::Start(Gesture gesture, Mode after, int pauseFrames, Input_Sink& input)
{
    gesture_ = std::move(gesture);
    afterGesture_ = after;
    pause_ = pauseFrames;
    holdFrames_ = 0;
    mode_ = Mode::Playing;
    notCarrying_ = 0;
    heldFrames_ = 0;
    followed_.reset();
    gesture_.Play_Frame(input);
    finger_ = gesture_.lastPoint();
    if (gesture_.done()) mode_ = after;
}

void Autoplay_Bot::Release_Finger(Input_Sink& input)
{
    gesture_.Release(input);
    mode_ = Mode::Idle;
    heldFrames_ = 0;
}

void Autoplay_Bot::Decide(const Screen_View& view, Input_Sink& input)
{
    if (!view.scene || view.inTransition) return;

    // A level entered some other way (started directly) is played the same.
    if (!inLevel_ && view.sceneClass != "Loading_Screen" && view.sceneClass != "MainScreen" &&
        view.sceneClass != "LevelScreen") {
        inLevel_ = true;
        recorded_ = false;
        replays_ = 0;
    }
    if (view.completeShown && inLevel_ && !recorded_) {
        completed_.push_back(currentLevel());
        recorded_ = true;
    }
    if (view.completeLevelSelect) return Start(Gesture::Tap(*view.completeLevelSelect), Mode::Idle, kAfterButton, input);
    if (view.gameOverReplay) {
        if (++replays_ > options_.replaysPerLevel) {
            return Fail("autoplay gave up: level " + std::to_string(currentLevel()) + " was lost " +
                        std::to_string(options_.replaysPerLevel) + " times");
        }
        return Start(Gesture::Tap(*view.gameOverReplay), Mode::Idle, kAfterButton, input);
    }
    if (view.completeShown || view.gameOverShown) return;
    if (view.popupClose) return Start(Gesture::Tap(*view.popupClose), Mode::Idle, kAfterButton, input);
    if (view.storyTap) return Start(Gesture::Tap(*view.storyTap), Mode::Idle, kAfterStoryTap, input);

    if (view.sceneClass == "Loading_Screen") return;
    if (view.sceneClass == "MainScreen") {
        if (view.play) Start(Gesture::Tap(*view.play), Mode::Idle, kAfterButton, input);
        return;
    }
    if (view.sceneClass == "LevelScreen") {
        if (inLevel_ && recorded_) ++next_;
        inLevel_ = false;
        if (next_ >= options_.levels.size()) {
            finished_ = true;
            return;
        }
        const auto button = Level_Button(view.scene, currentLevel());
        if (!button) return;
        inLevel_ = true;
        recorded_ = false;
        replays_ = 0;
        return Start(Gesture::Tap(*button), Mode::Idle, kAfterButton, input);
    }

    // In a level: the hand first, then what a ring or an arrow marks, then the scene's own aim.
    std::optional<Hint_Shape> shape = pendingShape_ ? pendingShape_ : tracker_.shape();
    if (shape) {
        pendingShape_.reset();
        tracker_.Reset();
        // The same hint again after a try that changed nothing: aim a little differently.
        Try& tried = Try_Of(*shape, view.progress);
        const int attempt = tried.attempt;
        tried.progressBefore = view.progress;
        const std::vector<Vec2> aimed = Aimed(*shape, attempt);
        if (shape->isTap) return Start(Gesture::Tap(aimed.back()), Mode::Idle, kAfterHintTap, input);
        // Take what the hand starts on, then go its way.
        const Vec2 grip = Snap_To_Object(view.scene, aimed.front());
        std::vector<Vec2> points{grip};
        for (Vec2 p : Glide(grip, aimed.front(), 5)) points.push_back(p);
        points.insert(points.end(), aimed.begin(), aimed.end());
        Keep_Scrub(points);
        Start(Gesture::Path(points, true), Mode::Holding, 0, input);
        followed_ = *shape;
        return;
    }
    if (view.handVisible || tracker_.handSeen()) return;
    // A scene's aim knows more than an arrow over a tool, which only says what to take.
    if (const Scene_Aim aim = Aim_Of(view.sceneClass)) {
        if (std::optional<Gesture> gesture = aim(view.scene)) return Start(std::move(*gesture), Mode::Idle, 0, input);
    }
    if (view.markedTarget) return Start(Gesture::Tap(*view.markedTarget), Mode::Idle, kAfterHintTap, input);
}

void Autoplay_Bot::Note_Hint(const Hint_Shape& shape)
{
    for (const auto& [start, end] : hintsSeen_) {
        if (Same_Hint(shape, start, end)) return;
    }
    hintsSeen_.emplace_back(shape.start(), shape.end());
    ++fresh_;
}

Autoplay_Bot::Try& Autoplay_Bot::Try_Of(const Hint_Shape& shape, const std::string& progress)
{
    for (Try& tried : attempts_) {
        if (!Same_Hint(shape, tried.start, tried.end)) continue;
        if (tried.progressBefore == progress && ++tried.attempt < kFreshTries) ++fresh_;
        return tried;
    }
    attempts_.push_back(Try{shape.start(), shape.end(), 0, progress});
    return attempts_.back();
}

void Autoplay_Bot::Keep_Scrub(const std::vector<Vec2>& stroke)
{
    const std::size_t from = stroke.size() > kScrubPoints ? stroke.size() - kScrubPoints : 0;
    const std::vector<Vec2> tail(stroke.begin() + static_cast<long>(from), stroke.end());
    scrub_.clear();
    for (int pass = 0; pass < 2; ++pass) {
        scrub_.insert(scrub_.end(), tail.rbegin(), tail.rend());
        scrub_.insert(scrub_.end(), tail.begin(), tail.end());
    }
    float minX = tail.front().x, maxX = minX, minY = tail.front().y, maxY = minY;
    for (Vec2 p : tail) {
        minX = std::fmin(minX, p.x), maxX = std::fmax(maxX, p.x);
        minY = std::fmin(minY, p.y), maxY = std::fmax(maxY, p.y);
    }
    minX = std::fmax(minX - kScrubReach, 0.0f), maxX = std::fmin(maxX + kScrubReach, 1136.0f);
    minY = std::fmax(minY - kScrubReach, 0.0f), maxY = std::fmin(maxY + kScrubReach, 640.0f);
    Vec2 at = tail.back();
    bool rightwards = true;
    for (float y = maxY; y >= minY; y -= kScrubRow) {
        const Vec2 rowStart(rightwards ? minX : maxX, y), rowEnd(rightwards ? maxX : minX, y);
        for (const Vec2& target : {rowStart, rowEnd}) {
            const int frames = std::max(1, static_cast<int>(Distance(at, target) / kScrubSpeed));
            for (Vec2 p : Glide(at, target, frames)) scrub_.push_back(p);
            at = target;
        }
        rightwards = !rightwards;
    }
}

void Autoplay_Bot::Follow(const Hint_Shape& shape, Input_Sink& input)
{
    followed_ = shape;
    const Vec2 here = gesture_.lastPoint();
    std::vector<Vec2> points = Glide(here, shape.start(), 8);
    if (shape.isTap) {
        for (Vec2 p : Circle_Around(shape.start(), kRubRadius, 60)) points.push_back(p);
    } else {
        points.insert(points.end(), shape.points.begin(), shape.points.end());
    }
    Keep_Scrub(points);
    gesture_.Continue_With(points);
    afterGesture_ = Mode::Holding;
    mode_ = Mode::Playing;
    gesture_.Play_Frame(input);
    finger_ = gesture_.lastPoint();
}

void Autoplay_Bot::Hold(const Screen_View& view, Input_Sink& input)
{
    ++holdFrames_;
    ++heldFrames_;
    if (heldFrames_ > kLongestHold) return Release_Finger(input);

    const bool carrying = Carries_Something(view.scene, finger_);
    if (carrying) notCarrying_ = 0;
    else ++notCarrying_;
    if (tracker_.shape()) {
        const Hint_Shape shape = *tracker_.shape();
        tracker_.Reset();
        // With a tool in hand, the hint being followed only says to go on; another one near the
        // finger says where to take the tool or rub next; anything else wants a new touch.
        const bool same = followed_ && Same_Hint(shape, followed_->start(), followed_->end());
        if (!carrying || !same) {
            if (carrying && (shape.isTap || Distance(shape.start(), finger_) < kSameStroke)) return Follow(shape, input);
            pendingShape_ = shape;
            Release_Finger(input);
            return;
        }
    }
    if (carrying && view.markedTarget && !view.handVisible &&
        !(followed_ && followed_->isTap && Distance(followed_->start(), *view.markedTarget) < kSameHint)) {
        return Follow(Hint_Shape{true, {*view.markedTarget}, {}}, input);
    }
    // The tool was put down (or never taken): lift the finger. An empty hand rubs nothing and
    // stays where the hint ended, so a thing the scene shows a little off the finger is let go
    // where the hand let go of it.
    if (notCarrying_ > kEmptyHand) {
        Release_Finger(input);
        return;
    }
    if (!carrying) return;
    // Rub along the end of the stroke, then over the ground around it, and back.
    if (scrub_.empty()) return;
    const int span = static_cast<int>(scrub_.size());
    const int phase = holdFrames_ % (2 * span);
    finger_ = scrub_[phase < span ? phase : 2 * span - 1 - phase];
    input.Touch_Move(finger_);
}

} // namespace tf::autoplay
