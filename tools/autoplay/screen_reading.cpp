/*
 * Turns the visible scene into one Screen_View the bot can act on. Read_Screen walks the scene
 * once into a Scene_Index, and the readers share that index, each filling its own fields of the
 * view from picture and class names, visibility, scale and running actions. The progress string
 * comes last, because it is built partly from fields the other readers have set. Snap_To_Object
 * and Carries_Something build an index of their own for each call, and Level_Button queries the
 * scene directly.
 */
#include "tools/autoplay/screen_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/query/scene_query.h"
#include "engine/media/progress_timer.h"
#include "engine/nodes/node.h"
#include "tools/autoplay/scene_index.h"

namespace tf::autoplay {
namespace {

// What the player can see: the design area and a margin.
bool On_Screen(Vec2 p) { return p.x > -50 && p.x < 1186 && p.y > -50 && p.y < 690; }

Vec2 Centre(const Node* node)
{
    Rect box = query::worldBox(node);
    return {box.getMidX(), box.getMidY()};
}

// The world scale of a node (its x axis under every ancestor).
float World_Scale(const Node* node)
{
    // Points are given as fractions of the node's size, so these two are its left and right edge.
    // A node 80 wide whose edges lie 40 apart in the world has scale 0.5. A node without width
    // gives 0, which Read_Hints takes as not shown.
    const Vec2 a = query::worldPoint(node, {0, 0});
    const Vec2 b = query::worldPoint(node, {1, 0});
    const float width = node->getContentSize().width;
    return width > 0 ? std::hypot(b.x - a.x, b.y - a.y) / width : 0;
}

// How far a node has grown in: the smaller of its two scales, mirrored or not.
float Grown_Scale(const Node* node) { return std::min(std::fabs(node->getScaleX()), std::fabs(node->getScaleY())); }

// Shown, grown in and holding still: a button that can be pressed.
bool Pressable(const Node* node, float fullScale)
{
    return node && query::effectivelyVisible(node) && Grown_Scale(node) >= fullScale * 0.98f &&
           !query::runsAction(node);
}

// Looks at direct children and no deeper, unlike the index searches, which cover the whole
// subtree. The null for no match can go straight into Pressable, which answers false for it.
Node* Child_With_Picture(Node* parent, const std::string& picture)
{
    for (Node* child : parent->getChildren()) {
        if (query::pictureOf(child) == picture) return child;
    }
    return nullptr;
}

void Read_Story(const Scene_Index& index, Screen_View& view)
{
    for (Node* popup : index.byClass("Thought_popup")) {
        Node* dimmer = Child_With_Picture(popup, "Black_Screen.png");
        Node* bubble = index.firstByPicture("TP_Bubble_3.png", popup);
        Node* hero = index.firstByClass("SkeletonAnimation", popup);
        if (!dimmer || !bubble || !hero) continue;
        // While the dimmer still runs an action the popup is passed over, so storyTap stays empty
        // until a later reading.
        if (!query::effectivelyVisible(dimmer) || query::runsAction(dimmer) || !query::effectivelyVisible(hero))
            continue;
        const Rect dim = query::worldBox(dimmer);
        const Rect heroBox = query::worldBox(hero);
        const Rect bubbleBox = query::worldBox(bubble);
        // Tries a grid of points 80 apart from the upper right, row by row downwards: x runs from
        // 1090 to 50 and y from 600 to 40. The first one on the dimmer and outside both boxes is
        // taken; if none fits, the next popup is tried.
        for (float y = 600; y >= 40; y -= 80) {
            for (float x = 1090; x >= 40; x -= 80) {
                const Vec2 p(x, y);
                if (dim.containsPoint(p) && !heroBox.containsPoint(p) && !bubbleBox.containsPoint(p)) {
                    view.storyTap = p;
                    return;
                }
            }
        }
    }
}

void Read_Results(const Scene_Index& index, Screen_View& view)
{
    if (Node* board = index.firstByPicture("BT_LCPopup.png"); board && query::effectivelyVisible(board)) {
        const auto stars = index.byPicture("BT_LCPopup_Star2.png", board);
        // Without the check for an empty list, a board with no stars would count as complete,
        // since the loop below would find nothing to refuse. One star still growing keeps the
        // whole board unshown.
        bool shown = !stars.empty() && Grown_Scale(board) > 0.3f;
        for (Node* star : stars) shown = shown && Grown_Scale(star) >= 0.98f;
        view.completeShown = shown;
        Node* levels = Child_With_Picture(board, "BT_Level.png");
        // The board can be reported a few readings before its button: completeShown needs grown
        // stars, while the button must also be full size and at rest.
        if (shown && Pressable(levels, 1.0f)) view.completeLevelSelect = Centre(levels);
    }
    if (Node* board = index.firstByPicture("BT_GOPopup.png");
        board && query::effectivelyVisible(board) && Grown_Scale(board) > 0.3f) {
        view.gameOverShown = true;
        Node* replay = Child_With_Picture(board, "BT_REPLAY.png");
        if (Pressable(replay, 1.0f)) view.gameOverReplay = Centre(replay);
    }
}

// The settings popup closes with its close button, the exit popup with its No; the grown-up gate
// is closed, never answered (the bot has no business outside the game).
void Read_Popups(const Scene_Index& index, Screen_View& view)
{
    const char* const kBoards[][2] = {{"BT_Setting_Popup.png", "BT_CLOSE.png"},
                                      {"BT_EXIT_POPUP.png", "BT_NO.png"},
                                      {"Gate_Board.png", "BT_CLOSE.png"}};
    for (const auto& [boardPicture, closePicture] : kBoards) {
        Node* board = index.firstByPicture(boardPicture);
        if (!board || !query::effectivelyVisible(board) || Grown_Scale(board) < 0.3f || query::runsAction(board))
            continue;
        // The search stays under the board because two of the boards share the same close picture.
        // A board whose close button still moves does not end the loop, so a later board in the
        // table may answer.
        Node* close = index.firstByPicture(closePicture, board);
        if (close && query::effectivelyVisible(close) && !query::runsAction(close)) {
            view.popupClose = Centre(close);
            return;
        }
    }
}

// Hints come only from the scene's hand indications; a scene without one shows none.
void Read_Hints(const Scene_Index& index, Screen_View& view)
{
    for (Node* indication : index.byClass("Hand_Indication")) {
        for (Node* hand : index.byPicture("Hand_indication.png", indication)) {
            const Vec2 tip = query::worldPoint(hand, {0.5f, 1.0f});
            // The first hand that passes wins. The scale test drops a hand shrunk to almost
            // nothing, which may still count as visible.
            if (!view.handVisible && query::effectivelyVisible(hand) && World_Scale(hand) > 0.01f && On_Screen(tip)) {
                view.handVisible = true;
                view.fingertip = tip;
                view.handCentre = query::worldPoint(hand, {0.5f, 0.5f});
            }
        }
        for (Node* ring : index.byPicture("Round_Indication.png", indication)) {
            const Vec2 centre = Centre(ring);
            // Rings are read before arrows, so within one indication a ring beats an arrow. Across
            // indications, the first that has either keeps the target.
            if (!view.markedTarget && query::effectivelyVisible(ring) && On_Screen(centre)) view.markedTarget = centre;
        }
        for (Node* arrow : index.byPicture("Arrow_Indication.png", indication)) {
            const Vec2 tip = query::worldPoint(arrow, {0.5f, 1.0f});
            if (!view.markedTarget && query::effectivelyVisible(arrow) && On_Screen(tip)) view.markedTarget = tip;
        }
    }
}

// Which pictures show, outside the overlays, as one number: a thing put in its place, taken
// away or changed changes it, a thing only moved does not.
std::size_t Pictures_Showing(const Scene_Index& index)
{
    std::size_t print = 0;
    for (const Indexed_Node& n : index.nodes()) {
        if (n.overlay || n.picture->empty() || !query::effectivelyVisible(n.node)) continue;
        // The product is taken before the exclusive or, so the order of the pictures counts as
        // well as which ones they are. Overflow simply wraps, as the type is unsigned.
        print = print * 1000003u ^ std::hash<std::string>{}(*n.picture);
    }
    return print;
}

// The scene, the popups and marks showing, the pictures showing, the label texts and the bars'
// whole percentages.
std::string Progress_Print(Node* scene, const Scene_Index& index, const Screen_View& view)
{
    char head[128];
    // These flags are filled by Read_Story, Read_Results and Read_Hints, so all three must have
    // run before this.
    std::snprintf(head, sizeof head, "%p|%s|%d%d%d%d|%zx|", static_cast<void*>(scene), view.sceneClass.c_str(),
                  view.storyTap.has_value(), view.completeShown, view.gameOverShown, view.markedTarget.has_value(),
                  Pictures_Showing(index));
    std::string print = head;
    for (const Indexed_Node& n : index.nodes())
        if (n.text) print += *n.text + "|";
    for (Node* node : index.byClass("ProgressTimer")) {
        // The cast drops the fraction: 41.2 and 41.9 both print 41, so a bar moving within one
        // percent leaves the string as it was.
        print += std::to_string(static_cast<int>(static_cast<ProgressTimer*>(node)->getPercentage())) + ",";
    }
    return print;
}

// Pictures this large are backgrounds, not things to pick up.
constexpr float kLargestObject = 500;
// The starting distance to beat in Snap_To_Object; a picture exactly this far away is not taken.
constexpr float kReach = 60;
// How far inside a picture's edge a snapped point lands, so that it does not sit on the border.
constexpr float kInset = 4;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace

Vec2 Snap_To_Object(Node* scene, Vec2 point)
{
    float nearest = kReach;
    Vec2 best = point;
    // Overlays and hints are never what a hint points at.
    const Scene_Index index(scene);
    for (const Indexed_Node& n : index.nodes()) {
        Node* node = n.node;
        if (n.picture->empty() || !query::effectivelyVisible(node)) continue;
        const Rect box = query::worldBox(node);
        // The box test comes before the overlay test, but both must pass before a picture can take
        // the point.
        if (box.size.width > kLargestObject || box.size.height > kLargestObject || box.size.width < 1) continue;
        if (n.overlay) continue;
        if (box.containsPoint(point)) return point;
        // Capped at half the shorter side so the lower bound never passes the upper one: a box 6
        // wide gets an inset of 3 and both bounds meet in its middle.
        const float inset = std::fmin(kInset, std::fmin(box.size.width, box.size.height) / 2);
        const Vec2 inside(Clamp(point.x, box.getMinX() + inset, box.getMaxX() - inset),
                          Clamp(point.y, box.getMinY() + inset, box.getMaxY() - inset));
        // For a box from 100 to 200 on both axes, the point (230, 150) gives the inside spot (196,
        // 150), 34 away and so within reach. On a tie the picture drawn earlier stays.
        const float distance = std::hypot(inside.x - point.x, inside.y - point.y);
        if (distance < nearest) {
            nearest = distance;
            best = inside;
        }
    }
    return best;
}

bool Carries_Something(Node* scene, Vec2 finger)
{
    const Scene_Index index(scene);
    for (const Indexed_Node& n : index.nodes()) {
        Node* node = n.node;
        if (n.picture->empty() || !query::effectivelyVisible(node) || n.overlay) continue;
        // Measured at the anchor, not the box centre. An offset of (3, 2) is about 3.6 and counts
        // as held; (3, 3) is about 4.2 and does not.
        const Vec2 held = query::worldPoint(node, node->getAnchorPoint());
        if (std::hypot(held.x - finger.x, held.y - finger.y) < 4) return true;
    }
    return false;
}

Screen_View Read_Screen()
{
    Screen_View view;
    Scene* scene = query::visibleScene();
    // Set before the early return, so a running transition is reported even when no scene is
    // visible.
    view.inTransition = Director::getInstance()->getRunningTransition() != nullptr;
    if (!scene) return view;
    view.scene = scene;
    view.sceneClass = query::visibleSceneClass();

    const Scene_Index index(scene);
    Read_Story(index, view);
    Read_Results(index, view);
    Read_Popups(index, view);
    // Unlike the board buttons, this one may still be running an action; being visible and grown
    // to 0.55 is enough.
    if (Node* play = index.firstByPicture("MS_Play.png"); play && query::effectivelyVisible(play) &&
                                                             Grown_Scale(play) >= 0.55f) {
        view.play = Centre(play);
    }
    Read_Hints(index, view);
    view.progress = Progress_Print(scene, index, view);
    return view;
}

std::optional<Vec2> Level_Button(Node* scene, int level)
{
    // Level 3 looks for LS_New_Level_3.png. A level with no such picture, or a hidden one, gives
    // no point.
    Node* picture = query::firstByPicture(scene, "LS_New_Level_" + std::to_string(level) + ".png");
    if (!picture || !query::effectivelyVisible(picture)) return std::nullopt;
    return Centre(picture);
}

} // namespace tf::autoplay
