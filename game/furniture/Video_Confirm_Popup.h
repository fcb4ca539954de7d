// The question before a rewarded video, in the family-safe advertisement
// policy: a small board showing what the video unlocks (a picture and a
// short caption), a watch button and a close button.
//
// Guarantees: the watch button acts only while a video is ready to play and
// the policy allows one (it is greyed otherwise, and asked again every
// kReadyCheckSeconds while the popup is open); pressing it closes the popup
// and then calls `watch`, closing it any other way calls `cancel`; it asks
// the host for nothing itself (the scene asks for the video in `watch`).
#pragma once

#include <functional>
#include <string>

#include "game/furniture/Modal_Popup.h"

namespace tf {
class Label;
} // namespace tf

class Video_Confirm_Popup : public Modal_Popup {
public:
    static constexpr float kReadyCheckSeconds = 0.5f;

    static Video_Confirm_Popup* create();
    bool init() override;
    const char* className() const override { return "Video_Confirm_Popup"; }

    // Shows what the video unlocks: a picture (drawn at `scale` on the board) and a caption.
    void Open(const std::string& picture, float scale, const std::string& caption, std::function<void()> watch,
              std::function<void()> cancel);

    bool watchReady() const { return ready_; }
    tf::Sprite* watchButton() const { return watch_; }
    tf::Sprite* unlockPicture() const { return picture_; }
    tf::Label* caption() const { return caption_; }

private:
    void Board_Touched(tf::Vec2 onBoard) override;
    void Check_Ready();

    tf::Sprite* picture_ = nullptr;
    tf::Label* caption_ = nullptr;
    tf::Sprite* watch_ = nullptr;
    bool ready_ = false;
};
