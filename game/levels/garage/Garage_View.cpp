/*
 * Runs the garage level as a chain of twelve steps: trash, mopping, sweeping, washing a car,
 * repairing it and choosing its looks. init builds the sprites and then the step and entry tables,
 * which go to cycle_. Touches mostly pass to cycle_, which calls back into the step's move action;
 * steps 0, 6, 8 and 11 deal with the touch-down here. Progress is kept in sprite tags, -1 for
 * untouched and higher numbers for done, so hints and finish tests read the same state. The chosen
 * car, tyre, light and sticker are globals.
 */
#include "game/levels/garage/Garage_View.h"

#include <algorithm>
#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/media/particle_system.h"
#include "engine/media/sprite.h"
#include "engine/media/widget.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/kit/Story_Reprise.h"
#include "game/levels/garage/Bonet_View.h"
#include "game/levels/garage/Garage_Car.h"
#include "game/levels/garage/Garage_Pictures.h"
#include "game/levels/garage/Garage_Room.h"

using namespace tf;
using garage_pictures::Numbered;

// init fills these three through Create_Hud_Trio. The step lambdas read them when they run, not
// when they are built, so hints with an empty capture list can still reach the hand.
Setting_Panel* GRGV_STN = nullptr;
Hand_Indication* GRGV_Hand = nullptr;
Thought_popup* GRGV_THINK = nullptr;

namespace {

constexpr Vec2 kCentre{568, 320};
// Tools and panels wait this far off-screen and slide in by as much.
constexpr float kOff = 1000;
// A held trash piece rides this far above the finger.
constexpr float kTrashLift = 30;

// The held tool sways a little while it works.
FiniteTimeAction* Wobble()
{
    // Swings between -2 and 2 degrees, 0.2 s each way, with no end of its own: it goes on until
    // the node's actions are stopped.
    return RepeatForever::create(Sequence::create({RotateTo::create(0.2f, -2), RotateTo::create(0.2f, 2)}));
}

// The bouncing arrow over what is still to clean.
void Arrow_At(Vec2 point, float rotation)
{
    GRGV_Hand->Arrow1Indi(point, 0.2f, 0.6f, rotation, -1, true);
}

// A chosen icon or thumbnail breathes until another is chosen.
FiniteTimeAction* Chosen_Pulse()
{
    // The pulse can be stopped at any size between 0.9 and 1, so the code that stops it also sets
    // the scale, to 1 or, in Btn_Panel_Reset, to 0 before growing again.
    return RepeatForever::create(Sequence::create({ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1)}));
}

} // namespace

Scene* Garage_View::createScene()
{
    return Create_Scene<Garage_View>();
}

bool Garage_View::init()
{
    if (!Scene_Frame::init()) return false;
    Selected_Level = 4;
    Direction = 6;
    SUB_VIEW_BANNER = false;
    Create_Hud_Trio(&GRGV_THINK, &GRGV_Hand, &GRGV_STN);
    // The order matters. Build_Steps copies tool, particle and inUse_ pointers into its tables and
    // reads the windscreen thumb's position, so the sprites have to exist and stand at their
    // starting places before it runs.
    Build_Room();
    Build_Car();
    Build_Tools();
    Build_In_Use();
    Build_Steps();
    Register_Touch();
    Apply_Screen_Fit(GRGV_STN);
    return true;
}

Sprite* Garage_View::Add(const char* picture, Vec2 position, float scale, int zOrder)
{
    auto* sprite = Sprite::create(picture);
    sprite->setPosition(position);
    sprite->setScale(scale);
    addChild(sprite, zOrder);
    return sprite;
}

// The room, then webs, floor dirt and trash interleaved as they lie on top of each other.
void Garage_View::Build_Room()
{
    background_ = Add("GRG_BgBack.png", kCentre);
    shutter_ = Add("GRG_ShutterAnim_1.png", kCentre);
    Add("GRG_BgUp.png", kCentre, 1, 1);
    lift_ = Add("GRG_StandAnim_4.png", {594.45f, 80});
    Add("GRG_BgUp2.png", kCentre);

    const auto web = [this](int i) {
        webs_[i] = Add(Numbered("GRG_SpiderWeb_%d.png", i + 1).c_str(), garage_room::kWebs[i], Item_Scale);
    };
    const auto dirt = [this](int i) {
        floorDirt_[i] = Add(Numbered("GRG_FloorDirt_%d.png", i + 1).c_str(), garage_room::kFloorDirt[i], Item_Scale);
    };
    const auto trash = [this](int i) {
        trash_[i] = Add(Numbered("GRG_Trash_%d.png", i + 1).c_str(), garage_room::kTrash[i], Item_Scale);
        trashTools_[i] = {trash_[i], Numbered("GRG_Trash_%d.png", i + 1), {0.5f, 0}};
    };
    // Three webs, six stains and seven pieces of trash share one order of adding: web, stain,
    // trash for three rounds, then stain, trash for three more, then the seventh piece alone. A
    // new picture in one of the arrays means changing these bounds too.
    for (int i = 0; i < 3; ++i) {
        web(i);
        dirt(i);
        trash(i);
    }
    for (int i = 3; i < 6; ++i) {
        dirt(i);
        trash(i);
    }
    trash(6);
    // Tag -1 marks a piece as still dirty. Rub_Piece and Rub_Arrow pass over any other tag, so a
    // piece without it could be neither rubbed nor pointed at.
    for (Sprite* piece : webs_) piece->setTag(-1);
    for (Sprite* piece : floorDirt_) piece->setTag(-1);
}

// The car waits outside the shutter, hidden, its parts in its own space.
void Garage_View::Build_Car()
{
    car_ = Add(Numbered("GRG_MainCar_%d.png", CAR_INDEX).c_str(), garage_car::kParked, Item_Scale);
    car_->setAnchorPoint({0.5f, 0});
    car_->setVisible(false);
    // What this adds is a child of the car, so driving, tilting and lifting need one action on
    // car_. The glass pieces, the foam and the sticker are children of the scene and have to be
    // placed or moved on their own.
    const auto part = [this](const std::string& picture, Vec2 position, int zOrder = 1) {
        auto* sprite = Sprite::create(picture);
        sprite->setPosition(position);
        car_->addChild(sprite, zOrder);
        return sprite;
    };
    part("GRG_CarShadow.png", garage_car::kShadow, -1);
    for (int i = 0; i < 2; ++i) {
        flatTyres_[i] = part(Numbered("GRG_NoAirTayer_%d.png", TAYER_INDEX), garage_car::kTyres[i]);
        // The flat tyre lies exactly where the sound one does and starts at opacity 0.
        // Tyre_Goes_Flat and Pump_Up swap the two by fading one in while the other fades out.
        flatTyres_[i]->setOpacity(0);
    }
    for (int i = 0; i < 2; ++i) tyres_[i] = part(Numbered("GRG_Tayer_%d.png", TAYER_INDEX), garage_car::kTyres[i]);
    headlight_ = part(Numbered("GRG_Light_%d.png", LIGHT_INDEX), garage_car::kHeadlight);
    windows_ = part("GRG_Full_Glass.png", garage_car::kWindows);
    bonnet_ = part(Numbered("GRG_Car_%d_Bonet_1.png", CAR_INDEX), garage_car::kBonnet);
    tank_ = part(Numbered("GRG_Tank_%d_1.png", CAR_INDEX), garage_car::kTank);
    for (int i = 0; i < 7; ++i) {
        if (i < 2) {
            tyreDirt_[i] = part(Numbered("GRG_TayerDirt_%d.png", i + 1), garage_car::kTyreDirt[i]);
            // A tyre's mud carries the state of the whole tyre in its tag: -1 muddy, 1 scrubbed
            // but flat, 2 pumped up. Brush_Action and Pump_Up move it on, and Tyre_With finds the
            // next tyre by it.
            tyreDirt_[i]->setTag(-1);
        }
        carDirt_[i] = part(Numbered("GRG_CarDirt_%d.png", i + 1), garage_car::kDirt[i]);
    }

    for (int i = 0; i < 4; ++i) {
        glass_[i] = Add(Numbered("GRG_GlassMove_%d.png", i + 1).c_str(), garage_car::kGlass[i], Item_Scale);
        glass_[i]->setVisible(false);
        glass_[i]->setTag(-1);
    }
    // The foam has a fixed place that fits the car on the raised lift, since it is used in steps 3
    // and 4, after Car_Arrival raises the car and before the entry to step 10 lowers it. Its tag
    // goes from -1 to 1 when the car is fully soaped and to 2 when it is rinsed.
    foam_ = Add("GRG_CarFoam.png", {582.51f, 319.29f}, Item_Scale);
    foam_->setOpacity(0);
    foam_->setTag(-1);
    // STICKER_INDEX 0 stands for no sticker, so max gives the hidden sprite a picture that has a
    // number: 0 becomes 1, while 3 stays 3. The sprite starts hidden even if a choice was kept
    // from before, and Thumbs_Action relies on that.
    sticker_ = Add(Numbered("GRG_Sticker_%d.png", std::max(1, STICKER_INDEX)).c_str(), {521.92f, 186.03f}, Item_Scale);
    sticker_->setVisible(false);
    // These four sprites stand for the four categories of step 11, and tag 1 will mean that
    // something was chosen there. categoryChosen lists the same four in category order.
    for (Sprite* chosen : {car_, tyres_[0], headlight_, sticker_}) chosen->setTag(-1);
}

