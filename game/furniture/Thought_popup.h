// The story overlay: the hero slides in from the lower left, a bubble with
// the level's next story text grows out of him, the screen dims, and a tap
// on the dimmed background sends him away and may start the scene's
// entrance (through the owning scene's own operation).
#pragma once

#include <string>

#include "engine/input/events.h"
#include "engine/nodes/scene.h"

namespace tf {
class Sprite;
class Label;
class SkeletonAnimation;
} // namespace tf

// What a scene that owns a story popup offers it: the entrance to call when
// the popup's closing text is the one that starts that scene.
class Story_Owner {
public:
    virtual ~Story_Owner() = default;
    virtual void Story_Entrance() = 0;
};

class Thought_popup : public tf::Layer {
public:
    static Thought_popup* create();
    bool init() override;
    ~Thought_popup() override;
    const char* className() const override { return "Thought_popup"; }

    void Open_Popup_Effect();
    void Store_String_No();
    void Only_Text_Change();
    void Char_Animation();
    void Close_Popup_Effect();
    void Enter_All_Slot_Maintain();

    virtual bool onTouchBegan(tf::Touch* touch, tf::Event* event);
    virtual void onTouchMoved(tf::Touch* touch, tf::Event* event) {}
    virtual void onTouchEnded(tf::Touch* touch, tf::Event* event) {}

    const std::string& currentText() const { return text_; }
    tf::Sprite* dimmer() const { return dimmer_; }
    tf::Sprite* bubble() const { return bubble_; }
    tf::Label* label() const { return label_; }
    tf::SkeletonAnimation* character() const { return character_; }

    void Bind_Global(Thought_popup** slot) { slot_ = slot; }

    // The story texts of a level (1..10, or -1 for the title screen) at counter value v; null for "none".
    static const char* Story_Text(int level, int v);
    // The counter entry of a level (11 for the title screen), or -1.
    static int Story_Entry(int level);

private:
    // Whether a popup closing with the level's counter at `counter` starts this scene's entrance.
    static bool Starts_Scene(int level, int counter, const char* sceneClass);
    void Hand_Over();

    tf::Sprite* dimmer_ = nullptr;
    tf::Sprite* guard_ = nullptr;
    tf::SkeletonAnimation* character_ = nullptr;
    tf::Sprite* bubble_ = nullptr;
    tf::Label* label_ = nullptr;
    std::string text_;
    int animationStep_ = 1;
    Thought_popup** slot_ = nullptr;
};
