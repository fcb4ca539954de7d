// A small popup that holds the screen until it is answered: a dimmer over
// the whole screen, a board that grows in, and a close button; the video
// confirmation and the grown-up gate are made of it.
//
// Guarantees:
// - It joins the popup model (game/furniture/Popup_Model.h) under its own
//   kind from the moment it starts to open until it has finished closing, so
//   PopupOpen holds for its scene meanwhile: the scene and the HUD panel's
//   corner buttons ignore touches, and the panel leaves the back key to it.
// - While it is in the model it claims and swallows every touch; a touch
//   acts only once the board has grown in and while nothing animates.
// - It always closes by its own close button and by the back key, and a
//   request to close while it opens or closes is ignored, never queued.
// - Closing ends, after the board has gone, in exactly one call of the
//   answer given to Open_Modal (true: the popup was answered, false: closed).
// Main thread only.
#pragma once

#include <functional>

#include "engine/input/events.h"
#include "engine/nodes/scene.h"
#include "game/furniture/Popup_Model.h"

namespace tf {
class Sprite;
} // namespace tf

class Modal_Popup : public tf::Layer {
public:
    ~Modal_Popup() override;

    bool isOpen() const { return Popup_Model::Shown(this, kind_); }
    // Whether the popup has grown in and nothing of it animates (its buttons act).
    bool isSettled() const;
    tf::Sprite* board() const { return board_; }
    tf::Sprite* dimmer() const { return dimmer_; }
    tf::Sprite* closeButton() const { return close_; }

    // Closes the popup without an answer (its close button and the back key do the same).
    void Dismiss();

protected:
    // The popup's kind, its board's picture, and where its close button stands on the board.
    bool Init_Modal(Popup kind, const char* boardPicture, tf::Vec2 closeOnBoard);
    // Opens the popup; `answer` hears how it ended.
    void Open_Modal(std::function<void(bool answered)> answer);
    // Closes the popup with an answer.
    void Answer();
    // A touch on the settled popup, in the board's space, that is not on the close button.
    virtual void Board_Touched(tf::Vec2 onBoard) = 0;

private:
    void Close(bool answered);
    bool onTouchBegan(tf::Touch* touch);

    Popup kind_ = Popup::Video_Confirm;
    tf::Sprite* dimmer_ = nullptr;
    tf::Sprite* board_ = nullptr;
    tf::Sprite* close_ = nullptr;
    bool closing_ = false;
    std::function<void(bool)> answer_;
};