void Garage_View::Build_Tools()
{
    // The tools are built at their resting place less kOff. With a Max_Gap_HEIGHT of 0 the dustbin
    // starts at y -860, and the slide of 1000 brings it to 140. The petrol pipe does the same from
    // the right, so it starts at kOff more.
    dustbin_ = Add("GRG_Trash_Back.png", {175, 140 - Max_Gap_HEIGHT - kOff}, Item_Scale);
    dustbin_->setVisible(false);
    for (int i = 0; i < 7; ++i) {
        auto* copy = Sprite::create(Numbered("GRG_Trash_%d.png", i + 1));
        copy->setPosition(garage_room::kCopyTop);
        copy->setVisible(false);
        copy->setTag(-1);
        // The copies stand in for the pieces dropped in, so the held sprite does not have to
        // change parents. The lip is added after them at the same zOrder, which lets them fall
        // behind it.
        dustbin_->addChild(copy, 0);
        binCopies_[i] = copy;
    }
    auto* lip = Sprite::create("GRG_Trash_Up.png");
    const Size size = dustbin_->getContentSize();
    lip->setPosition(size.width / 2, size.height / 2);
    dustbin_->addChild(lip, 0);

    mop_ = Add("GRG_MopTool_1.png", {175, 260 - Max_Gap_HEIGHT - kOff}, 0.5f);
    mop_->setAnchorPoint({0.6f, 0.6f});
    broom_ = Add("GRG_BroomTool_1.png", {175, 160 - Max_Gap_HEIGHT - kOff}, 0.4f);
    broom_->setAnchorPoint({0.4f, 0.4f});
    sponge_ = Add("GRG_Sponge.png", {110, 60 - Max_Gap_HEIGHT - kOff}, Item_Scale);
    waterPipe_ = Add("GRG_WaterPipe.png", {1020, 130 - Max_Gap_HEIGHT - kOff}, Item_Scale);
    waterPipe_->setAnchorPoint({0.2f, 0.1f});
    brush_ = Add("GRG_Brush.png", {110, 80 - Max_Gap_HEIGHT - kOff}, Item_Scale);
    brush_->setAnchorPoint({0.7f, 0.7f});
    // First_Pick_Up reads this tag to bring in the progress bar once per tool; after it has set
    // the tag to 1, picking the same tool up again leaves the bar alone. Petrol_Action uses the
    // petrol pipe's tag in the same way to fill only once.
    for (Sprite* tool : {mop_, broom_, sponge_, waterPipe_, brush_}) tool->setTag(-1);
    handPanel_ = Add("Hand_Panel.png", {125 - Max_Gap_WIDTH - kOff, 70}, Item_Scale, 2);
    glassThumb_ = Add("GRG_GlassThumb.png", {170 - Max_Gap_WIDTH - kOff, 70}, Item_Scale, 2);
    petrolPipe_ = Add("GRG_PetrolPipe_1.png", {Max_Gap_WIDTH + 2050, 360}, Item_Scale);
    petrolPipe_->setAnchorPoint({0.12f, 0.05f});
    petrolPipe_->setTag(-1);
    Build_Choices();
    airPump_ = Add("GRG_AirPump_1.png", {450, 100 - Max_Gap_HEIGHT - kOff}, Item_Scale);
    airPump_->setAnchorPoint({0.2f, 0.4f});
    auto* hose = Sprite::create("GRG_AirPump_2.png");
    hose->setPosition(airPump_->getContentSize().width / 2, airPump_->getContentSize().height / 2);
    airPump_->addChild(hose, 0);
    // This dial belongs to the pump at rest. The held pump has its own in pumpParts_, with the
    // same picture, position and anchor, so a change to one needs the same change in the other.
    auto* dial = Sprite::create("GRG_AirPump_4.png");
    dial->setPosition(93, 196);
    dial->setAnchorPoint({1, 1});
    airPump_->addChild(dial, 0);

    progress_ = Create_Progress_Panel({Max_Gap_WIDTH + 2121, 274.77f});
    progress_.back->setScale(0.45f);
}

void Garage_View::Build_In_Use()
{
    // One sprite follows the finger for the trash and the tools alike. The particles, the gauge
    // and the pump parts of different tools are therefore all its children, and stay stopped or
    // hidden until their own step wakes them.
    inUse_ = Create_In_Use_Sprite(2);
    inUse_->setAnchorPoint({0.2f, 0.4f});
    mopParticle_ = ParticleSystem::create("GRG_Mop_Particle.plist");
    mopParticle_->setPosition(190, 87);
    mopParticle_->setPositionType(ParticleSystem::PositionType::Grouped);
    broomParticle_ = ParticleSystem::create("GRG_Broom_Particles.plist");
    broomParticle_->setPosition(590, 677);
    soapBubbles_ = ParticleSystem::create("GRG_soapBubbles.plist");
    soapBubbles_->setPosition(102, 62);
    soapBubbles_->setScale(2.3f);
    waterShower_ = ParticleSystem::create("GRG_Water_Shower.plist");
    waterShower_->setPosition(25, 75);
    waterShower_->setRotation(20);
    brushParticle_ = ParticleSystem::create("GRG_Mop_Particle.plist");
    brushParticle_->setPosition(70, 70);
    brushParticle_->setRotation(45);
    for (ParticleSystem* particles : {mopParticle_, soapBubbles_, waterShower_, brushParticle_})
        particles->setPositionType(ParticleSystem::PositionType::Grouped);
    // Stopped at once, because a particle system starts emitting when it is created. Rub_Piece,
    // Sponge_Action and Brush_Action start theirs with resetSystem only when it is not active, so
    // a steady rub does not restart the effect at every move.
    for (ParticleSystem* particles : {mopParticle_, broomParticle_, soapBubbles_, waterShower_, brushParticle_}) {
        particles->stopSystem();
        inUse_->addChild(particles, 1);
    }
    petrolGauge_ = Sprite::create("GRG_Petrol.png");
    petrolGauge_->setPosition(92, 154);
    // A sprite turns about its anchor, so with 1, 1 the gauge swings around its top right corner
    // when Petrol_Action turns it to 90 degrees.
    petrolGauge_->setAnchorPoint({1, 1});
    petrolGauge_->setVisible(false);
    inUse_->addChild(petrolGauge_, 0);
    const struct {
        const char* picture;
        Vec2 position;
        Vec2 anchor;
        int zOrder;
    } kPumpParts[3] = {{"GRG_AirPump_4.png", {93, 196}, {1, 1}, 0},
                       {"GRG_Handle_1.png", {175, 490}, {1, 1}, -1},
                       {"GRG_AirPump_3.png", {229, 242}, {0.5f, 0.5f}, 0}};
    // The index matters elsewhere: Pump_Up turns part 0 as the dial and plays the handle's frames
    // on part 1, and parts 1 and 2 are hidden after a put-back. The handle's zOrder of -1 draws it
    // behind the pump.
    for (int i = 0; i < 3; ++i) {
        pumpParts_[i] = Sprite::create(kPumpParts[i].picture);
        pumpParts_[i]->setPosition(kPumpParts[i].position);
        pumpParts_[i]->setAnchorPoint(kPumpParts[i].anchor);
        pumpParts_[i]->setVisible(false);
        inUse_->addChild(pumpParts_[i], kPumpParts[i].zOrder);
    }

    brokenGlass_ = ParticleSystem::create("Glass_Broken_Particle.plist");
    brokenGlass_->setPosition(745.5f, 335.36f);
    brokenGlass_->setScale(Item_Scale);
    brokenGlass_->stopSystem();
    addChild(brokenGlass_, 0);
    glassRepair_ = ParticleSystem::create("Glass_Repair_Particle.plist");
    glassRepair_->setPosition(745, 400);
    glassRepair_->stopSystem();
    addChild(glassRepair_, 0);
}

