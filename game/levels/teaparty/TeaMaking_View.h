// Level 9, first scene: the camp fire. The child digs a fire pit, rings it
// with eight stones, fills it with five sticks and three big logs, sets the
// kettle over it, strikes a match on the striker and lights the fire. Each
// stone, stick and log fits only its own place. Then the tea is brewed in the
// kettle: milk, tea leaves, sugar, ginger from its jar, and the lid.
#pragma once

#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Thought_popup.h"
#include "game/kit/Tool_Cycle.h"

namespace tf {
class FiniteTimeAction;
class ParticleSystem;
}

extern Setting_Panel* TMKV_STN;
extern Hand_Indication* TMKV_Hand;
extern Thought_popup* TMKV_THINK;

class TeaMaking_View : public Scene_Frame, public Story_Owner {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "TeaMaking_View"; }

    // The story popup starts the scene when its first text closes.
    void Story_Entrance() override { Enter_Effect(); }
    void Enter_Effect();
    void Tool_Entry_Exit() { cycle_.Tool_Entry_Exit(); }
    void Tool_Indication() { cycle_.Tool_Indication(); }

    int step() const { return cycle_.step(); }

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

    // The dig stops here: the tool is never dragged higher.
    static constexpr float kDigTopY = 425;
    // A stone or a stick rides this far above the finger.
    static constexpr float kCarryLift = 30;

    // A thing taken from a pile to its own place: the loose one and the placed one (and the log's
    // companion sprite, which shows with it).
    struct Place_Item {
        tf::Sprite* loose = nullptr;
        tf::Sprite* placed = nullptr;
        tf::Sprite* companion = nullptr;
    };
    // The pile the step takes from (stones, sticks, logs), or null at any other step.
    const std::vector<Place_Item>* pileOfStep() const;
    // Whether the step's things ride above the finger.
    static bool Carried_Lifted(int step) { return step == 1 || step == 2; }

private:

    void Build_Ground();
    void Build_Tools();
    void Build_Steps();
    // A pick-up from a pile (stones, sticks, log thumbnails) in its step.
    bool Pick_From(std::vector<Place_Item>& items, const char* picture);
    // One drag move over the item's own place; the item goes there on overlap.
    Tool_Move Place_Action(std::vector<Place_Item>& items, bool logs);
    // A rubbing move: the dig over the pit, the strike over the striker.
    Tool_Move DigSoil_Action();
    Tool_Move Stick_Action();
    Tool_Move Wood_Fire_Action();
    void Match_Entrance();
    void Build_Brewing();
    void Add_Brewing_Steps(std::vector<Tool_Step>& steps, std::vector<Step_Entry>& entries);
    // A pour or a spoonful: the held sprite's own show, then the reward, the return and the next step.
    void Brew_Drop(tf::FiniteTimeAction* show, float seconds, tf::Sprite* home, tf::Sprite* load);
    tf::FiniteTimeAction* Milk_Pour();
    // The ginger jar's lid and spoon jump out of the jar at a tap.
    bool Jar_Tap(tf::Sprite* item, tf::Vec2 to, float height);
    void View_Done();
    void Blink(tf::Sprite* sprite);
    void Stop_Blinking(tf::Sprite* sprite);

    tf::Sprite* ground_ = nullptr;
    tf::Sprite* pit_ = nullptr;
    std::vector<Place_Item> stones_;
    std::vector<Place_Item> sticks_;
    std::vector<Place_Item> logs_;
    tf::Sprite* kettle_ = nullptr;
    tf::Sprite* kettleLid_ = nullptr;
    tf::Sprite* digTool_ = nullptr;
    tf::Sprite* kettleThumb_ = nullptr;
    tf::Sprite* matchbox_ = nullptr;
    tf::Sprite* matchstick_ = nullptr;
    tf::Sprite* striker_ = nullptr;
    tf::Sprite* fireSpot_ = nullptr;
    tf::ParticleSystem* fire_ = nullptr;
    tf::ParticleSystem* digDust_ = nullptr;
    Progress_Panel progress_;
    tf::Sprite* inUse_ = nullptr;

    tf::Sprite* milkThumb_ = nullptr;
    tf::Sprite* milkStream_ = nullptr;
    tf::Sprite* teaBowl_ = nullptr;
    tf::Sprite* teaSpoon_ = nullptr;
    tf::Sprite* teaBag_ = nullptr;
    tf::Sprite* sugarSpoon_ = nullptr;
    tf::Sprite* gingerBack_ = nullptr;
    tf::Sprite* gingerFront_ = nullptr;
    tf::Sprite* gingerLid_ = nullptr;
    tf::Sprite* gingerSpoon_ = nullptr;
    tf::Sprite* lidThumb_ = nullptr;
    // The spoon loads, children of the in-use sprite: tea, sugar, ginger.
    tf::Sprite* teaLoad_ = nullptr;
    tf::Sprite* sugarLoad_ = nullptr;
    tf::Sprite* gingerLoad_ = nullptr;

    Tool_Cycle cycle_;
    // The pile item in hand, and the tool the cycle returns it to.
    int itemIndex_ = 0;
    int itemsPlaced_ = 0;
    Tool pileTool_;
    bool fireSound_ = false;
    unsigned fireSoundId_ = 0;
    tf::Vec2 touchPoint_;
};
