// Level 4, the garage. One layer and its steps: the trash goes into the
// dustbin (step 0), the mop cleans the floor (1) and the broom the spider
// webs (2); then the family car drives in and breaks down, and is soaped (3),
// rinsed (4) and its tyres scrubbed (5); the broken windscreen is cleared (6)
// and a new one fitted (7); the bonnet opens onto the engine bay's scene (8);
// the tank is filled (9), the car let down from the lift and both flat tyres
// pumped up (10); then a new body, tyres, headlights and sticker are chosen
// (11) and the level is complete.
#pragma once

#include <array>
#include <vector>

#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Thought_popup.h"
#include "game/kit/Tool_Cycle.h"

namespace tf {
class ParticleSystem;
}

extern Setting_Panel* GRGV_STN;
extern Hand_Indication* GRGV_Hand;
extern Thought_popup* GRGV_THINK;

class Garage_View : public Scene_Frame, public Story_Owner {
public:
    static tf::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Garage_View"; }
    void Story_Entrance() override { Enter_Effect(); }

    void Enter_Effect();
    void Tool_Entry_Exit() { cycle_.Tool_Entry_Exit(); }
    void Tool_Indication() { cycle_.Tool_Indication(); }
    void Tool_End() { cycle_.Tool_End(); }
    void Progress_Entry_Exit();
    // One drag move of each clean-up step's tool.
    Tool_Move Dustbin_Action();
    Tool_Move Mop_Action();
    Tool_Move Broom_Action();
    Tool_Move Sponge_Action();
    Tool_Move WaterPipe_Action();
    Tool_Move Brush_Action();
    Tool_Move Glass_Action();
    Tool_Move Petrol_Action();
    Tool_Move Pump_Action();
    void MainIcon_Action();
    void Thumbs_Action();
    void Btn_Panel_Reset();
    void View_Done();

    int step() const { return cycle_.step(); }
    // What the autoplay bot reads: the clean-up tools and what they clean, and the choices.
    const tf::Sprite* mop() const { return mop_; }
    const tf::Sprite* broom() const { return broom_; }
    const std::array<tf::Sprite*, 6>& floorDirt() const { return floorDirt_; }
    const std::array<tf::Sprite*, 3>& webs() const { return webs_; }
    const tf::Sprite* mainIcon(int category) const { return mainIcons_[category - 1]; }
    const tf::Sprite* thumb(int n) const { return thumbs_[n - 1]; }
    const tf::Sprite* bottomPanel() const { return bottomPanel_; }
    const tf::Sprite* sidePanel() const { return sidePanel_; }
    const tf::Sprite* nextButton() const { return nextButton_; }
    int selectedCategory() const { return selectedCategory_; }
    // Whether a body, tyre, headlight or sticker (1 to 4) has been picked.
    bool categoryChosen(int category) const;

    bool onTouchBegan(tf::Touch* touch, tf::Event* event) override;
    void onTouchMoved(tf::Touch* touch, tf::Event* event) override;
    void onTouchEnded(tf::Touch* touch, tf::Event* event) override;

private:
    void Build_Room();
    void Build_Car();
    void Build_Tools();
    void Build_In_Use();
    void Build_Steps();
    void Build_Wash_Steps(std::vector<Tool_Step>& steps);
    void Build_Repair_Steps(std::vector<Tool_Step>& steps);
    // The held picture draws this far above the finger, which holds it by an anchor below the picture.
    void Hold_Above(float anchorY, float lift);
    // Step 6: the first broken piece under the touch flies away; false when there is none.
    bool Tap_Glass();
    // Step 8: a tap over the bonnet opens it and pushes the engine bay; it closes on the way back.
    bool Open_Bonnet();
    // Step 10: the pump's handle works, the tyre fills, and the pump goes back after 3 s.
    void Pump_Up(int side);
    void Build_Choices();
    // Step 11: a category icon, a thumbnail or the next button under the touch; false when none.
    bool Tap_Icon();
    bool Tap_Thumb();
    bool Tap_Next();
    // The panels come in with the category icons one after another.
    void Choices_Arrive();
    // The car drives in, breaks down and is raised on the lift; then the sponge comes.
    void Car_Arrival();
    void Windows_Burst();
    void Tyre_Goes_Flat(int side, float carTurn);
    // The first tyre (0 or 1) whose mud has the tag, or -1.
    int Tyre_With(int tag) const;
    tf::Rect Tyre_Box(int side) const;
    void Tool_Sound(const char* file);
    // The first pick-up of a rubbing tool opens the progress panel.
    void First_Pick_Up(tf::Sprite* tool);
    tf::Sprite* Add(const char* picture, tf::Vec2 position, float scale = 1, int zOrder = 0);
    // Whether the point is on the tool and the tool shows.
    bool Hit(const tf::Sprite* tool) const;
    // The first trash piece that shows under the touch is taken.
    bool Pick_Trash();
    // Rubs the first piece under the box that is still dirty; false when there is none.
    bool Rub_Piece(tf::Sprite* const* pieces, std::size_t count, const tf::Rect& box, tf::ParticleSystem* particles,
                   bool stopsJelly);
    void Rub_Arrow(tf::Sprite* const* pieces, std::size_t count, float dy, float rotation) const;