// Steps 0 to 2: the seven trash pieces into the dustbin, the six floor stains mopped, the three
// webs swept; each tool arrives as the last one leaves.
void Garage_View::Build_Steps()
{
    // The vector gets its full size here because references such as bin point into it and the two
    // helpers fill it in place. Growing it later could move the elements and leave those
    // references dangling.
    std::vector<Tool_Step> steps(12);
    Tool_Step& bin = steps[0];
    bin.move = [this](Vec2) { return Dustbin_Action(); };
    bin.putBackWhenDone = false;
    bin.done = [] { Touch_Disable(); };
    bin.rewarded = true;
    bin.rewardPoint = garage_room::kBinReward;
    bin.handOver = 1.5f;
    bin.hint = [this] {
        // Takes the first piece still visible in array order, so the hint moves on as pieces leave
        // the floor. The dustbin's position is read when the hint runs, by which time the bin has
        // slid in.
        for (Sprite* piece : trash_) {
            if (!piece->isVisible()) continue;
            GRGV_Hand->OneWayMove(piece->getPosition() + Vec2(50, 50), dustbin_->getPosition() + Vec2(-20, 150), -130,
                                  0, 0.5f, -1);
            return;
        }
    };

    const auto opens_panel = [this](Sprite* tool) {
        // tool is copied into the inner lambda, which runs long after opens_panel has returned.
        // The sway starts at each pick-up, the bar comes only with the first.
        return [this, tool] {
            First_Pick_Up(tool);
            inUse_->runAction(Wobble());
        };
    };
    const auto rubbing_end = [] {
        Touch_Disable();
        Appriciation();
    };

    Tool_Step& mop = steps[1];
    mop.tool = {mop_, "GRG_MopTool_1.png", {0.6f, 0.6f}, 0.5f};
    mop.picks = [this](Vec2) { return Hit(mop_); };
    mop.onPickUp = opens_panel(mop_);
    mop.move = [this](Vec2) { return Mop_Action(); };
    mop.rubSound = "Mob_Cleaning.mp3";
    mop.rubEvery = 1;
    // Six stains at 17 rubs each make 102 rubs, and 102 times 0.9803921569 is 100, so the bar
    // fills with the last rub. Changing the number of stains or kRubOpacity means working this
    // share out again.
    mop.percent = garage_room::kMopPercent;
    mop.barSeconds = 0.01f;
    mop.done = rubbing_end;
    mop.handOver = 0.51f;
    mop.hint = [this] {
        // The hint is also where touch comes back on after the previous step's done switched it
        // off. A tool step added here needs the same call.
        Touch_Enable();
        Arrow_At(mop_->getPosition() + Vec2(0, 100), 180);
    };
    mop.tapHint = [this] { Rub_Arrow(floorDirt_.data(), floorDirt_.size(), 80, 180); };

    Tool_Step& broom = steps[2];
    broom.tool = {broom_, "GRG_BroomTool_1.png", {0.4f, 0.4f}, 0.4f};
    broom.picks = [this](Vec2) { return Hit(broom_); };
    broom.onPickUp = opens_panel(broom_);
    broom.move = [this](Vec2) { return Broom_Action(); };
    broom.rubSound = "Web_Clean.mp3";
    broom.rubEvery = 0.42f;
    broom.percent = garage_room::kBroomPercent;
    broom.barSeconds = 0.01f;
    // 50 rubs make 98 and the 51st, which clears the last web, makes 99.96, so a limit of 99 is
    // met by the last rub and not before it. A limit of 100 would not be met at all.
    broom.complete = [this] { return cycle_.progress().target() >= garage_room::kBroomDone; };
    broom.done = rubbing_end;
    broom.handOver = 0.51f;
    broom.hint = [this] {
        Touch_Enable();
        Arrow_At(broom_->getPosition() + Vec2(0, 100), 180);
    };
    broom.tapHint = [this] { Rub_Arrow(webs_.data(), webs_.size(), -100, 0); };

    Build_Wash_Steps(steps);
    Build_Repair_Steps(steps);

    // The outgoing tool moves down by kOff and the incoming one up by as much, which takes back
    // the offset Build_Tools gave it.
    const Panel_Swap down{{0, -kOff}, {0, kOff}, 0, nullptr, [] { Play("Tool_Exit.mp3"); }};
    // Thirteen entries serve twelve steps: entry i brings on step i, and the last one follows step
    // 11. Adding or removing a step means changing both tables and the step numbers tested in
    // onTouchBegan.
    std::vector<Step_Entry> entries = {
        {[this] {
             for (int i = 0; i < 7; ++i) Scale_In_out(trash_[i], 0.24f * static_cast<float>(i + 1), -1);
             Slide_In(dustbin_, {0, kOff}, 0.75f);
         },
         0.8f},
        {[this, down] { Commom_Tool_Done(cycle_, inUse_, dustbin_, mop_, down); }},
        {[this, down] {
            Progress_Entry_Exit();
            Commom_Tool_Done(cycle_, inUse_, mop_, broom_, down);
        }},
        {[this] {
            Progress_Entry_Exit();
            Play("Tool_Exit.mp3");
            Slide_Out(broom_, {0, -kOff}, 0.75f);
            Car_Arrival();
        }},
        {[this, down] {
            SUB_VIEW_BANNER = true;
            BridgeClass::Show_Top_Banner_Ad();
            Progress_Entry_Exit();
            Commom_Tool_Done(cycle_, inUse_, sponge_, waterPipe_, down);
        }},
        {[this, down] {
            Progress_Entry_Exit();
            Commom_Tool_Done(cycle_, inUse_, waterPipe_, brush_, down);
        }},
        {[this] {
             Progress_Entry_Exit();
             Play("Tool_Exit.mp3");
             Slide_Out(brush_, {0, -kOff}, 0.75f);
         },
         0.8f},
        {[this] {
             handPanel_->setVisible(true);
             handPanel_->runAction(EaseBackOut::create(MoveBy::create(0.75f, {kOff, 0})));
             Slide_In(glassThumb_, {kOff, 0}, 0.75f);
         },
         0.8f},
        {[this] { Slide_Out(handPanel_, {-kOff, 0}, 0.75f); }, 1},
        {[this] { Slide_In(petrolPipe_, {-kOff, 0}, 0.75f); }, 0.8f},
        {[this] {
             Play("Tool_Exit.mp3");
             Slide_Out(petrolPipe_, {kOff, 0}, 0.75f);
            // The lift comes down between 1 s and 2 s and its sound is cut at 2.1 s; the pump
            // starts to slide in at 3 s and is there at 3.75 s, inside the 4 s given for this
            // entry. Only the lift and the car move, since the glass pieces raised with them have
            // been tapped away by now.
            runAction(Sequence::create({
                DelayTime::create(1),
                CallFunc::create([this] {
                    Tool_Sound("Car_Stand.mp3");
                    for (Node* node : {static_cast<Node*>(lift_), static_cast<Node*>(car_)})
                        node->runAction(MoveBy::create(1, {0, -garage_car::kLift}));
                }),
                DelayTime::create(1.1f),
                CallFunc::create([this] { SimpleAudioEngine::getInstance()->stopEffect(toolSound_); }),
            }));
            airPump_->runAction(Sequence::create({DelayTime::create(3), CallFunc::create([this] {
                                                      Slide_In(airPump_, {0, kOff}, 0.75f);
                                                  })}));
         },
         4},
        {[this] { Choices_Arrive(); }, 2.71f},
        {[] { Touch_Enable(); }, -1, 1},
    };

    Tool_Cycle_Parts parts = Frame_Parts(this, &GRGV_Hand, &GRGV_STN, inUse_, background_, progress_);
    parts.keyNodes = {sponge_, handPanel_};
    parts.particles = {mopParticle_, broomParticle_, soapBubbles_, waterShower_, brushParticle_};
    parts.viewDone = [this] { View_Done(); };
    // Serves all tools, not just one: the running tool sound ends and the tank gets back the
    // picture that petrol.onPickUp changed. The pump parts go half a second later, under a name by
    // which pump.onPickUp can cancel it.
    parts.onPutBack = [this] {
        SimpleAudioEngine::getInstance()->stopEffect(toolSound_);
        tank_->setTexture(Numbered("GRG_Tank_%d_1.png", CAR_INDEX));
        scheduleOnce(
            [this](float) {
                for (Sprite* part : {pumpParts_[1], pumpParts_[2]}) part->setVisible(false);
            },
            0.5f, "Pump_Parts");
    };
    cycle_.Set_Up(std::move(parts), std::move(steps), std::move(entries));
}

