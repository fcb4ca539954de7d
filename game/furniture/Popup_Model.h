// What is open on the screen: every popup of every scene, from the moment it
// starts to open until it has finished closing, kept by the node it belongs
// to (a HUD panel or a thought popup).
//
// Guarantees:
// - PopupOpen and Introduction (game/app/Globals.h) are read from here for
//   the scene the player sees (the running scene, or the incoming one of a
//   transition): PopupOpen while any HUD popup of that scene is open,
//   Introduction while one of its story bubbles is. No popup sets or clears
//   them for the others, so one popup closing never unlocks another, and one
//   opening never locks a scene it does not belong to.
// - A covered scene keeps its popups: they count again, and their buttons
//   work, when the scene is uncovered; a scene that is gone takes its popups
//   with it, so nothing it left open can block the scene below.
// Main thread only.
#pragma once

namespace tf {
class Node;
class Scene;
} // namespace tf

enum class Popup { Setting, Exit, Level_Complete, Game_Over, Story, Video_Confirm, Grown_Up_Gate };

class Popup_Model {
public:
    static void Show(const tf::Node* owner, Popup popup);
    static void Hide(const tf::Node* owner, Popup popup);
    // The owner's destructor: its popups go with it.
    static void Forget(const tf::Node* owner);

    static bool Shown(const tf::Node* owner, Popup popup);
    // Whether any HUD popup (all but the story bubble: the panel's popups, the video
    // confirmation and the grown-up gate) of this owner is open.
    static bool Any_Hud_Popup(const tf::Node* owner);

    // The readings of PopupOpen and Introduction: open on the scene the player sees.
    static bool Hud_Popup_On_Visible_Scene();
    static bool Story_On_Visible_Scene();
    // Whether a modal popup (video confirmation, grown-up gate) is open on the scene the player
    // sees: it has the back key to itself.
    static bool Modal_On_Visible_Scene();
};
