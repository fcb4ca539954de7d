// The grown-up gate before anything leaves the game (the privacy page): a
// question a grown-up reads, "Type seven, two, nine, four", answered on a
// keypad of the ten digits.
//
// Guarantees:
// - It passes only when the four digits named in words are typed in order;
//   a young child who cannot read passes by chance once in ten thousand
//   answers at best. A wrong digit ends the answer: the entry clears, a new
//   question is drawn, and the keypad stays still for kWrongPause; the third
//   wrong answer closes the gate.
// - Passing closes it and then calls `passed`; closing it any other way (its
//   close button, the back key, three wrong answers) calls nothing.
// - It stores nothing and sends nothing: the question lives in the popup.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "game/furniture/Modal_Popup.h"

namespace tf {
class Label;
} // namespace tf

class Grown_Up_Gate : public Modal_Popup {
public:
    static constexpr int kDigits = 4;
    static constexpr int kTries = 3;
    static constexpr float kWrongPause = 1.5f;

    static Grown_Up_Gate* create();
    bool init() override;
    const char* className() const override { return "Grown_Up_Gate"; }

    void Open(std::function<void()> passed);

    // The digits asked for, and the question as written (for the grown-up, the bot's tests).
    const std::array<int, kDigits>& answer() const { return answer_; }
    const std::string& question() const;
    // The key of a digit 0 to 9.
    tf::Sprite* key(int digit) const { return keys_[digit]; }
    int typed() const { return typed_; }

private:
    void Board_Touched(tf::Vec2 onBoard) override;
    void New_Question();
    void Digit(int digit);

    tf::Label* question_ = nullptr;
    std::array<tf::Sprite*, 10> keys_{};
    std::array<tf::Label*, kDigits> slots_{};
    tf::Sprite* pause_ = nullptr;
    std::array<int, kDigits> answer_{};
    int typed_ = 0;
    int wrong_ = 0;
    std::function<void()> passed_;
};