// Steps 3 to 5: the car soaped all over, rinsed, and both tyres scrubbed, in either order.
void Garage_View::Build_Wash_Steps(std::vector<Tool_Step>& steps)
{
    const auto sweep = [] { GRGV_Hand->OneWayMove({200, 350}, {800, 350}, -150, 0, 0.5f, -1); };
    const auto washed = [] { Touch_Disable(); };

    Tool_Step& soap = steps[3];
    soap.tool = {sponge_, "GRG_Sponge.png", {0.5f, 0.5f}};
    soap.picks = [this](Vec2) { return Hit(sponge_); };
    soap.onPickUp = [this] { First_Pick_Up(sponge_); };
    soap.move = [this](Vec2) { return Sponge_Action(); };
    soap.rubSound = "Mask.mp3";
    soap.rubEvery = 0.2f;
    // The share has to fit the number of kFoamStep steps between 0 and 255, because each
    // Sponge_Action that adds foam earns one share. The same holds for the rinse, which takes the
    // same steps back down.
    soap.percent = garage_car::kWashPercent;
    soap.barSeconds = 0.01f;
    soap.done = washed;
    soap.handOver = 1;
    soap.hint = [this] {
        Touch_Enable();
        GRGV_Hand->OneWayMove(sponge_->getPosition() + Vec2(50, 50), {490, 300}, -130, 0, 0.5f, -1);
    };
    soap.tapHint = sweep;

    Tool_Step& rinse = steps[4];
    rinse.tool = {waterPipe_, "GRG_WaterPipe.png", {0.2f, 0.1f}, -1, 0.5f, nullptr, waterShower_};
    rinse.picks = [this](Vec2) { return Hit(waterPipe_); };
    rinse.onPickUp = [this] { First_Pick_Up(waterPipe_); };
    rinse.move = [this](Vec2) { return WaterPipe_Action(); };
    rinse.rubSound = "ShowerSFX.mp3";
    rinse.rubEvery = 0.5f;
    rinse.percent = garage_car::kWashPercent;
    rinse.barSeconds = 0.01f;
    rinse.done = washed;
    rinse.handOver = 1;
    rinse.hint = [this] {
        Touch_Enable();
        GRGV_Hand->OneWayMove(waterPipe_->getPosition() + Vec2(50, 50), {490, 285}, -130, 0, 0.5f, -1);
    };
    rinse.tapHint = sweep;

    Tool_Step& scrub = steps[5];
    scrub.tool = {brush_, "GRG_Brush.png", {0.7f, 0.7f}};
    scrub.picks = [this](Vec2) { return Hit(brush_); };
    scrub.onPickUp = [this] { First_Pick_Up(brush_); };
    scrub.move = [this](Vec2) { return Brush_Action(); };
    scrub.rubSound = "Mob_Cleaning.mp3";
    scrub.rubEvery = 1;
    scrub.percent = garage_car::kBrushPercent;
    scrub.barSeconds = 0.01f;
    scrub.done = washed;
    scrub.handOver = 0.51f;
    scrub.hint = [this] {
        Touch_Enable();
        constexpr Vec2 kTargets[2] = {{280, 235}, {885, 235}};
        // Tyre_With gives -1 when no tyre is muddy; the check keeps that from being used as an
        // index into kTargets.
        const int side = Tyre_With(-1);
        if (side >= 0) GRGV_Hand->OneWayMove(brush_->getPosition() + Vec2(0, 50), kTargets[side], -130, 0, 0.5f, -1);
    };
    scrub.tapHint = [this] {
        constexpr Vec2 kFrom[2] = {{250, 220}, {850, 220}};
        constexpr Vec2 kTo[2] = {{350, 220}, {905, 220}};
        const int side = Tyre_With(-1);
        if (side >= 0) GRGV_Hand->OneWayMove(kFrom[side], kTo[side], -130, 0, 0.5f, -1);
    };
}

// Steps 6 and 7: the four broken pieces tapped away in any order, then the new windscreen
// taken from the hand panel and fitted into the frame.
void Garage_View::Build_Repair_Steps(std::vector<Tool_Step>& steps)
{
    // This step has no tool and no move action: onTouchBegan sends the tap to Tap_Glass, which
    // moves the level on by itself. The hint goes through kGlassOrder, as Tap_Glass does, and
    // points at the first piece still tagged -1.
    Tool_Step& pieces = steps[6];
    pieces.hint = [this] {
        Touch_Enable();
        for (int i : garage_car::kGlassOrder) {
            if (glass_[i]->getTag() != -1) continue;
            GRGV_Hand->TapEffect(glass_[i]->getPosition(), 0.15f, 0.6f, -1, -180);
            return;
        }
    };

    // The thumb still stands kOff to the left when this is worked out, so adding kOff gives its
    // place after the slide, 170 less Max_Gap_WIDTH. The picks test compares against it and
    // refuses a thumb that is still on its way in.
    const float thumbRest = glassThumb_->getPositionX() + kOff;
    Tool_Step& windscreen = steps[7];
    windscreen.tool = {glassThumb_, "GRG_Full_Glass.png", {0.5f, 0.5f}};
    windscreen.picks = [this, thumbRest](Vec2) { return Hit(glassThumb_) && glassThumb_->getPositionX() >= thumbRest; };
    windscreen.onPickUp = [this] { Hold_Above(0.5f, garage_car::kGlassLift); };
    windscreen.move = [this](Vec2) { return Glass_Action(); };
    // The glass stays in the car, so the thumb must not come back. The next entry slides out only
    // the panel and would leave a returned thumb standing there alone.
    windscreen.putBackWhenDone = false;
    windscreen.done = [this] {
        // Windows_Burst both hid the windows and faded them to 0, so visibility and opacity each
        // have to be restored. The held glass is hidden in the same moment, so that the two are
        // not seen together.
        windows_->setVisible(true);
        windows_->setOpacity(255);
        glassRepair_->resetSystem();
        Play("HammerTap.mp3");
        inUse_->runAction(Sequence::create({Hide::create(), DelayTime::create(1), CallFunc::create([this] {
                                                Appriciation();
                                                Particle(this, garage_car::kWindscreenReward, 0.1f, false, 2);
                                            })}));
    };
    windscreen.handOver = 1;
    windscreen.hint = [this] {
        Touch_Enable();
        // One pulse at a time: a hint after a put-back starts it afresh.
        glassThumb_->stopAllActions();
        glassThumb_->setScale(Item_Scale);
        Scale_In_out(glassThumb_, 0, -1);
        GRGV_Hand->OneWayMove(glassThumb_->getPosition() + Vec2(0, 30), garage_car::kWindscreenHint, -130, 0, 0.5f,
                              -1);
    };

    steps[8].hint = [] {
        Touch_Enable();
        GRGV_Hand->TapEffect(garage_car::kBonnetHint, 0.15f, 0.6f, -1, -180);
    };

    Tool_Step& petrol = steps[9];
    petrol.tool = {petrolPipe_, "GRG_PetrolPipe_1.png", {0.12f, 0.1f}};
    petrol.picks = [this](Vec2) { return Hit(petrolPipe_); };
    petrol.onPickUp = [this] { tank_->setTexture(Numbered("GRG_Tank_%d_2.png", CAR_INDEX)); };
    petrol.move = [this](Vec2) { return Petrol_Action(); };
    // The gauge goes with the filling, so it never shows on the air pump that comes next.
    petrol.done = [this] { petrolGauge_->setVisible(false); };
    petrol.handOver = 0.51f;
    petrol.hint = [this] {
        Touch_Enable();
        GRGV_Hand->OneWayMove(petrolPipe_->getPosition() + Vec2(0, 30), garage_car::kPetrolHint, -130, 0, 0.5f, -1);
    };

    steps[11].hint = [] { Touch_Enable(); };

    Tool_Step& pump = steps[10];
    pump.tool = {airPump_, "GRG_AirPump_0.png", {0.2f, 0.4f}};
    pump.picks = [this](Vec2) { return Hit(airPump_); };
    // A pick-up within half a second of a put-back keeps the parts the put-back was to hide.
    pump.onPickUp = [this] {
        unschedule("Pump_Parts");
        // Pump_Up stops the handle's animation at whatever frame it has reached, so a new pick-up
        // sets the first frame again.
        pumpParts_[1]->setTexture("GRG_Handle_1.png");
        for (Sprite* part : pumpParts_) part->setVisible(true);
    };
    pump.move = [this](Vec2) { return Pump_Action(); };
    pump.handOver = 0.51f;
    pump.hint = [this] {
        Touch_Enable();
        const int side = Tyre_With(1);
        if (side >= 0)
            GRGV_Hand->OneWayMove(airPump_->getPosition() + Vec2(0, 50), garage_car::kPumpHint[side], -130, 0, 0.5f,
                                  -1);
    };
}

bool Garage_View::Open_Bonnet()
{
    if (!garage_car::kBonnetArea.containsPoint(touchPoint_)) return false;
    GRGV_Hand->HideHand();
    GRGV_Hand->HideArrow1();
    Play("door_close.mp3");
    // The step stays 8 until Tool_Entry_Exit runs, so without this a second tap in the half second
    // before the engine bay opens would push that scene twice.
    Touch_Disable();
    bonnet_->setTexture(Numbered("GRG_Car_%d_Bonet_2.png", CAR_INDEX));
    // This sequence is suspended while the engine bay covers the garage, so the bonnet closes
    // about a second after the bay has popped back.
    runAction(Sequence::create({
        DelayTime::create(0.5f),
        CallFunc::create([] {
            SUB_VIEW_BANNER = false;
            BridgeClass::Hide_Banner_Box_Ad();
            Director::getInstance()->pushScene(TransitionFadeUp::create(0.5f, Bonet_View::createScene()));
        }),
        DelayTime::create(1.5f),
        CallFunc::create([this] {
            SUB_VIEW_BANNER = true;
            Direction = 6;
            BridgeClass::Show_Top_Banner_Ad();
            Play("door_close.mp3");
            bonnet_->setTexture(Numbered("GRG_Car_%d_Bonet_1.png", CAR_INDEX));
            scheduleOnce([this](float) { Tool_Entry_Exit(); }, 1, "Tool_Entry_Exit");
        }),
    }));
    return true;
}

