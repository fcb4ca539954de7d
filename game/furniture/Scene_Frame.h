// The frame every scene of the game is built on: the factory, the HUD trio,
// the touch rules, screen fit, the input lock, the progress panel, the
// in-use sprite of a dragged tool, the outfit slots, and the two ways a
// scene finishes. A scene derives from Scene_Frame and overrides what its
// own rules change; operations a scene does not need are simply not called.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/input/events.h"
#include "engine/nodes/scene.h"

namespace tf {
class Sprite;
class ProgressTimer;
class SkeletonAnimation;
} // namespace tf

class Setting_Panel;
class Hand_Indication;
class Thought_popup;

// The centre particle that finishes a scene: its delay and z-order (the garage's is 0 s at z 1).
struct Finish_Particle {
    float delay = 0.2f;
    int zOrder = 10;
};

class Scene_Frame : public tf::Layer {
public:
    // A new engine scene holding a new layer of type T, whose init() ran; a layer whose
    // creation fails is destroyed and not added.
    template <typename T>
    static tf::Scene* Create_Scene()
    {
        tf::Scene* scene = tf::Scene::create();
        if (T* layer = tf::createInitialized<T>()) scene->addChild(layer);
        return scene;
    }

    // The scene's three touch handlers (single touches; began always claims).
    virtual bool onTouchBegan(tf::Touch* touch, tf::Event* event) { return true; }
    virtual void onTouchMoved(tf::Touch* touch, tf::Event* event) {}
    virtual void onTouchEnded(tf::Touch* touch, tf::Event* event) {}

    // Switch all input on or off; off for a while.
    static void Touch_Enable();
    static void Touch_Disable();
    static void Touch_Duration(float seconds);

    // The four hide operations of a hand indication, in their fixed order.
    static void Hide_All_Hints(Hand_Indication* hand);

    // Outfit slots: every family hidden, then the named slots shown.
    static void Hide_Outfit_Slots(tf::SkeletonAnimation* character);
    static void Show_Slots(tf::SkeletonAnimation* character, std::initializer_list<const char*> slots);
    // One slot's alpha (1 shows it, 0 hides it); a slot the character lacks is left alone.
    static void Set_Slot_Alpha(tf::SkeletonAnimation* character, const std::string& slot, float alpha);
    // The default outfit: shoes 1, bottom 1, arms 1 and top 1.
    static void Show_Default_Outfit(tf::SkeletonAnimation* character);

    // Whether any of these nodes runs an action.
    static bool Any_Running(std::initializer_list<const tf::Node*> nodes);

    // The progress panel: "FCV_ProgressBack.png" at Item_Scale, named "CLOSE", hidden, with the
    // bar "FCV_ProgressUp.png" centred in it, filling along its own y axis from the bottom, at 0 percent.
    struct Progress_Panel {
        tf::Sprite* back = nullptr;
        tf::ProgressTimer* bar = nullptr;
    };
    // Slides the panel in (bar to 0, "OPEN") or out ("CLOSE"; the bar to 100 when fillOnClose).
    static void Progress_Entry_Exit(const Progress_Panel& panel, bool fillOnClose = false);

    // Shows the tool's picture in the hand at the point.
    static void Show_In_Use(tf::Sprite* inUse, const std::string& picture, tf::Vec2 point, tf::Vec2 anchor,
                            float scale);

protected:
    // Creates the overlays in the order thought popup (z 10, when think is given), hand, HUD panel,
    // adds them and stores them in the scene's globals.
    void Create_Hud_Trio(Thought_popup** think, Hand_Indication** hand, Setting_Panel** stn, int handZ = 3,
                         int stnZ = 3);
    // Single-touch listener on this layer calling the three handlers; it does not swallow.
    void Register_Touch();
    // The layer by (Max_ScaleX, Max_ScaleY), its HUD panel by the reciprocals.
    void Apply_Screen_Fit(Setting_Panel* stn);
    // A touch in this layer's space (view, to design, to node space).
    tf::Vec2 Touch_Point(tf::Touch* touch) const;

    Progress_Panel Create_Progress_Panel(tf::Vec2 position, int zOrder = 0);

    // The in-use sprite: empty, z 2, Item_Scale, anchor (0.5, 0), parked far away.
    tf::Sprite* Create_In_Use_Sprite(int zOrder = 2);

    // Finishing a level: HUD buttons and icon hidden, the centre particle, the level-complete popup,
    // and the marker of the level this scene class completes (the level table's row).
    void Finish_Level(Setting_Panel* stn, Finish_Particle particle = {});
    // Finishing a scene that hands over: icon hidden, the centre particle, then leave() after the delay.
    void Finish_And_Leave(Setting_Panel* stn, float delay, std::function<void()> leave);
};
