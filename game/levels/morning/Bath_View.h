// Level 1, the bath (pushed by the hub, pops back to it). Five steps: pour
// shampoo on the boy's head, rub it into 40 bubbles, rinse them with the
// shower, soap his body into 36 bubbles, and rinse those.
#pragma once

#include <initializer_list>

#include <string>
#include <vector>

#include "game/furniture/Scene_Frame.h"
#include "game/kit/Tool_Cycle.h"

namespace tf {
class ParticleSystem;
}

extern Setting_Panel* BTV_STN;
extern Hand_Indication* BTV_Hand;

class Bath_View : public Scene_Frame {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Bath_View"; }

    void Enter_Effect();
    void Tool_Entry_Exit() { cycle_.Tool_Entry_Exit(); }
    // One drag move of each step's tool.
    Tool_Move Shampoo_Action();
    Tool_Move Shampoorub_Action();
    Tool_Move Shampoo_Shower_Action(tf::Vec2 point);
    Tool_Move Soap_Action();
    Tool_Move Shower_Action(tf::Vec2 point);
    void Progress_Entry_Exit();
    void Play_Happy_Animation();
    void Play_Idel_Animation();
    void View_Done();

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

private:
    struct Stroke {
        tf::Vec2 from, to;
    };
    bool On_Head(tf::Vec2 point) const;
    tf::Vec2 Tool_From_Glide(tf::Vec2 offset) const;
    bool Reaches(std::initializer_list<tf::Vec2> glide, const std::vector<tf::Sprite*>& bubbles, int wanted,
                 tf::Vec2 offset, float side) const;
    float Spray_Side() const;
    Stroke Stroke_To_Bubbles(Stroke stroke, const std::vector<tf::Sprite*>& bubbles, int wanted, tf::Vec2 offset,
                             float side, bool holding) const;
    void Build_Tub();
    void Build_Tools();
    void Build_Steps();
    std::vector<tf::Sprite*> Add_Bubbles(const char* picture, const tf::Vec2* points, int count);
    // Whether the point is on the tool and the tool shows.
    bool Hit(const tf::Sprite* tool) const;
    void Pour_Shampoo();
    // Rubs the first fresh bubble under the area into lather; false when there is none.
    bool Lather_Bubble(const std::vector<tf::Sprite*>& bubbles, const tf::Rect& area, float low, float high);
    // Rinses the first lathered bubble under the spray; false when there is none.
    bool Rinse_Bubble(const std::vector<tf::Sprite*>& bubbles);
    void Start_Dripping();
    void Boy_Happy();

    Tool_Cycle cycle_;
    tf::Sprite* background_ = nullptr;
    tf::SkeletonAnimation* boy_ = nullptr;
    std::vector<tf::Sprite*> drops_;
    tf::Sprite* foam_ = nullptr;
    std::vector<tf::Sprite*> soapBubbles_;
    std::vector<tf::Sprite*> shampooBubbles_;
    tf::Sprite* shower_ = nullptr;
    tf::Sprite* bottle_ = nullptr;
    tf::Sprite* soap_ = nullptr;
    Progress_Panel progress_;
    tf::Sprite* inUse_ = nullptr;
    tf::ParticleSystem* spray_ = nullptr;
    tf::ParticleSystem* soapFoam_ = nullptr;
    tf::Sprite* spraySpot_ = nullptr;
    tf::Vec2 touchPoint_;
};