bool Garage_View::Tap_Glass()
{
    for (int i : garage_car::kGlassOrder) {
        Sprite* piece = glass_[i];
        // A tapped piece stays visible for the second it takes to fall, so the tag, not the
        // visibility, is what keeps it from being counted twice.
        if (!Hit(piece) || piece->getTag() != -1) continue;
        GRGV_Hand->HideHand();
        GRGV_Hand->HideArrow1();
        Play("add_glass2.mp3");
        piece->setTag(1);
        piece->runAction(Sequence::create(
            {Spawn::create({RotateBy::create(1, 360), MoveBy::create(1, {0, -kOff})}), Hide::create()}));
        Touch_Duration(0.2f);
        Play("Tool_Exit.mp3");
        // The piece just tapped already has tag 1 and counts here, so the fourth tap ends the step
        // whatever the order. The 1 s wait before moving on is as long as that piece's fall.
        const bool all = std::all_of(glass_.begin(), glass_.end(), [](const Sprite* p) { return p->getTag() == 1; });
        if (all) {
            Appriciation();
            Particle(this, garage_car::kGlassReward, 0.1f, false, 2);
            scheduleOnce([this](float) { Tool_Entry_Exit(); }, 1, "Tool_Entry_Exit");
        } else {
            cycle_.Hint_Later(0.2f);
        }
        return true;
    }
    return false;
}

void Garage_View::First_Pick_Up(Sprite* tool)
{
    if (tool->getTag() != -1) return;
    tool->setTag(1);
    Progress_Entry_Exit();
}

void Garage_View::Tool_Sound(const char* file)
{
    // Keeps the id so that stopEffect can cut the sound short. Only one is remembered: starting a
    // second sound through here gives up the means to stop the first.
    toolSound_ = SimpleAudioEngine::getInstance()->playEffect(file);
}

// The shutter opens at 1 s, the car drives in from 3.5 s and hoots, starts and shakes at 8.6 s, its
// windows burst and its tyres go flat; the lift raises it at 13.5 s, the sponge comes, and the story
// bubble says what comes next.
void Garage_View::Car_Arrival()
{
    // Two turns of 2.5 s match the 5 s drive, so the wheels stop with the car. The unseen flat
    // tyre and the mud turn along with the sound tyre, which keeps the layers lined up for the
    // later cross-fade.
    const auto drive_in = [this] {
        for (int i = 0; i < 2; ++i)
            for (Sprite* wheel : {tyres_[i], flatTyres_[i], tyreDirt_[i]})
                wheel->runAction(Repeat::create(RotateBy::create(2.5f, 360), 2));
        car_->setVisible(true);
        car_->runAction(MoveBy::create(5, {garage_car::kDriveIn, 0}));
        runAction(Sequence::create({DelayTime::create(1), CallFunc::create([this] { Tool_Sound("CarHornGarage.mp3"); })}));
    };
    const auto break_down = [this] {
        Play("car_start.mp3");
        car_->runAction(Sequence::create({Repeat::create(Sequence::create({ScaleTo::create(0.1f, Item_Scale, 0.65f),
                                                                            ScaleTo::create(0.1f, Item_Scale)}),
                                                         5),
                                          DelayTime::create(1)}));
        Windows_Burst();
    };
    // The waits add up: 1 s, then 1 + 2.5 = 3.5 s, then 3.5 + 5.1 = 8.6 s, just after the 5 s
    // drive has ended. Changing one shifts what follows in this sequence but not the sponge's own
    // 13.5 s wait below, so the two have to be kept in step by hand.
    runAction(Sequence::create({
        DelayTime::create(1),
        CallFunc::create([this] {
            Play("shutteropen.mp3");
            Frame_Animation_WO_SOUND(shutter_, 0, 1, 8, "GRG_ShutterAnim_", 1, 0.2f);
        }),
        DelayTime::create(2.5f),
        CallFunc::create(drive_in),
        DelayTime::create(5.1f),
        CallFunc::create(break_down),
    }));

    // The glass pieces are not children of the car and have to rise with it by the same amount, or
    // they would hang below the window frame. The list is captured by value because the lambda
    // runs long after this method has returned.
    std::vector<Node*> raised(glass_.begin(), glass_.end());
    raised.push_back(lift_);
    raised.push_back(car_);
    // By 13.5 s the breakdown is over: the burst comes at 9.2 s, tyre 1 goes at 9.85 s, tyre 2 at
    // 10.85 s, and each takes 1 s. Touch has been off since the broom's done and returns with the
    // soap hint, at 13.5 + 1.1 + 0.75 + 0.5 = 15.85 s, so the whole arrival plays without input.
    sponge_->runAction(Sequence::create({
        DelayTime::create(13.5f),
        CallFunc::create([this, raised] {
            Tool_Sound("Car_Stand.mp3");
            for (Node* node : raised) node->runAction(MoveBy::create(1, {0, garage_car::kLift}));
        }),
        DelayTime::create(1.1f),
        CallFunc::create([this] {
            SimpleAudioEngine::getInstance()->stopEffect(toolSound_);
            Play("Tool_Exit.mp3");
        }),
        Show::create(),
        EaseBackOut::create(MoveBy::create(0.75f, {0, kOff})),
        CallFunc::create([this] {
            if (GRGV_THINK) GRGV_THINK->Open_Popup_Effect();
            cycle_.Hint_Later(0.5f);
        }),
    }));
}

// The windows wobble and burst into four pieces; half a second later tyre 1 goes flat, and a
// second after that tyre 2.
void Garage_View::Windows_Burst()
{
    const auto burst = [this] {
        brokenGlass_->resetSystem();
        Play("Glass_Broken.mp3");
        for (Sprite* piece : glass_) {
            // Dividing by 4294967295 brings a 32-bit number into the range 0 to 1. Each half of a
            // piece's pulse then lasts 0.3 to 0.5 s, for example 0.4 s for 0.5, and the four
            // pieces do not move in time with each other.
            const float u1 = static_cast<float>(random32()) / 4294967295.0f;
            const float u2 = static_cast<float>(random32()) / 4294967295.0f;
            piece->setVisible(true);
            piece->runAction(Sequence::create({ScaleTo::create(0.3f + 0.2f * u1, Item_Scale - 0.09f),
                                               ScaleTo::create(0.3f + 0.2f * u2, Item_Scale),
                                               DelayTime::create(static_cast<float>(randomInt(1, 3)))}));
        }
    };
    windows_->runAction(Sequence::create({
        Repeat::create(Sequence::create({ScaleTo::create(0.1f, 0.85f), ScaleTo::create(0.1f, 1)}), 3),
        Hide::create(),
        CallFunc::create(burst),
        FadeOut::create(0.15f),
        DelayTime::create(0.5f),
        CallFunc::create([this] { Tyre_Goes_Flat(0, -1); }),
        DelayTime::create(1),
        CallFunc::create([this] { Tyre_Goes_Flat(1, 0); }),
    }));
}

void Garage_View::Tyre_Goes_Flat(int side, float carTurn)
{
    Play("Car_Puncher.mp3");
    // carTurn is an angle to reach, not one to add: -1 tips the car while one tyre is flat, and 0
    // levels it again when the second goes.
    car_->runAction(RotateTo::create(1, carTurn));
    flatTyres_[side]->runAction(FadeTo::create(1, 255));
    tyres_[side]->runAction(FadeTo::create(1, 0));
}

int Garage_View::Tyre_With(int tag) const
{
    // Side 0 wins when both tyres have the tag, so hints point there first. The -1 returned for no
    // match is a side that does not exist and has nothing to do with tag -1, which means muddy.
    for (int side = 0; side < 2; ++side)
        if (tyreDirt_[side]->getTag() == tag) return side;
    return -1;
}

// A tyre's mud as the brush meets it: centred where it shows in the scene, as large as its picture.
Rect Garage_View::Tyre_Box(int side) const
{
    const Sprite* dirt = tyreDirt_[side];
    // The mud's position is in the car's space, so it goes through world space into the scene's,
    // where the tools' boxes are. The size is the picture's own, without the car's scale: a
    // picture of 100 by 80 centred at 300, 200 gives a box from 250, 160.
    const Vec2 centre = convertToNodeSpace(car_->convertToWorldSpace(dirt->getPosition()));
    const Size size = dirt->getContentSize();
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

void Garage_View::Enter_Effect()
{
    for (int i = 0; i < 3; ++i) Jelly_effect(webs_[i], static_cast<float>(i + 1), -1);
    // This first call sets the chain going with entry 0; later ones come from cycle_ or from the
    // steps that handle their own taps. The jelly motion begun above is ended web by web as the
    // broom clears them.
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.5f, "Tool_Entry_Exit");
}