    Tool_Cycle cycle_;
    tf::Sprite* background_ = nullptr;
    tf::Sprite* shutter_ = nullptr;
    tf::Sprite* lift_ = nullptr;
    std::array<tf::Sprite*, 3> webs_{};
    std::array<tf::Sprite*, 6> floorDirt_{};
    std::array<tf::Sprite*, 7> trash_{};
    std::array<Tool, 7> trashTools_{};
    std::array<tf::Sprite*, 7> binCopies_{};
    int picked_ = 0;
    int trashInBin_ = 0;

    tf::Sprite* car_ = nullptr;
    std::array<tf::Sprite*, 2> tyres_{};
    std::array<tf::Sprite*, 2> flatTyres_{};
    std::array<tf::Sprite*, 2> tyreDirt_{};
    std::array<tf::Sprite*, 7> carDirt_{};
    std::array<tf::Sprite*, 4> glass_{};
    tf::Sprite* windows_ = nullptr;
    tf::Sprite* bonnet_ = nullptr;
    tf::Sprite* tank_ = nullptr;
    tf::Sprite* petrolPipe_ = nullptr;
    tf::Sprite* petrolGauge_ = nullptr;
    tf::Sprite* airPump_ = nullptr;
    // The pump's parts in the hand: its gauge, handle and body.
    std::array<tf::Sprite*, 3> pumpParts_{};
    tf::Sprite* headlight_ = nullptr;
    tf::Sprite* sticker_ = nullptr;
    tf::Sprite* sidePanel_ = nullptr;
    tf::Sprite* bottomPanel_ = nullptr;
    tf::Sprite* nextButton_ = nullptr;
    std::array<tf::Sprite*, 4> mainIcons_{};
    std::array<tf::Sprite*, 5> thumbs_{};
    int selectedCategory_ = 1;
    int selectedThumb_ = 1;
    tf::Sprite* foam_ = nullptr;
    tf::Sprite* handPanel_ = nullptr;
    tf::Sprite* glassThumb_ = nullptr;
    tf::Sprite* dustbin_ = nullptr;
    tf::Sprite* mop_ = nullptr;
    tf::Sprite* broom_ = nullptr;
    tf::Sprite* sponge_ = nullptr;
    tf::Sprite* waterPipe_ = nullptr;
    tf::Sprite* brush_ = nullptr;
    Progress_Panel progress_;
    tf::Sprite* inUse_ = nullptr;
    tf::ParticleSystem* mopParticle_ = nullptr;
    tf::ParticleSystem* broomParticle_ = nullptr;
    tf::ParticleSystem* soapBubbles_ = nullptr;
    tf::ParticleSystem* waterShower_ = nullptr;
    tf::ParticleSystem* brushParticle_ = nullptr;
    tf::ParticleSystem* brokenGlass_ = nullptr;
    tf::ParticleSystem* glassRepair_ = nullptr;
    // The horn's and the lift's sound, stopped when they are done.
    unsigned toolSound_ = 0;
    tf::Vec2 touchPoint_;
};
