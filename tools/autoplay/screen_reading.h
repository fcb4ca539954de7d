// What the bot reads off the visible scene, through scene queries only:
// story popups, result boards, settings and exit popups, the title's play button,
// the level buttons, the hand, rings and arrows (only those of the scene's hand
// indications), and a fingerprint of the screen's progress.
#pragma once

#include <optional>
#include <string>

#include "engine/math/geometry.h"

namespace tf {
class Node;
}

namespace tf::autoplay {

struct Screen_View {
    Node* scene = nullptr;
    std::string sceneClass;
    bool inTransition = false;

    // A story popup waiting for a tap, and a point on its dimmed background clear of hero and bubble.
    std::optional<Vec2> storyTap;
    // The level-complete board with its stars shown, and its level-select button once it can be pressed.
    bool completeShown = false;
    std::optional<Vec2> completeLevelSelect;
    // The game-over board, and its replay button once it can be pressed.
    bool gameOverShown = false;
    std::optional<Vec2> gameOverReplay;
    // A settings or exit popup open and holding still: its close button or its No.
    std::optional<Vec2> popupClose;
    // The title's play button once it has grown in.
    std::optional<Vec2> play;

    // The hand hint.
    bool handVisible = false;
    Vec2 fingertip;
    Vec2 handCentre;
    // A ring's centre or an arrow's tip, when one shows.
    std::optional<Vec2> markedTarget;

    // Changes whenever the scene, a step, a mark, the pictures showing, a counter or a bar changes.
    std::string progress;
};

Screen_View Read_Screen();

// Where a finger would touch to take what the point shows: the point itself when it lies on a
// visible picture (not a background, an overlay or a hint), else the nearest spot of the nearest
// such picture within reach, else the point.
Vec2 Snap_To_Object(Node* scene, Vec2 point);

// Whether the finger carries something: a shown picture held at the finger (what a scene shows
// in the hand while a tool is dragged).
bool Carries_Something(Node* scene, Vec2 finger);

// The centre of level n's button on the level-select screen.
std::optional<Vec2> Level_Button(Node* scene, int level);

} // namespace tf::autoplay