void Garage_View::Progress_Entry_Exit()
{
    // Called twice for each of steps 1 to 5: by First_Pick_Up when the tool is first taken, and by
    // the entry of the step that follows. The two calls have to stay paired, or the bar would be
    // out when it should be in.
    Scene_Frame::Progress_Entry_Exit(progress_);
}

bool Garage_View::Hit(const Sprite* tool) const
{
    // The box and the touch point are both in the scene's space, so this works only for direct
    // children of the scene. Icons and thumbnails sit inside panels, and Tap_Icon and Tap_Thumb
    // convert the point first.
    return tool->getBoundingBox().containsPoint(touchPoint_) && tool->isVisible();
}

void Garage_View::Hold_Above(float anchorY, float lift)
{
    // Lowering the anchor below the wanted point raises the sprite above the finger. With anchorY
    // 0, a lift of 30 and a height of 60 the anchor becomes -0.5, and the sprite's bottom edge
    // rides 30 above the touch. A height of 0 leaves the anchor alone instead of dividing by it.
    const float height = inUse_->getContentSize().height * inUse_->getScaleY();
    if (height > 0) inUse_->setAnchorPoint({0.5f, anchorY - lift / height});
}

// The side panel's category icons and the bottom panel's thumbnails, all hidden at scale 0.
void Garage_View::Build_Choices()
{
    sidePanel_ = Add("GRG_SidePanel.png", {62 - Max_Gap_WIDTH - kOff, 238}, 0.58f, 1);
    for (int i = 0; i < 4; ++i) {
        mainIcons_[i] = Sprite::create(Numbered("GRG_Main_Icon_%d_1.png", i + 1));
        mainIcons_[i]->setPosition(garage_car::kMainIcons[i]);
        sidePanel_->addChild(mainIcons_[i], 0);
    }
    bottomPanel_ = Add("GRG_BottomPanel.png", {600, 52 - Max_Gap_HEIGHT - kOff}, Item_Scale, 1);
    for (int k = 0; k < 5; ++k) {
        thumbs_[k] = Sprite::create(Numbered("GRG_Thumbs_%d_%d.png", 1, k + 1));
        // The centres stand at 185, 475, 765, 1055 and 1345 in the panel's own space. The pictures
        // of category 1 are only a start: Btn_Panel_Reset puts in those of the tapped category
        // when it shows the thumbnails.
        thumbs_[k]->setPosition(185 + 290 * static_cast<float>(k), 75);
        bottomPanel_->addChild(thumbs_[k], 0);
    }
    for (Sprite* choice : mainIcons_) choice->setScale(0);
    for (Sprite* choice : thumbs_) choice->setScale(0);
    for (Sprite* hidden : {sidePanel_, bottomPanel_}) hidden->setVisible(false);
    for (Sprite* hidden : mainIcons_) hidden->setVisible(false);
    for (Sprite* hidden : thumbs_) hidden->setVisible(false);
    // Over the front wall, as the panels are: on a wide screen the button stands on the wall.
    nextButton_ = Add("BT_NextBtn.png", {Max_Gap_WIDTH + 1028, 494 + 0.8f * Max_Gap_HEIGHT}, Item_Scale, 1);
    nextButton_->setVisible(false);
}

bool Garage_View::Pick_Trash()
{
    for (int i = 0; i < 7; ++i) {
        // Where pieces overlap, the one with the lower index is taken, whichever is drawn on top.
        // picked_ ties the held piece to its copy in the bin for Dustbin_Action.
        if (!Hit(trash_[i])) continue;
        picked_ = i;
        cycle_.Click_Common_Action(trashTools_[i], touchPoint_);
        // Hold_Above measures inUse_ as it is now, so it has to follow the call that takes up the
        // piece; before it, the height would be that of whatever was held last.
        Hold_Above(0, kTrashLift);
        return true;
    }
    return false;
}

// Nothing while a popup or the story is open, a tool is held, or the hand, the bar or its
// panel still moves; at step 0 the trash is taken by hand, later the step's own tool.
bool Garage_View::onTouchBegan(Touch* touch, Event*)
{
    // Stored before anything else, because Hit, Open_Bonnet and the Tap methods read touchPoint_
    // rather than take a parameter. At step 11 the || chain stops at the first match, so one tap
    // does one thing, with icons before thumbnails before the next button. Returning true even for
    // a miss keeps the later move and end events coming.
    touchPoint_ = Touch_Point(touch);
    if (cycle_.ignoresTouch()) return true;
    if (step() == 0) Pick_Trash();
    else if (step() == 6) Tap_Glass();
    else if (step() == 8) Open_Bonnet();
    else if (step() == 11) Tap_Icon() || Tap_Thumb() || Tap_Next();
    else cycle_.Touch_Began(touchPoint_);
    return true;
}

void Garage_View::onTouchMoved(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    cycle_.Touch_Moved(touchPoint_);
}

// A tool let go away from its work goes back to its place; what it cleaned stays clean.
void Garage_View::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    cycle_.Touch_Ended();
}

// Step 0: the held piece over the dustbin's mouth drops in, turning as it falls.
Tool_Move Garage_View::Dustbin_Action()
{
    Sprite* copy = binCopies_[picked_];
    // The copy's tag makes the drop count once, even if the finger goes on moving while the held
    // piece is still falling into the mouth.
    if (!inUse_->getBoundingBox().intersectsRect(garage_room::kBinMouth) || copy->getTag() != -1)
        return Tool_Move::Nothing;
    copy->setTag(1);
    inUse_->runAction(Sequence::create({MoveTo::create(0.3f, garage_room::kIntoBin), Hide::create()}));
    // The copy waits out the 0.3 s in which the held piece moves to the mouth and then takes its
    // place, so the two look like one. It lands at 0.8 s, and the bin's bounce, from 0.7 s to 0.9
    // s, falls around that moment.
    copy->runAction(Sequence::create({
        DelayTime::create(0.3f),
        Show::create(),
        CallFunc::create([] { Play("Trash_Object.mp3"); }),
        Spawn::create({MoveTo::create(0.5f, garage_room::kCopyBottom), RotateBy::create(0.5f, 180)}),
        CallFunc::create([this] { Particle(this, garage_room::kBinReward, 0.1f, false, 2); }),
    }));
    dustbin_->runAction(Sequence::create({DelayTime::create(0.7f), MoveBy::create(0.1f, Vec2(0, -15)),
                                          MoveBy::create(0.1f, Vec2(0, 15))}));
    cycle_.Release();
    // Counts drops, not pieces seen, which the tag check above makes the same thing. The next hint
    // waits 0.82 s, just past the 0.8 s fall.
    if (++trashInBin_ == 7) return Tool_Move::Finished;
    cycle_.Hint_Later(0.82f);
    return Tool_Move::Nothing;
}

bool Garage_View::Rub_Piece(Sprite* const* pieces, std::size_t count, const Rect& box, ParticleSystem* particles,
                            bool stopsJelly)
{
    for (std::size_t i = 0; i < count; ++i) {
        Sprite* piece = pieces[i];
        // One call rubs one piece at most, even where several lie under the tool, and returns true
        // once. Every rub that earns a share of the bar is thus one step of one piece, which is
        // what the totals of 102 mop rubs and 51 broom rubs depend on.
        if (piece->getTag() != -1 || piece->getOpacity() == 0 || !piece->getBoundingBox().intersectsRect(box)) continue;
        if (!particles->isActive()) particles->resetSystem();
        GRGV_Hand->HideArrow1();
        // From 255 in steps of 15 the opacity reaches exactly 0 at the 17th rub; max keeps it from
        // going below that if the step is changed.
        piece->setOpacity(std::max(0, piece->getOpacity() - garage_room::kRubOpacity));
        if (piece->getOpacity() == 0) {
            Particle(this, piece->getPosition(), 0.1f, false, 2);
            piece->setTag(1);
            if (stopsJelly) piece->stopAllActions();
            cycle_.Tap_Indication();
        }
        return true;
    }
    return false;
}

// The arrow over the first piece still dirty.
void Garage_View::Rub_Arrow(Sprite* const* pieces, std::size_t count, float dy, float rotation) const
{
    for (std::size_t i = 0; i < count; ++i) {
        if (pieces[i]->getTag() != -1) continue;
        Arrow_At(pieces[i]->getPosition() + Vec2(0, dy), rotation);
        return;
    }
}

// Step 1: the mop's head rubs the floor stains; it cannot climb the wall.
Tool_Move Garage_View::Mop_Action()
{
    // Held down before the box is read, so the head below is measured where the mop is really
    // drawn and not where the finger is.
    if (inUse_->getPositionY() > garage_room::kMopTop) inUse_->setPositionY(garage_room::kMopTop);
    const Rect box = inUse_->getBoundingBox();
    // Only a patch at the lower left of the picture cleans, not the handle. For a box starting at
    // 300, 100 it covers 320 to 365 across and 100 to 165 up.
    const Rect head(box.getMinX() + 20, box.getMinY(), 45, 65);
    return Rub_Piece(floorDirt_.data(), floorDirt_.size(), head, mopParticle_, false) ? Tool_Move::Earned
                                                                                     : Tool_Move::Nothing;
}

