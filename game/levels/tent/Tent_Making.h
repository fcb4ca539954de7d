// Level 8, the tent: the child picks a tent, unrolls its bag into a top
// view of the ground, stakes the four corners with two rods each (the guy
// line grows with them), drags four pegs onto the corners and hammers each
// in; back in the side view the tent is pumped up with four taps, a mat and
// a curtain are dragged in from a plate, a flag is chosen, and the level
// completes.
#pragma once

#include <array>

#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Thought_popup.h"
#include "game/levels/tent/Tent_Corners.h"

namespace tf {
class FiniteTimeAction;
class ParticleSystem;
} // namespace tf

class Tent_Making : public Scene_Frame, public Story_Owner {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Tent_Making"; }

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

    // The story's first text closes: the tent choice opens.
    void Story_Entrance() override { Open_Tent_Selection_Popup(); }

    void Open_Tent_Selection_Popup();
    void Open_Flag_Selection_Popup();
    void Close_Tent_Selection_Popup();
    void Close_Flag_Selection_Popup();

    void Tool_Entry_Exit();
    void Tool_Indication();
    void Tool_Done_Particle(tf::Vec2 position);

    void Click_Common_Action(tf::Sprite* tool, const std::string& textureName, tf::Vec2 point);
    void Tool_End();
    void Reset_Began();
    void Tap_Sound();
    void Tap_Indication();

    void Rod_Action();
    void Nail_Action();
    void Hammer_Action();
    void Plate_Object_Intersect();
    void View_Done();

    int step() const { return step_; }
    int chosenTent() const { return chosenTent_; }
    int chosenFlag() const { return chosenFlag_; }
    int pumpCount() const { return pumpCount_; }
    // Nodes a test or the bot reads; corner and option numbers start at 1.
    tf::Sprite* tent() const { return tent_; }
    tf::Sprite* inUse() const { return inUse_; }
    tf::Sprite* pump() const { return pump_; }
    tf::Sprite* rodTool(int i) const { return rodTools_[static_cast<std::size_t>(i - 1)]; }
    tf::Sprite* pegTool() const { return pegTool_; }
    tf::Sprite* hammerTool() const { return hammerTool_; }
    tf::Sprite* thumb() const { return thumb_; }
    tf::Sprite* mat() const { return mat_; }
    tf::Sprite* curtain() const { return curtain_; }
    tf::Sprite* finalFlag() const { return finalFlag_; }
    tf::Sprite* marker(int k) const { return corners_[static_cast<std::size_t>(k - 1)].marker; }
    tf::Sprite* line(int k) const { return corners_[static_cast<std::size_t>(k - 1)].line; }
    tf::Sprite* peg(int k) const { return corners_[static_cast<std::size_t>(k - 1)].peg; }
    tf::Sprite* secondRod(int k) const { return corners_[static_cast<std::size_t>(k - 1)].secondRod; }
    tf::Sprite* tentOption(int i) const { return tentPopup_.options[static_cast<std::size_t>(i - 1)]; }
    tf::Sprite* flagOption(int i) const { return flagPopup_.options[static_cast<std::size_t>(i - 1)]; }
    bool tentPopupOpen() const { return tentPopup_.isOpen(); }
    bool flagPopupOpen() const { return flagPopup_.isOpen(); }

private:
    struct Corner_Nodes {
        tf::Sprite* firstRod = nullptr;
        tf::Sprite* secondRod = nullptr;
        tf::Sprite* line = nullptr;
        tf::Sprite* peg = nullptr;
        tf::Sprite* hammer = nullptr;
        tf::Sprite* marker = nullptr;
    };
    // A choice popup: a parked layer holding the dimmer, the picture, three options and a close button.
    struct Choice_Popup {
        tf::Layer* layer = nullptr;
        tf::Sprite* black = nullptr;
        tf::Sprite* picture = nullptr;
        std::array<tf::Sprite*, 3> options{};
        tf::Sprite* close = nullptr;
        bool isOpen() const;
    };

    void Build_Sky();
    void Build_Corners();
    void Build_Tools();
    Choice_Popup Build_Choice_Popup(const char* picture, const char* optionFormat, float optionScale);
    void Open_Choice_Popup(const Choice_Popup& popup);
    void Close_Choice_Popup(const Choice_Popup& popup, std::function<void()> closed);
    // The popup's touch rules; pick takes option i (1..3).
    void Choice_Touch(const Choice_Popup& popup, std::function<void(int)> pick);
    // The popup's close after the delay (the tent's or the flag's).
    tf::FiniteTimeAction* Close_After(float delay, bool tentPopup);
    // The plate, once the piece is placed: the piece's reward, then the plate slides out to the right.
    tf::FiniteTimeAction* Plate_Leaves(tf::Sprite* placed);
    // Hints and corner markers away, and no hint pending.
    void Clear_Hints();
    bool Ignores_Touch() const;
    void Step_Touch();
    void Pump_Touch();
    void Plate_Touch();
    void Rod_Landing(int index, bool first);
    void Hammer_Strikes(int index);
    void Strike(int index);
    void Show_Tool_Again(tf::Sprite* tool, float delay);
    void Slide_Tool(tf::Sprite* tool, float dx, bool out, float delay);
    tf::Sprite* Tool_Source() const;
    tf::Sprite* Plate_Target() const;
    tf::Vec2 Scene_Point(const tf::Node* node, tf::Vec2 local) const;
    void Schedule_Indication(float delay);
    void Schedule_Entry_Exit(float delay);

    int step_ = 0;
    int chosenTent_ = 1;
    int chosenFlag_ = 1;
    bool firstRodPhase_ = true;
    int rodHeld_ = 1;
    int currentCorner_ = 1;
    int cornersDone_ = 0;
    int pumpCount_ = tent::kPumpStart;
    int strikeCount_ = 0;
    bool toolHeld_ = false;
    tf::Vec2 thumbPosition_;
    tf::Vec2 touchPoint_;

    // The sky, its clouds and the ground: hidden while the opaque top view covers them.
    tf::Node* groundView_ = nullptr;
    tf::Sprite* ground_ = nullptr;
    tf::Sprite* topView_ = nullptr;
    Choice_Popup tentPopup_;
    Choice_Popup flagPopup_;
    tf::Sprite* pump_ = nullptr;
    tf::Sprite* tent_ = nullptr;
    tf::Sprite* mat_ = nullptr;
    tf::Sprite* curtain_ = nullptr;
    std::array<Corner_Nodes, tent::kCornerCount> corners_{};
    std::array<tf::Sprite*, 2> rodTools_{};
    tf::Sprite* pegTool_ = nullptr;
    tf::Sprite* hammerTool_ = nullptr;
    tf::Sprite* plate_ = nullptr;
    tf::Sprite* thumb_ = nullptr;
    tf::Sprite* finalFlag_ = nullptr;
    Progress_Panel panel_;
    tf::Sprite* inUse_ = nullptr;
    tf::ParticleSystem* particle_ = nullptr;
};

extern Setting_Panel* TM_STN;
extern Hand_Indication* TM_Hand;
extern Thought_popup* TM_THINK;
