/*
 * Shows a popup that spells out random digits in words and runs a stored action once they have
 * been typed correctly on its keypad. Open() resets the state, draws a question and hands the
 * modal a closing callback. From then on each board touch is matched to a key and passed to
 * Digit(), which checks it at once against the next expected digit. A mistake brings a new
 * question and a short pause, too many dismiss the gate, and the last right digit leads to
 * Answer().
 */
#include "game/furniture/Grown_Up_Gate.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/media/label.h"
#include "engine/media/sprite.h"

using namespace tf;

namespace {

// Indexed by the digit itself, so the order must stay zero to nine.
const char* const kWords[10] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
// The keypad in two rows: 1 to 5 above, 6 to 9 and 0 below.
constexpr int kKeyOrder[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
constexpr float kKeyStep = 150;
constexpr float kKeyRows[2] = {300, 160};
constexpr float kSlotStep = 130;
constexpr float kSlotRow = 470;
const Vec2 kQuestionPlace{650, 610};
const Vec2 kClosePlace{1230, 750};
const Color4B kInk(90, 50, 20, 255);

void Play(const char* sound) { SimpleAudioEngine::getInstance()->playEffect(sound); }

} // namespace

Grown_Up_Gate* Grown_Up_Gate::create() { return createInitialized<Grown_Up_Gate>(); }

// Builds the children once; later openings only change their texts. Positions are in the board's
// own space, the same space in which touches are tested against the keys.
bool Grown_Up_Gate::init()
{
    if (!Init_Modal(Popup::Grown_Up_Gate, "Gate_Board.png", kClosePlace)) return false;
    question_ = Label::createWithTTF("", "arial.ttf", 54);
    question_->setTextColor(kInk);
    question_->setPosition(kQuestionPlace);
    board()->addChild(question_);

    for (int i = 0; i < kDigits; ++i) {
        Sprite* slot = Sprite::create("Gate_Slot.png");
        // Centres a row of four on x = 650: the first slot lands at 650 - 1.5 * 130 = 455 and the
        // last at 845. Another number of digits would need another offset than 1.5.
        slot->setPosition(650 + (static_cast<float>(i) - 1.5f) * kSlotStep, kSlotRow);
        board()->addChild(slot);
        slots_[i] = Label::createWithTTF("", "arial.ttf", 72);
        slots_[i]->setTextColor(kInk);
        slots_[i]->setPosition(slot->getContentSize().width / 2, slot->getContentSize().height / 2);
        slot->addChild(slots_[i]);
    }
    for (int n = 0; n < 10; ++n) {
        const int digit = kKeyOrder[n];
        Sprite* key = Sprite::create("Gate_Key.png");
        // n % 5 picks the column and n / 5 the row. n = 6, the key for 7, lands at x = 650 - 150 =
        // 500 in the lower row at 160.
        key->setPosition(650 + static_cast<float>(n % 5 - 2) * kKeyStep, kKeyRows[n / 5]);
        board()->addChild(key);
        Label* face = Label::createWithTTF(std::to_string(digit), "arial.ttf", 64);
        face->setPosition(key->getContentSize().width / 2, key->getContentSize().height / 2);
        key->addChild(face);
        // Stored by digit and not by place on the keypad, so the index in Board_Touched() is
        // already the digit typed.
        keys_[digit] = key;
    }
    // An empty sprite that draws nothing and serves as a timer: while an action runs on it, the
    // keypad ignores touches.
    pause_ = Sprite::create();
    addChild(pause_);
    return true;
}

const std::string& Grown_Up_Gate::question() const { return question_->getString(); }

void Grown_Up_Gate::Open(std::function<void()> passed)
{
    // A second call while the gate is up is ignored, and its action is discarded, so the first
    // caller's action stays in force.
    if (isOpen()) return;
    wrong_ = 0;
    passed_ = std::move(passed);
    // A pause left from an earlier opening would otherwise block the first touches of this one.
    pause_->stopAllActions();
    New_Question();
    Open_Modal([this](bool answered) {
        // The action is moved out and the member cleared before it runs, so an action that opens
        // the gate again does not have its new one wiped afterwards. It runs only on a right
        // answer, and an empty function is skipped.
        std::function<void()> leave = std::move(passed_);
        passed_ = nullptr;
        if (answered && leave) leave();
    });
}

// Replaces the digits and clears what was typed, but leaves wrong_ alone, so mistakes add up
// across questions until the next Open(). Digits beginning 3, 0 read "Grown-ups, type: three,
// zero" and so on.
void Grown_Up_Gate::New_Question()
{
    std::string text = "Grown-ups, type:";
    for (int i = 0; i < kDigits; ++i) {
        answer_[i] = randomInt(0, 9);
        text += std::string(i == 0 ? " " : ", ") + kWords[answer_[i]];
    }
    question_->setString(text);
    typed_ = 0;
    for (Label* slot : slots_) slot->setString("");
}

void Grown_Up_Gate::Board_Touched(Vec2 onBoard)
{
    if (pause_->getNumberOfRunningActions() > 0) return;
    for (int digit = 0; digit < 10; ++digit) {
        Sprite* key = keys_[digit];
        // A key still in its 0.16 second press animation is passed over, so a quick double tap
        // types its digit once.
        if (!key->getBoundingBox().containsPoint(onBoard) || key->getNumberOfRunningActions() > 0) continue;
        key->runAction(Sequence::create({ScaleTo::create(0.08f, 0.9f), ScaleTo::create(0.08f, 1.0f)}));
        Digit(digit);
        return;
    }
}

void Grown_Up_Gate::Digit(int digit)
{
    Play("Button_Press.mp3");
    if (digit != answer_[typed_]) {
        // Counts before comparing, so mistake number kTries itself closes the gate, with no new
        // question drawn.
        if (++wrong_ >= kTries) {
            Dismiss();
            return;
        }
        New_Question();
        pause_->runAction(DelayTime::create(kWrongPause));
        // The turns add up to zero (4 - 8 + 4), so the board ends the shake at the angle it had
        // before.
        board()->runAction(Sequence::create({RotateBy::create(0.08f, 4), RotateBy::create(0.16f, -8),
                                             RotateBy::create(0.08f, 4)}));
        return;
    }
    slots_[typed_]->setString(std::to_string(digit));
    // Wrong digits returned above, so reaching kDigits means that the whole row was typed
    // correctly.
    if (++typed_ == kDigits) Answer();
}