// Step 2: the broom's bristles sweep the webs away.
Tool_Move Garage_View::Broom_Action()
{
    const Rect box = inUse_->getBoundingBox();
    // Measured from the middle of the picture, unlike the mop: for a centre of 400, 300 the patch
    // covers 410 to 460 across and 320 to 370 up.
    const Rect bristles(box.getMidX() + 10, box.getMidY() + 20, 50, 50);
    return Rub_Piece(webs_.data(), webs_.size(), bristles, broomParticle_, true) ? Tool_Move::Earned
                                                                                : Tool_Move::Nothing;
}

// Step 3: the sponge soaps the car until the foam covers it; the mud under the foam is gone.
Tool_Move Garage_View::Sponge_Action()
{
    // Earns only while foam can still be added, so rubbing outside the car or after it is covered
    // does not move the bar. min ends the foam at exactly 255, the value that the test for the
    // finished coat looks for.
    if (!inUse_->getBoundingBox().intersectsRect(garage_car::kSoapArea) || foam_->getTag() != -1 ||
        foam_->getOpacity() >= 255)
        return Tool_Move::Nothing;
    if (!soapBubbles_->isActive()) soapBubbles_->resetSystem();
    foam_->setOpacity(std::min(255, foam_->getOpacity() + garage_car::kFoamStep));
    if (foam_->getOpacity() == 255) {
        GRGV_Hand->HideArrow1();
        foam_->setTag(1);
        Appriciation();
        Particle(this, garage_car::kWashReward, 0.1f, false, 2);
        // The mud is cleared at full foam, when it cannot be seen to vanish, so the rinse uncovers
        // a clean car without touching the mud itself.
        for (Sprite* dirt : carDirt_) dirt->setOpacity(0);
    }
    return Tool_Move::Earned;
}

// Step 4: the hose's spray rinses the foam off.
Tool_Move Garage_View::WaterPipe_Action()
{
    const Rect box = inUse_->getBoundingBox();
    const Rect spray(box.getMinX(), box.getMinY(), 50, 50);
    // Foam tag 1 is set only by a finished Sponge_Action, so rinsing depends on that step having
    // run to its end. At opacity 0 the tag becomes 2 and further spraying earns nothing.
    if (!spray.intersectsRect(garage_car::kRinseArea) || foam_->getTag() != 1 || foam_->getOpacity() == 0)
        return Tool_Move::Nothing;
    foam_->setOpacity(std::max(0, foam_->getOpacity() - garage_car::kFoamStep));
    if (foam_->getOpacity() == 0) {
        GRGV_Hand->HideArrow1();
        foam_->setTag(2);
        Appriciation();
        Particle(this, garage_car::kWashReward, 0.1f, false, 2);
    }
    return Tool_Move::Earned;
}

// Step 5: the brush scrubs the mud off the tyre under it; a clean tyre keeps a trace of mud
// (opacity 1) that no one sees.
Tool_Move Garage_View::Brush_Action()
{
    const Rect box = inUse_->getBoundingBox();
    const Rect bristles(box.getMinX() + 20, box.getMinY(), 45, 65);
    // As in Rub_Piece, a move scrubs one tyre and earns one share, even if the brush reaches both.
    // Tag 1, set when the mud is gone, is also what later lets Pump_Action accept the tyre.
    for (int side = 0; side < 2; ++side) {
        Sprite* dirt = tyreDirt_[side];
        if (dirt->getTag() != -1 || dirt->getOpacity() == 0 || !Tyre_Box(side).intersectsRect(bristles)) continue;
        if (!brushParticle_->isActive()) brushParticle_->resetSystem();
        dirt->setOpacity(std::max(0, dirt->getOpacity() - garage_car::kMudStep));
        if (dirt->getOpacity() == 0) {
            GRGV_Hand->HideArrow1();
            Appriciation();
            Particle(this, garage_car::kTyreReward[side], 0.1f, false, 2);
            dirt->setOpacity(1);
            dirt->setTag(1);
            cycle_.Tap_Indication();
        }
        return Tool_Move::Earned;
    }
    return Tool_Move::Nothing;
}

// Step 7: the new windscreen fits once it reaches the frame; the thumb it came from stays empty.
Tool_Move Garage_View::Glass_Action()
{
    const Vec2 centre = inUse_->getBoundingBox().center();
    // A square of 50 around the middle has to touch the frame, not the whole pane, whose edges
    // would reach it much sooner. A centre at 700, 400 gives 675 to 725 across and 375 to 425 up.
    const Rect glass(centre.x - 25, centre.y - 25, 50, 50);
    if (!glass.intersectsRect(garage_car::kWindscreen)) return Tool_Move::Nothing;
    Touch_Disable();
    return Tool_Move::Finished;
}

// Step 9: the nozzle in the filler fills the tank, once, for 5.2 s whatever the finger does.
Tool_Move Garage_View::Petrol_Action()
{
    const Rect box = inUse_->getBoundingBox();
    const Rect nozzle(box.getMinX(), box.getMinY(), 10, 10);
    if (!nozzle.intersectsRect(garage_car::kFiller) || petrolPipe_->getTag() != -1) return Tool_Move::Nothing;
    Touch_Disable();
    // Set before the filling starts, so it cannot be started a second time. The method returns
    // Nothing although the work has begun, because the timer below ends the step; Finished would
    // end it before the tank is filled.
    petrolPipe_->setTag(1);
    inUse_->runAction(Sequence::create({MoveTo::create(0.1f, garage_car::kNozzleIn), CallFunc::create([this] {
                                            Tool_Sound("petrol_filling.mp3");
                                            inUse_->setTexture("GRG_PetrolPipe_2.png");
                                            petrolGauge_->setVisible(true);
                                            // With the 0.1 s move to the filler, the 5 s turn and
                                            // the 0.1 s back, the gauge is at rest again after 5.2
                                            // s, when the timer ends the step.
                                            petrolGauge_->runAction(Sequence::create(
                                                {RotateTo::create(5, 90), RotateTo::create(0.1f, 0)}));
                                        })}));
    scheduleOnce([this](float) { cycle_.Finish_Step(); }, garage_car::kFillSeconds, "Petrol_Done");
    return Tool_Move::Nothing;
}

// Step 10: the pump over a scrubbed tyre that is still flat pumps it up.
Tool_Move Garage_View::Pump_Action()
{
    const Rect box = inUse_->getBoundingBox();
    const Rect hose(box.getMinX() + 20, box.getMinY(), 45, 65);
    for (int side = 0; side < 2; ++side) {
        // Only tag 1 is accepted: -1 is a tyre still muddy and 2 one already pumped. Nothing is
        // returned even on a hit, since Pump_Up ends the work by its own timer.
        if (tyreDirt_[side]->getTag() != 1 || !Tyre_Box(side).intersectsRect(hose)) continue;
        Pump_Up(side);
        return Tool_Move::Nothing;
    }
    return Tool_Move::Nothing;
}

void Garage_View::Pump_Up(int side)
{
    Touch_Disable();
    GRGV_Hand->HideArrow1();
    // Marked as pumped at the start, not the end, so that Tyre_With(1) below finds only a tyre
    // still waiting.
    tyreDirt_[side]->setTag(2);
    flatTyres_[side]->runAction(FadeTo::create(3, 0));
    tyres_[side]->runAction(FadeTo::create(3, 255));
    const auto work = [this] {
        runAction(Repeat::create(
            Sequence::create({CallFunc::create([] { Play("snd_spray.mp3"); }), DelayTime::create(0.5f)}), 6));
        pumpParts_[0]->setVisible(true);
        pumpParts_[0]->runAction(Sequence::create({RotateTo::create(5, 90), RotateTo::create(0.1f, 0)}));
        Frame_Animation_WO_SOUND(pumpParts_[1], 0, 1, 5, "GRG_Handle_", -1, 0.1f);
    };
    inUse_->runAction(Sequence::create(
        {MoveTo::create(0.25f, garage_car::kPumpAt[side]), DelayTime::create(1), CallFunc::create(work)}));
    // The pump takes 0.25 s to get there and rests 1 s, then six sprays of 0.5 s fill 3 s, which
    // makes the 4.25 s here. The three parts of the sum have to change together.
    scheduleOnce(
        [this](float) {
            pumpParts_[1]->stopAllActions();
            // After the first tyre the other still has tag 1, so the pump is let go and a hint
            // follows; after the second none is left and the step is finished. Stopping part 1 is
            // needed because its frames are played without an end.
            if (Tyre_With(1) < 0) {
                cycle_.Finish_Step();
            } else {
                cycle_.Tool_End();
                cycle_.Hint_Later(0.51f);
            }
        },
        1.25f + 3, "Pump_Done");
}

void Garage_View::Choices_Arrive()
{
    // The side panel starts at 0.95 s and is in at 1.7 s; the icons follow 0.24 s apart, so the
    // fourth starts at 2.42 s and is full size at 2.66 s, just inside the 2.71 s the entry gives.
    // Slower icons need a longer entry.
    Play("Tool_Exit.mp3");
    Slide_Out(airPump_, {0, -kOff}, 0.75f);
    SUB_VIEW_BANNER = false;
    BridgeClass::Hide_Banner_Box_Ad();
    Direction = 1;
    if (GRGV_STN) {
        GRGV_STN->settingButton()->setPosition({60 - Max_Gap_WIDTH, 500 + 0.8f * Max_Gap_HEIGHT});
        GRGV_STN->levelButton()->setPosition({165 - Max_Gap_WIDTH, 500 + 0.8f * Max_Gap_HEIGHT});
    }
    const auto icons = [this] {
        for (int i = 0; i < 4; ++i) {
            mainIcons_[i]->runAction(Sequence::create({DelayTime::create(0.24f * static_cast<float>(i)),
                                                       CallFunc::create([] { Play("Button_Scale.mp3"); }),
                                                       Show::create(),
                                                       EaseBackOut::create(ScaleTo::create(0.24f, 1))}));
        }
    };
    sidePanel_->runAction(Sequence::create({DelayTime::create(0.95f), Show::create(),
                                            CallFunc::create([] { Play("Tool_Exit.mp3"); }),
                                            MoveBy::create(0.75f, {kOff, 0}), CallFunc::create(icons)}));
}

bool Garage_View::Tap_Icon()
{
    // The icons are children of a panel that is scaled and moved, so the touch goes from the scene
    // through world space into the panel's space before it is compared with their boxes.
    const Vec2 point = sidePanel_->convertToNodeSpace(convertToWorldSpace(touchPoint_));
    for (int j = 0; j < 4; ++j) {
        Sprite* icon = mainIcons_[j];
        if (!icon->isVisible() || !icon->getBoundingBox().containsPoint(point)) continue;
        BridgeClass::Vibrate(25);
        // Has to come before the new pulse and the lit picture, because it stops the actions and
        // resets the picture of all four icons, the tapped one included. selectedCategory_
        // likewise has to be set before Btn_Panel_Reset, which picks the thumbnails by it.
        MainIcon_Action();
        icon->runAction(Chosen_Pulse());
        Touch_Duration(0.25f);
        cycle_.Hide_Hints();
        Play("Button_Press.mp3");
        selectedCategory_ = j + 1;
        icon->setTexture(Numbered("GRG_Main_Icon_%d_2.png", j + 1));
        Btn_Panel_Reset();
        // MoveBy adds to where the panel is, so the slide may run only once; a second one would
        // carry the panel another 1000 up and off the screen.
        if (!bottomPanel_->isVisible()) {
            bottomPanel_->setVisible(true);
            Play("Tool_Exit.mp3");
            bottomPanel_->runAction(MoveBy::create(0.5f, {0, kOff}));
        }
        return true;
    }
    return false;
}

bool Garage_View::Tap_Thumb()
{
    const Vec2 point = bottomPanel_->convertToNodeSpace(convertToWorldSpace(touchPoint_));
    for (int k = 0; k < 5; ++k) {
        Sprite* thumb = thumbs_[k];
        // Thumbnails stay hidden until an icon has been tapped, so selectedCategory_ is set by the
        // time one can be chosen.
        if (!thumb->isVisible() || !thumb->getBoundingBox().containsPoint(point)) continue;
        BridgeClass::Vibrate(25);
        Touch_Duration(0.25f);
        cycle_.Hide_Hints();
        Play("Button_Press.mp3");
        selectedThumb_ = k + 1;
        Thumbs_Action();
        // After Thumbs_Action, which stops the actions of all five and would end this pulse too if
        // it came first.
        thumb->runAction(Chosen_Pulse());
        return true;
    }
    return false;
}

bool Garage_View::Tap_Next()
{
    if (!Hit(nextButton_)) return false;
    cycle_.Hide_Hints();
    Play("Button_Press.mp3");
    Touch_Disable();
    BridgeClass::Vibrate(25);
    nextButton_->stopAllActions();
    nextButton_->setVisible(false);
    for (Sprite* icon : mainIcons_) {
        icon->stopAllActions();
        icon->setScale(1);
    }
    for (Sprite* thumb : thumbs_) {
        thumb->stopAllActions();
        thumb->setScale(1);
    }
    Play("Tool_Exit.mp3");
    bottomPanel_->runAction(Sequence::create({MoveBy::create(0.5f, {0, -kOff}), Hide::create()}));
    sidePanel_->runAction(Sequence::create({DelayTime::create(0.75f), CallFunc::create([] { Play("Tool_Exit.mp3"); }),
                                            MoveBy::create(0.75f, {-kOff, 0}), Hide::create()}));
    // The 1.5 s lets both panels leave: the bottom one is out at 0.5 s, the side one moves from
    // 0.75 s to 1.5 s. Story_Reprise is called now, while the sequence is being put together, and
    // only the action it returns waits its turn.
    runAction(Sequence::create({
        DelayTime::create(1.5f),
        CallFunc::create([] {
            SUB_VIEW_BANNER = false;
            BridgeClass::Hide_Banner_Box_Ad();
        }),
        Story_Reprise(GRGV_THINK),
        DelayTime::create(1),
        CallFunc::create([this] { scheduleOnce([this](float) { Tool_Entry_Exit(); }, 0.1f, "Tool_Entry_Exit"); }),
    }));
    return true;
}

void Garage_View::MainIcon_Action()
{
    for (int i = 0; i < 4; ++i) {
        mainIcons_[i]->stopAllActions();
        mainIcons_[i]->setScale(1);
        mainIcons_[i]->setTexture(Numbered("GRG_Main_Icon_%d_1.png", i + 1));
    }
}

void Garage_View::Btn_Panel_Reset()
{
    for (int k = 0; k < 5; ++k) {
        Sprite* thumb = thumbs_[k];
        // Stops the old pulse and any growth still running before starting from 0. The 0.25 s of
        // growth is as long as the touch pause in Tap_Icon.
        thumb->stopAllActions();
        thumb->setScale(0);
        thumb->setVisible(true);
        thumb->runAction(ScaleTo::create(0.25f, 1));
        thumb->setTexture(Numbered("GRG_Thumbs_%d_%d.png", selectedCategory_, k + 1));
    }
}

// The choice changes the car at once and is kept for the later levels. A second tap on the
// sticker shown takes it off again (STICKER_INDEX 0: no sticker).
void Garage_View::Thumbs_Action()
{
    for (Sprite* thumb : thumbs_) {
        thumb->stopAllActions();
        thumb->setScale(1);
    }
    const int k = selectedThumb_;
    switch (selectedCategory_) {
    case 1:
        CAR_INDEX = k;
        // The tag records that the category was visited, whichever number was taken. Body, bonnet
        // and tank are separate pictures numbered by car, so the three have to change together.
        car_->setTag(1);
        car_->setTexture(Numbered("GRG_MainCar_%d.png", k));
        bonnet_->setTexture(Numbered("GRG_Car_%d_Bonet_1.png", k));
        tank_->setTexture(Numbered("GRG_Tank_%d_1.png", k));
        break;
    case 2:
        TAYER_INDEX = k;
        tyres_[0]->setTag(1);
        for (Sprite* tyre : tyres_) tyre->setTexture(Numbered("GRG_Tayer_%d.png", k));
        break;
    case 3:
        LIGHT_INDEX = k;
        headlight_->setTag(1);
        headlight_->setTexture(Numbered("GRG_Light_%d.png", k));
        break;
    default: {
        // Visibility is checked as well as the number: a kept STICKER_INDEX of 3 with the sprite
        // still hidden means that the first tap on 3 puts the sticker on, not off. Taking it off
        // still leaves the tag at 1, so no sticker counts as a choice.
        const bool removing = sticker_->isVisible() && STICKER_INDEX == k;
        STICKER_INDEX = removing ? 0 : k;
        sticker_->setTag(1);
        sticker_->setTexture(Numbered("GRG_Sticker_%d.png", k));
        sticker_->setVisible(!removing);
        break;
    }
    }
    const bool all = categoryChosen(1) && categoryChosen(2) && categoryChosen(3) && categoryChosen(4);
    // The visibility check keeps later choices from starting a second pulse on a button that is
    // already out.
    if (all && !nextButton_->isVisible()) {
        nextButton_->setVisible(true);
        Scale_In_out(nextButton_, 0, -1);
    }
}

bool Garage_View::categoryChosen(int category) const
{
    const std::array<const Sprite*, 4> chosen{car_, tyres_[0], headlight_, sticker_};
    // category runs from 1 to 4, so it is lowered by one for the index, and other values would
    // read outside the array. Tyre 0 answers for both tyres, which get their picture together.
    return chosen[category - 1]->getTag() == 1;
}

void Garage_View::View_Done()
{
    Finish_Level(GRGV_STN, {0, 1});
}
