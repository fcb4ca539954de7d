/*
 * Runs the tent scene as a chain of numbered steps: choose a tent, open the bag, place two rods
 * per corner, place the pegs, hammer them, pump, place the mat and the curtain, choose a flag.
 * Touches are judged by step_, and finishing a step leads to Tool_Entry_Exit, which raises step_
 * and brings in what comes next. In the drag steps inUse_ follows the finger while the real tool
 * is hidden, until a hit or a release ends the hold through Reset_Began. Visibility and tags on
 * the corner sprites are the record of what has been placed.
 */
#include "game/levels/tent/Tent_Making.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/media/particle_system.h"
#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/kit/Drifting_Clouds.h"

// init hands the addresses of these three to Create_Hud_Trio, so nothing may use them before that
// call. Being globals, they can be reached from action callbacks that do not capture this.
Setting_Panel* TM_STN = nullptr;
Hand_Indication* TM_Hand = nullptr;
Thought_popup* TM_THINK = nullptr;

using namespace tent;

namespace {

// Doubles as the closed state of a popup: isOpen compares the layer's position with this exact
// value, so a closed layer must be put here and nowhere else off screen.
const tf::Vec2 kParked{100000000, 100000000};
const tf::Vec2 kOptionPositions[3] = {{200, 380}, {670, 380}, {1140, 380}};
const tf::Vec2 kRodToolAt{101, 271};
// Fixed touch areas in scene coordinates, independent of the sprites' own boxes. The bag hint must
// land inside its area: the tent stands at (556, 220) and the hint is offset by (-230, -50),
// giving (326, 170), within x 290 to 420 and y 114 to 314.
const tf::Rect kBagArea{290, 114, 130, 200};
const tf::Rect kRodToolArea{65, 174, 94, 200};
// Tools wait this far from their place and are slid by the same amount, so a start position and
// its slide belong together: the pump starts at x -225 and comes to rest at 275.
constexpr float kSlide = 500;
// Both delays are run as empty actions on inUse_, which makes Ignores_Touch refuse touches
// meanwhile, so each has to outlast the movement it covers. A rod turns and moves for 0.34 + 1.0 =
// 1.34 seconds; three hammer blows and the final turn take 3 x 0.55 + 0.3 = 1.95 seconds.
constexpr float kRodDelay = 1.7f;
constexpr float kHammerDelay = 2.0f;
constexpr int kVibrate = 35;

// Three clouds in the band 600..650, each its own pace, the second mirrored.
const Cloud_Sky kSky{"Balloon_Cloud.png", {{0, 0.8f, false, 6}, {-70, 0.45f, true, 12}, {-140, 0.65f, false, 18}},
                     170, 600, 650, 1500, false, 18, 7, false};

// The format must hold exactly one %d. Names longer than 63 characters would be cut short by
// snprintf, not overflow the buffer.
std::string Numbered(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Numbered(const char* format, int a, int b)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The parent owns the sprite's place in the scene, and the position is in the parent's space,
// which matters for children of the popups and the plate.
tf::Sprite* Add_Sprite(tf::Node* parent, const std::string& picture, tf::Vec2 position, float scale, bool visible,
                       int zOrder = 0)
{
    auto* sprite = tf::Sprite::create(picture);
    sprite->setPosition(position);
    sprite->setScale(scale);
    sprite->setVisible(visible);
    parent->addChild(sprite, zOrder);
    return sprite;
}

// The tool grows back in from nothing after the delay, with a press sound.
tf::FiniteTimeAction* Grow_In(float delay)
{
    // Callers set the tool's scale to 0 beforehand, since this only scales up to 0.6; without that
    // the tool would appear at its old size the moment Show runs.
    return tf::Sequence::create({
        tf::DelayTime::create(delay),
        tf::CallFunc::create([] { Play("Button_Press.mp3"); }),
        tf::Show::create(),
        tf::EaseBackOut::create(tf::ScaleTo::create(0.5f, 0.6f)),
    });
}

// Two of these squares meet when their centres are within about 50 of each other on both axes, so
// a drop is judged by where the pictures' centres are and not by their full size.
tf::Rect Square_Around(tf::Vec2 centre)
{
    return {centre.x - 25, centre.y - 25, 50, 50};
}

tf::Vec2 Box_Centre(const tf::Rect& box)
{
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

} // namespace

bool Tent_Making::Choice_Popup::isOpen() const
{
    return layer->getPosition() != kParked;
}

tf::Scene* Tent_Making::createScene()
{
    return Create_Scene<Tent_Making>();
}

bool Tent_Making::init()
{
    if (!tf::Layer::init()) {
        return false;
    }
    Direction = 3;
    SUB_VIEW_BANNER = false;
    Create_Hud_Trio(&TM_THINK, &TM_Hand, &TM_STN);

    // The sky, the clouds and the ground share this node so that one setVisible call removes or
    // restores the whole side view when the top view covers it.
    groundView_ = tf::Node::create();
    addChild(groundView_);
    Build_Sky();
    ground_ = Add_Sprite(groundView_, "TM_BG.png", {568, 320}, 1, true);
    topView_ = Add_Sprite(this, "TM_Top_View_Bg.png", {568, 320}, 1, true);
    // Kept visible but fully transparent, because it is brought in and out with fades. It is
    // created before the tent, so it covers the ground view and not the tent.
    topView_->setOpacity(0);
    tentPopup_ = Build_Choice_Popup("TM_Tent_Selection_Popup.png", "TM_Tent_Selection_%d.png", 1);

    pump_ = Add_Sprite(this, "TM_AirPump_Thumb.png", {-225, 144}, Item_Scale, false);
    tent_ = Add_Sprite(this, "TM_Tent_Anim_1_1.png", {556, 220}, Item_Scale, false);
    // Tag -1 means the bag has not been opened yet; Step_Touch sets it to 1 on the accepted tap.
    tent_->setTag(-1);
    mat_ = Add_Sprite(this, "TM_Use_Mat.png", {644, 265}, Item_Scale, false);
    curtain_ = Add_Sprite(this, "TM_Curtain.png", {628, 295}, Item_Scale, false);
    Build_Corners();
    Build_Tools();
    // Created after the tent, mat, curtain and tools, so at the same z order it is drawn over them
    // when it opens.
    flagPopup_ = Build_Choice_Popup("TM_Flag_Selection_Popup.png", "TM_Flag_Use_%d.png", 0.8f);

    panel_ = Create_Progress_Panel({Max_Gap_WIDTH + 2100, 320});
    inUse_ = Create_In_Use_Sprite(2);
    // The markers get z order 3, above the dragged tool at 2, so they stay visible while a tool is
    // held over them.
    for (std::size_t k = 0; k < corners_.size(); ++k) {
        corners_[k].marker = Add_Sprite(this, "Round_Indication.png", kCorners[k].marker, 1, false, 3);
    }
    particle_ = tf::ParticleSystem::create("TM_Particle.plist");
    // One particle system serves the whole scene. It is stopped and parked here, and
    // Tool_Done_Particle moves and restarts it for each reward.
    particle_->setPosition(kParked);
    particle_->stopSystem();
    addChild(particle_, 4);

    Register_Touch();
    Apply_Screen_Fit(TM_STN);
    return true;
}

void Tent_Making::Build_Sky()
{
    Add_Sprite(groundView_, "TM_SKY.png", {568, 320}, 1, true);
    auto* skyParticle = tf::ParticleSystem::create("Balloon_SkyParticle.plist");
    skyParticle->setPosition(600, 625);
    groundView_->addChild(skyParticle);
    Drifting_Clouds(groundView_, kSky);
}

// Creates the sprites of all four corners hidden and already at their places. Their boxes are used
// for hit tests and their positions for hints while they are still invisible, so positions must be
// right from the start.
void Tent_Making::Build_Corners()
{
    for (std::size_t k = 0; k < corners_.size(); ++k) {
        const Corner& c = kCorners[k];
        Corner_Nodes& n = corners_[k];
        n.firstRod = Add_Sprite(this, "TM_Rod_1.png", c.rodStart, Item_Scale, false);
        n.secondRod = Add_Sprite(this, "TM_Rod_2.png", c.rodStart, Item_Scale, false);
        n.line = Add_Sprite(this, Numbered("TM_Line_%d.png", chosenTent_), c.line, 1, false);
        // Anchored at its top edge, the line stays fixed there and grows from a short stub: its
        // vertical scale goes from 0.12 to 0.4 with the first rod and to 0.6 with the second.
        n.line->setAnchorPoint({0.5f, 1});
        n.line->setScale(Item_Scale, 0.12f);
        n.line->setRotation(c.angle);
        // The line's tag stays -1 until the second rod of its corner is placed, and the peg's
        // until it has been struck; both then become 1.
        n.line->setTag(-1);
        n.peg = Add_Sprite(this, "TM_Nail_1.png", c.peg, Item_Scale, false);
        n.peg->setRotation(-c.angle);
        n.peg->setTag(-1);
        n.hammer = Add_Sprite(this, Struck_From_Left(static_cast<int>(k)) ? "TM_Hammer_Use_1.png" : "TM_Hammer_Use_2.png",
                              c.hammer, Item_Scale, false);
        n.hammer->setAnchorPoint({0.5f, 0});
        n.hammer->setRotation(c.hammerRotation);
    }
}

void Tent_Making::Build_Tools()
{
    for (int i = 0; i < 2; ++i) {
        const std::string name = Numbered("TM_Rod_%d.png", i + 1);
        rodTools_[static_cast<std::size_t>(i)] = Add_Sprite(this, name, kRodToolAt, Item_Scale, false);
        // The picture name is kept as the node name so that Step_Touch can give the dragged sprite
        // the same picture as the rod taken.
        rodTools_[static_cast<std::size_t>(i)]->setName(name);
    }
    // Both tools wait one slide to the left of their place, so sliding in by kSlide leaves them at
    // x 84 - Max_Gap_WIDTH.
    const tf::Vec2 offLeft{84 - Max_Gap_WIDTH - kSlide, 176};
    pegTool_ = Add_Sprite(this, "TM_Nail_1.png", offLeft, 1, false);
    pegTool_->setAnchorPoint({0.5f, 0});
    hammerTool_ = Add_Sprite(this, "TM_Hammer.png", offLeft, Item_Scale, false);
    hammerTool_->setAnchorPoint({0.5f, 0});

    plate_ = Add_Sprite(this, "TM_Plate.png", {Max_Gap_WIDTH + 1476, 85}, Item_Scale, false);
    const tf::Size& size = plate_->getContentSize();
    // A child of the plate, so it travels with it. Its position is in plate space and has to go
    // through Scene_Point before it is compared with or animated to scene positions.
    thumb_ = Add_Sprite(plate_, "TM_Sheet_Thumb.png", {size.width / 2 - 70, size.height / 2 + 35}, 1, true);
    finalFlag_ = Add_Sprite(this, "TM_Flag_Use_1.png", {199, 178}, Item_Scale - 0.2f, false);
}

Tent_Making::Choice_Popup Tent_Making::Build_Choice_Popup(const char* picture, const char* optionFormat,
                                                          float optionScale)
{
    Choice_Popup popup;
    popup.layer = tf::Layer::create();
    popup.layer->setPosition(kParked);
    addChild(popup.layer);
    popup.black = Add_Sprite(popup.layer, "Black_Screen.png", {568, 320}, 2, true);
    popup.black->setOpacity(0);
    popup.picture = Add_Sprite(popup.layer, picture, {568, 320}, Item_Scale - 0.3f, true);
    for (int i = 0; i < 3; ++i) {
        // Options start hidden and are shown one after another by Open_Choice_Popup. They are
        // children of the picture, so they scale with it and are hit-tested in its space.
        popup.options[static_cast<std::size_t>(i)] =
            Add_Sprite(popup.picture, Numbered(optionFormat, i + 1), kOptionPositions[i], optionScale, false);
    }
    popup.close = Add_Sprite(popup.picture, "TM_Close.png", {1307, 758}, 1, true);
    return popup;
}

void Tent_Making::Open_Tent_Selection_Popup()
{
    Open_Choice_Popup(tentPopup_);
}

void Tent_Making::Open_Flag_Selection_Popup()
{
    Open_Choice_Popup(flagPopup_);
}

// The picture's one-second scaling also locks input, since Ignores_Touch checks whether it is
// running. The hint waits for that to end, so the hand points at the option's final place.
void Tent_Making::Open_Choice_Popup(const Choice_Popup& popup)
{
    Play("PanelIn.mp3");
    popup.layer->setPosition(0, 0);
    popup.black->runAction(tf::FadeIn::create(0.2f));
    popup.picture->runAction(tf::Sequence::create({
        tf::EaseBackOut::create(tf::ScaleTo::create(1.0f, 0.6f)),
        tf::CallFunc::create([this] { Tool_Indication(); }),
    }));
    // The third option is still jumping at 1.18 + 0.5 = 1.68 seconds, after the picture has
    // settled at 1.0; Choice_Touch therefore refuses options that have running actions.
    const float delays[3] = {0.7f, 0.94f, 1.18f};
    for (int i = 0; i < 3; ++i) {
        tf::Sprite* option = popup.options[static_cast<std::size_t>(i)];
        option->runAction(tf::Sequence::create({
            tf::DelayTime::create(delays[i]),
            tf::CallFunc::create([] { Play("Button_Scale.mp3"); }),
            tf::Show::create(),
            tf::JumpBy::create(0.5f, {0, 0}, 100, 1),
        }));
    }
}

void Tent_Making::Close_Tent_Selection_Popup()
{
    Close_Choice_Popup(tentPopup_, [this] {
        tent_->setVisible(true);
        tent_->runAction(tf::JumpBy::create(1.0f, {0, 0}, 50, 3));
        Tool_Done_Particle({361, 252});
        // step_ still counts the tent choice here. This call moves it on and, as that step brings
        // in no tool, goes straight to the hint for the bag.
        Tool_Entry_Exit();
    });
}

void Tent_Making::Close_Flag_Selection_Popup()
{
    Close_Choice_Popup(flagPopup_, [this] {
        Play("Tool_Exit.mp3");
        finalFlag_->setTexture(Numbered("TM_Flag_Use_%d.png", chosenFlag_));
        // From this moment Ignores_Touch refuses every touch, as nothing hides the flag again; the
        // rest of the scene runs on timers.
        finalFlag_->setVisible(true);
        finalFlag_->runAction(tf::JumpBy::create(1.0f, {0, 0}, 20, 3));
        Tool_Done_Particle(finalFlag_->getPosition());
        Schedule_Entry_Exit(2.0f);
    });
}

// Fades and shrinks the popup, then parks the layer and runs the callback. The layer is parked
// first, so isOpen is already false when the callback moves the scene on.
void Tent_Making::Close_Choice_Popup(const Choice_Popup& popup, std::function<void()> closed)
{
    Play("PanelOut.mp3");
    popup.black->runAction(tf::FadeOut::create(0.5f));
    popup.picture->runAction(tf::EaseBackIn::create(tf::ScaleTo::create(0.5f, 0.3f)));
    // The delayed callback takes copies of the layer pointer and of the function, as the
    // parameters are gone by the time it runs half a second later.
    tf::Layer* layer = popup.layer;
    layer->runAction(tf::Sequence::create({
        tf::DelayTime::create(0.5f),
        tf::CallFunc::create([layer, closed] {
            layer->setPosition(kParked);
            closed();
        }),
    }));
}

// Handles one tap while a popup is open: an option, the close button or the area outside the
// picture. pick stores the choice before the close begins; closing without an option leaves the
// earlier choice in force, and the scene continues either way.
void Tent_Making::Choice_Touch(const Choice_Popup& popup, std::function<void(int)> pick)
{
    const tf::Vec2 local = popup.picture->convertToNodeSpace(convertToWorldSpace(touchPoint_));
    // A close already pending (an option taken, or the close button) takes no second option.
    const bool closing = popup.layer->getNumberOfRunningActions() > 0;
    for (int i = 0; i < 3 && !closing; ++i) {
        tf::Sprite* option = popup.options[static_cast<std::size_t>(i)];
        // Refuses options that are still waiting to appear or are jumping in, since both count as
        // running actions.
        if (!option->getBoundingBox().containsPoint(local) || option->getNumberOfRunningActions() > 0) {
            continue;
        }
        Tap_Sound();
        Scale_In_out(option, 0, 1);
        pick(i + 1);
        const bool tentPopup = popup.layer == tentPopup_.layer;
        // Run on the layer itself because its running actions are what marks a pending close.
        // After 0.61 seconds the popup's own close function starts, and parking follows 0.5
        // seconds later.
        popup.layer->runAction(Close_After(0.61f, tentPopup));
        Particle(this, Scene_Point(popup.picture, option->getPosition()), 0.1f, false, 2);
        break;
    }

    const tf::Size& size = popup.picture->getContentSize();
    const bool onClose = popup.close->getBoundingBox().containsPoint(local);
    const bool inPicture = tf::Rect(0, 0, size.width, size.height).containsPoint(local);
    // A tap on the picture beside the options does nothing. After an option was taken the layer
    // already runs its close, so this return also prevents a second one.
    if ((!onClose && inPicture) || popup.layer->getNumberOfRunningActions() > 0) {
        return;
    }
    float delay = 0;
    if (onClose) {
        Tap_Sound();
        Scale_In_out(popup.close, 0, 1);
        delay = 0.5f;
    }
    Touch_Duration(delay);
    popup.layer->runAction(Close_After(delay, popup.layer == tentPopup_.layer));
}

// Only waits and then calls the matching close function, whose callback decides how the scene goes
// on; the flag is captured by value for that later call.
tf::FiniteTimeAction* Tent_Making::Close_After(float delay, bool tentPopup)
{
    return tf::Sequence::create({
        tf::DelayTime::create(delay),
        tf::CallFunc::create([this, tentPopup] {
            if (tentPopup) {
                Close_Tent_Selection_Popup();
            } else {
                Close_Flag_Selection_Popup();
            }
        }),
    });
}

// Goes through world space, so the result is right for children of scaled or moving parents. It
// holds only for the moment of the call.
tf::Vec2 Tent_Making::Scene_Point(const tf::Node* node, tf::Vec2 local) const
{
    return convertToNodeSpace(node->convertToWorldSpace(local));
}

void Tent_Making::Schedule_Indication(float delay)
{
    // The key is what Clear_Hints uses to cancel a waiting hint. A hint must therefore be
    // scheduled after Reset_Began or Tap_Sound, as either would remove it.
    scheduleOnce([this](float) { Tool_Indication(); }, delay, "Tool_Indication");
}

void Tent_Making::Schedule_Entry_Exit(float delay)
{
    // Has its own key, so clearing the hints does not cancel a pending change of step. Until it
    // fires, step_ still names the finished step and the touch handlers must refuse repeats
    // themselves.
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, delay, "Tool_Entry_Exit");
}

// The sign of dx gives the direction, while out only selects the easing and whether the sprite
// ends hidden. The plate, for example, enters from the right with a dx of -kSlide and out set to
// false.
void Tent_Making::Slide_Tool(tf::Sprite* tool, float dx, bool out, float delay)
{
    // Sliding in, the tool shows first and overshoots; sliding out, it winds up and hides at the end.
    std::vector<tf::FiniteTimeAction*> slide{tf::DelayTime::create(delay),
                                             tf::CallFunc::create([] { Play("Tool_Exit.mp3"); })};
    if (out) {
        slide.push_back(tf::EaseBackIn::create(tf::MoveBy::create(0.5f, {dx, 0})));
        slide.push_back(tf::Hide::create());
    } else {
        slide.push_back(tf::Show::create());
        slide.push_back(tf::EaseBackOut::create(tf::MoveBy::create(0.5f, {dx, 0})));
    }
    tool->runAction(tf::Sequence::create(slide));
}

tf::FiniteTimeAction* Tent_Making::Plate_Leaves(tf::Sprite* placed)
{
    return tf::Sequence::create({
        tf::DelayTime::create(0.3f),
        tf::CallFunc::create([this, placed] { Tool_Done_Particle(placed->getPosition()); }),
        tf::DelayTime::create(1.0f),
        tf::CallFunc::create([] { Play("Tool_Exit.mp3"); }),
        tf::EaseBackIn::create(tf::MoveBy::create(0.5f, {kSlide, 0})),
    });
}

void Tent_Making::Tool_Entry_Exit()
{
    // The cases are numbered by the step just finished, whereas Tool_Indication and the touch
    // handlers read the raised step_. Case 1, for example, runs once the bag is open and brings in
    // the rod for step 2.
    const int value = step_++;
    switch (value) {
    case 1:
        rodTools_[0]->setScale(0);
        rodTools_[0]->runAction(Grow_In(0.24f));
        Schedule_Indication(1.0f);
        break;
    case 2:
        Slide_Tool(pegTool_, kSlide, false, 0.2f);
        Schedule_Indication(1.0f);
        break;
    case 3:
        Slide_Tool(hammerTool_, kSlide, false, 0.2f);
        Schedule_Indication(1.0f);
        break;
    case 4: {
        Slide_Tool(hammerTool_, -kSlide, true, 0.2f);
        auto fadeAway = [](tf::Node* node, float seconds) {
            node->runAction(tf::Sequence::create({tf::DelayTime::create(2.0f), tf::FadeOut::create(seconds)}));
        };
        for (const Corner_Nodes& n : corners_) {
            for (tf::Sprite* node : {n.firstRod, n.secondRod, n.line, n.peg}) {
                fadeAway(node, 0.3f);
            }
        }
        // The ground view returns before the top view starts to fade, so the fade reveals it.
        // Rods, lines and pegs are gone at 2.3 seconds, just when the tent changes to its side
        // picture.
        topView_->runAction(tf::Sequence::create({
            tf::DelayTime::create(2.0f),
            tf::CallFunc::create([this] { groundView_->setVisible(true); }),
            tf::FadeOut::create(0.4f),
        }));
        tent_->runAction(tf::Sequence::create({
            tf::DelayTime::create(2.3f),
            tf::CallFunc::create([this] {
                tent_->setPositionX(tent_->getPositionX() + 55);
                // Frame 7 is the flat starting point for pumping and must agree with kPumpStart,
                // from which Pump_Touch counts on.
                tent_->setTexture(Numbered("TM_Tent_Anim_%d_%d.png", chosenTent_, 7));
            }),
        }));
        pump_->runAction(tf::Sequence::create({
            tf::DelayTime::create(3.5f),
            tf::CallFunc::create([] {
                SUB_VIEW_BANNER = true;
                BridgeClass::Show_Top_Banner_Ad();
                Play("Tool_Exit.mp3");
            }),
            tf::Show::create(),
            tf::EaseBackOut::create(tf::MoveBy::create(0.5f, {kSlide, 0})),
        }));
        // The pump settles at 3.5 + 0.5 = 4.0 seconds. An earlier hint would read its position
        // while it is still off screen or moving.
        Schedule_Indication(4.2f);
        break;
    }
    case 5:
        Tool_Done_Particle(tent_->getPosition());
        Slide_Tool(pump_, -kSlide, true, 1.0f);
        Slide_Tool(plate_, -kSlide, false, 2.0f);
        Schedule_Indication(2.8f);
        break;
    case 6:
        // A single sequence keeps the plate running from leaving to returning, which locks input
        // throughout. The thumb changes picture at 1.8 + 1.0 = 2.8 seconds, while the plate is
        // away, and is shown again because picking it up had hidden it.
        plate_->runAction(tf::Sequence::create({
            Plate_Leaves(mat_),
            tf::DelayTime::create(1.0f),
            tf::CallFunc::create([this] {
                thumb_->setTexture("TM_Curtain_Thumb.png");
                thumb_->setVisible(true);
            }),
            tf::EaseBackOut::create(tf::MoveBy::create(0.5f, {-kSlide, 0})),
        }));
        Schedule_Indication(3.5f);
        break;
    case 7:
        plate_->runAction(tf::Sequence::create({
            Plate_Leaves(curtain_),
            tf::Hide::create(),
        }));
        // The plate has left after 1.8 seconds and the popup follows at 4.0. Its opening triggers
        // the hint, so none is scheduled here.
        scheduleOnce([this](float) { Open_Flag_Selection_Popup(); }, 4.0f, "Open_Flag_Selection_Popup");
        break;
    case 8:
        // The thought popup opens after one second and closes at about four; the level is finished
        // at seven, after it is gone.
        runAction(tf::Sequence::create({
            tf::DelayTime::create(1.0f),
            tf::CallFunc::create([] {
                SUB_VIEW_BANNER = false;
                BridgeClass::Hide_Banner_Box_Ad();
                TM_THINK->Open_Popup_Effect();
            }),
            tf::DelayTime::create(3.0f),
            tf::CallFunc::create([] { TM_THINK->Close_Popup_Effect(); }),
        }));
        scheduleOnce([this](float) { View_Done(); }, 7.0f, "View_Done");
        break;
    default:
        Tool_Indication();
        break;
    }
}

// Shows the hand for the current step, aimed at the first corner that still needs work. Positions
// are read at the call, so it should run only once the tool has arrived.
void Tent_Making::Tool_Indication()
{
    Hide_All_Hints(TM_Hand);
    auto tap = [](tf::Vec2 point) { TM_Hand->TapEffect(point, 1, 0.6f, -1, 45); };
    auto move = [](tf::Vec2 from, tf::Vec2 to) { TM_Hand->OneWayMove(from, to, 45, 0, 0.4f, -1); };
    switch (step_) {
    case 0:
        tap(Scene_Point(tentPopup_.picture, tentPopup_.options[0]->getPosition()) + tf::Vec2(-20, -100));
        break;
    case 1:
        tap(tent_->getPosition() + tf::Vec2(-230, -50));
        break;
    case 2:
        if (firstRodPhase_) {
            for (std::size_t k = 0; k < corners_.size(); ++k) {
                if (!corners_[k].line->isVisible()) {
                    move(rodTools_[0]->getPosition(), kCorners[k].rodStart);
                    break;
                }
            }
        } else {
            // The second rod has to go to the corner that received the first, so the hint is not
            // free to choose. currentCorner_ counts from 1, hence the subtraction.
            move(rodTools_[1]->getPosition(), kCorners[static_cast<std::size_t>(currentCorner_ - 1)].rodStart);
        }
        break;
    case 3:
        for (const Corner_Nodes& n : corners_) {
            if (!n.peg->isVisible()) {
                move(pegTool_->getPosition(), n.peg->getPosition() + tf::Vec2(0, -35));
                break;
            }
        }
        break;
    case 4:
        for (const Corner_Nodes& n : corners_) {
            if (n.peg->getTag() == -1) {
                move(hammerTool_->getPosition(), n.peg->getPosition() + tf::Vec2(0, -25));
                break;
            }
        }
        break;
    case 5:
        // The hand taps on the pump itself: 220 to its left it would point at empty grass.
        tap(pump_->getPosition());
        break;
    case 6:
    case 7:
        // Worked out anew for each hint, because the thumb's scene position changes whenever the
        // plate slides.
        thumbPosition_ = Scene_Point(plate_, thumb_->getPosition());
        move(thumbPosition_, (step_ == 6 ? mat_ : curtain_)->getPosition());
        break;
    case 8:
        tap(Scene_Point(flagPopup_.picture, flagPopup_.options[0]->getPosition()) + tf::Vec2(-20, -80));
        break;
    default:
        break;
    }
}

// The 0.2 second wait is run on the shared particle system, so a later call moves the burst away
// from an earlier one.
void Tent_Making::Tool_Done_Particle(tf::Vec2 position)
{
    Appriciation();
    particle_->runAction(tf::Sequence::create({
        tf::DelayTime::create(0.2f),
        tf::CallFunc::create([this, position] {
            particle_->setPosition(position);
            particle_->resetSystem();
            Play("tool_particle.mp3");
        }),
    }));
}

bool Tent_Making::Ignores_Touch() const
{
    // A held tool blocks a second touch from starting anything. Running actions serve as locks
    // too: inUse_ is kept busy during rod and hammer animations, and the plate during its slides.
    return PopupOpen || Introduction || toolHeld_ ||
           Any_Running({inUse_, panel_.back, panel_.bar, tentPopup_.picture, flagPopup_.picture, plate_}) ||
           finalFlag_->isVisible();
}

bool Tent_Making::onTouchBegan(tf::Touch* touch, tf::Event* event)
{
    // Stored before the checks because the popup and step handlers read touchPoint_ instead of
    // taking the touch.
    touchPoint_ = Touch_Point(touch);
    if (Ignores_Touch()) {
        return true;
    }
    if (tentPopup_.isOpen()) {
        Choice_Touch(tentPopup_, [this](int i) {
            chosenTent_ = i;
            tent_->setTexture(Numbered("TM_Tent_Anim_%d_1.png", i));
            // The lines were created earlier with the previous tent choice, so their pictures have
            // to follow the new one.
            for (const Corner_Nodes& n : corners_) {
                n.line->setTexture(Numbered("TM_Line_%d.png", i));
            }
        });
        return true;
    }
    if (flagPopup_.isOpen()) {
        Choice_Touch(flagPopup_, [this](int i) { chosenFlag_ = i; });
        return true;
    }
    Step_Touch();
    return true;
}

void Tent_Making::Step_Touch()
{
    switch (step_) {
    case 1:
        // The tent must have finished its entry jump, and the tag rejects further taps during the
        // 1.5 seconds in which step_ is still 1.
        if (kBagArea.containsPoint(touchPoint_) && tent_->getNumberOfRunningActions() == 0 && tent_->getTag() == -1) {
            Tap_Sound();
            tent_->setTag(1);
            Play("open_curtain.mp3");
            Frame_Animation_WO_SOUND(tent_, 1, 2, 6, Numbered("TM_Tent_Anim_%d_", chosenTent_), 1, 0.15f);
            tent_->runAction(tf::MoveTo::create(0.5f, {568, 320}));
            topView_->runAction(tf::Sequence::create({
                tf::DelayTime::create(0.7f),
                tf::CallFunc::create([] { Play("WV_Blanket_Move.mp3"); }),
                tf::FadeIn::create(0.5f),
                tf::CallFunc::create([this] { groundView_->setVisible(false); }),
            }));
            Schedule_Entry_Exit(1.5f);
        }
        break;
    case 2:
        if (kRodToolArea.containsPoint(touchPoint_)) {
            // Both rods share one place and only one is shown at a time, so visibility tells which
            // was taken. rodHeld_ counts from 1.
            for (int i = 0; i < 2; ++i) {
                tf::Sprite* rod = rodTools_[static_cast<std::size_t>(i)];
                if (rod->isVisible()) {
                    rodHeld_ = i + 1;
                    Click_Common_Action(rod, rod->getName(), touchPoint_);
                    break;
                }
            }
        }
        break;
    case 3:
        if (pegTool_->getBoundingBox().containsPoint(touchPoint_) && pegTool_->isVisible()) {
            Click_Common_Action(pegTool_, "TM_Nail_1.png", touchPoint_);
        }
        break;
    case 4:
        if (hammerTool_->getBoundingBox().containsPoint(touchPoint_) && hammerTool_->isVisible() &&
            hammerTool_->getNumberOfRunningActions() == 0) {
            Click_Common_Action(hammerTool_, "TM_Hammer.png", touchPoint_);
        }
        break;
    case 5:
        Pump_Touch();
        break;
    case 6:
    case 7:
        Plate_Touch();
        break;
    default:
        break;
    }
}

void Tent_Making::Pump_Touch()
{
    // A pump counts only while the pump runs nothing (neither its slide nor its last press), and
    // the count is read at the tap, so only the fourth press ends the step.
    if (!pump_->getBoundingBox().containsPoint(touchPoint_) || !pump_->isVisible() ||
        pump_->getNumberOfRunningActions() > 0 || pumpCount_ >= kPumpFull) {
        return;
    }
    TM_Hand->HideHand();
    Play("AirPump_SFX.mp3");
    pump_->setTexture("TM_AirPump_2.png");
    // Raised before the picture is chosen: the first press shows frame 8 and the fourth frame 11.
    // At 11 the guard above refuses more presses while the step change is pending.
    ++pumpCount_;
    tent_->setTexture(Numbered("TM_Tent_Anim_%d_%d.png", chosenTent_, pumpCount_));
    const bool full = pumpCount_ == kPumpFull;
    pump_->runAction(tf::Sequence::create({
        tf::DelayTime::create(0.15f),
        tf::CallFunc::create([this, full] {
            pump_->setTexture("TM_AirPump_1.png");
            if (full) {
                Schedule_Entry_Exit(1.0f);
            } else {
                Tool_Indication();
            }
        }),
    }));
}

void Tent_Making::Plate_Touch()
{
    const tf::Vec2 local = plate_->convertToNodeSpace(convertToWorldSpace(touchPoint_));
    if (!thumb_->getBoundingBox().containsPoint(local) || !thumb_->isVisible()) {
        return;
    }
    // The item is shown at its destination and pulses between dark and normal as a drop target.
    // That tint repeats without end, so both Tool_End and Plate_Object_Intersect have to stop it
    // and restore white.
    const bool mat = step_ == 6;
    Click_Common_Action(thumb_, mat ? "TM_Use_Mat.png" : "TM_Curtain.png", touchPoint_);
    tf::Sprite* target = mat ? mat_ : curtain_;
    target->setVisible(true);
    target->runAction(tf::RepeatForever::create(tf::Sequence::create({
        tf::TintTo::create(0.2f, 100, 100, 100),
        tf::TintTo::create(0.2f, 255, 255, 255),
    })));
}

// Swaps the resting tool for the dragged sprite. Tap_Sound has to come before Tap_Indication,
// because it clears the markers that the latter turns on.
void Tent_Making::Click_Common_Action(tf::Sprite* tool, const std::string& textureName, tf::Vec2 point)
{
    Tap_Sound();
    toolHeld_ = true;
    tool->setVisible(false);
    const bool plateStep = step_ == 6 || step_ == 7;
    // Rods, peg and hammer are held by their lower end, mat and curtain by the centre. The peg
    // tool is built at scale 1, so its dragged copy uses 1 while the others use 0.6.
    Show_In_Use(inUse_, textureName, point, plateStep ? tf::Vec2(0.5f, 0.5f) : tf::Vec2(0.5f, 0),
                step_ == 3 ? 1.0f : 0.6f);
    Tap_Indication();
    TM_STN->Hide_All_Btn();
}

void Tent_Making::Tap_Indication()
{
    Hide_All_Hints(TM_Hand);
    auto pulse = [](tf::Sprite* marker) {
        marker->setVisible(true);
        Scale_In_out(marker, 0, -1);
    };
    for (std::size_t k = 0; k < corners_.size(); ++k) {
        const Corner_Nodes& n = corners_[k];
        bool show = false;
        switch (step_) {
        case 2:
            // The first rod may go to any corner whose line is not yet shown. The second is
            // offered only the corner in progress, whose line is visible but still tagged -1.
            if (firstRodPhase_ && rodHeld_ == 1) {
                show = !n.line->isVisible();
            } else {
                show = static_cast<int>(k) + 1 == currentCorner_ && n.line->isVisible() && n.line->getTag() == -1;
            }
            break;
        case 3:
            show = !n.peg->isVisible();
            break;
        case 4:
            show = n.peg->getTag() == -1;
            break;
        default:
            break;
        }
        if (show) {
            pulse(n.marker);
        }
    }
}

void Tent_Making::onTouchMoved(tf::Touch* touch, tf::Event* event)
{
    touchPoint_ = Touch_Point(touch);
    // A hit clears toolHeld_ during the drag, so the rest of the same finger movement has no
    // effect.
    if (!toolHeld_) {
        return;
    }
    inUse_->setPosition(touchPoint_);
    switch (step_) {
    case 2:
        Rod_Action();
        break;
    case 3:
        Nail_Action();
        break;
    case 4:
        Hammer_Action();
        break;
    case 6:
    case 7:
        Plate_Object_Intersect();
        break;
    default:
        break;
    }
}

void Tent_Making::onTouchEnded(tf::Touch* touch, tf::Event* event)
{
    touchPoint_ = Touch_Point(touch);
    // If the tool was already placed during the move, nothing is held and it must not fly back.
    // Otherwise it returns, and the hint is scheduled only after Tool_End, which cancels waiting
    // hints.
    if (!toolHeld_) {
        return;
    }
    Tool_End();
    Schedule_Indication(0.5f);
}

tf::Sprite* Tent_Making::Tool_Source() const
{
    switch (step_) {
    case 2:
        // Valid only while a rod is held, as rodHeld_ is then 1 or 2 and indexes the array from 0.
        return rodTools_[static_cast<std::size_t>(rodHeld_ - 1)];
    case 3:
        return pegTool_;
    case 4:
        return hammerTool_;
    case 6:
    case 7:
        return thumb_;
    default:
        return nullptr;
    }
}

tf::Sprite* Tent_Making::Plate_Target() const
{
    return step_ == 6 ? mat_ : curtain_;
}

// Sends a released tool home without placing it. The dragged sprite flies back for 0.2 seconds and
// the real tool appears as it arrives; the running move keeps new touches out meanwhile.
void Tent_Making::Tool_End()
{
    inUse_->stopAllActions();
    tf::Sprite* source = Tool_Source();
    if (source != nullptr) {
        tf::Vec2 home = source->getPosition();
        if (source == thumb_) {
            home = Scene_Point(plate_, thumb_->getPosition());
            // The previewed item was never placed, so its pulse is stopped, its colour restored
            // and it is hidden again.
            tf::Sprite* target = Plate_Target();
            target->stopAllActions();
            target->setColor({255, 255, 255});
            target->setVisible(false);
            target->setOpacity(255);
        }
        inUse_->runAction(tf::Sequence::create({tf::MoveTo::create(0.2f, home), tf::Hide::create()}));
        source->runAction(tf::Sequence::create({tf::DelayTime::create(0.2f), tf::Show::create()}));
    }
    Reset_Began();
}

// The markers go back to scale 1 since stopping the pulse can leave them at an in-between size,
// and Rod_Action tests against their boxes.
void Tent_Making::Clear_Hints()
{
    unschedule("Tool_Indication");
    for (const Corner_Nodes& n : corners_) {
        n.marker->stopAllActions();
        n.marker->setVisible(false);
        n.marker->setScale(1);
    }
    Hide_All_Hints(TM_Hand);
}

void Tent_Making::Tap_Sound()
{
    Clear_Hints();
    Play("Button_Press.mp3");
}

// Ends a hold both on a hit and on a release. Code that schedules or shows a hint has to run after
// it, because it clears the hints.
void Tent_Making::Reset_Began()
{
    Clear_Hints();
    ground_->stopAllActions();
    TM_STN->Show_All_Btn();
    toolHeld_ = false;
}

void Tent_Making::Rod_Action()
{
    // The test uses the centre of the dragged picture, not the finger, which holds the rod at its
    // lower end.
    const tf::Rect drop = Square_Around(Box_Centre(inUse_->getBoundingBox()));
    if (firstRodPhase_) {
        if (rodHeld_ != 1) {
            return;
        }
        for (std::size_t k = 0; k < corners_.size(); ++k) {
            const Corner_Nodes& n = corners_[k];
            // A hidden marker still has a box, so filled corners must be ruled out by their rod
            // and line. The rod is shown at once, while the line appears only 0.8 seconds later.
            if (drop.intersectsRect(n.marker->getBoundingBox()) && !n.firstRod->isVisible() && !n.line->isVisible()) {
                currentCorner_ = static_cast<int>(k) + 1;
                firstRodPhase_ = false;
                BridgeClass::Vibrate(kVibrate);
                Reset_Began();
                Rod_Landing(static_cast<int>(k), true);
                return;
            }
        }
        return;
    }
    const std::size_t k = static_cast<std::size_t>(currentCorner_ - 1);
    const Corner_Nodes& n = corners_[k];
    if (!drop.intersectsRect(n.marker->getBoundingBox()) || n.secondRod->isVisible()) {
        return;
    }
    firstRodPhase_ = true;
    Reset_Began();
    BridgeClass::Vibrate(kVibrate);
    Rod_Landing(static_cast<int>(k), false);
}

// Turns the rod to the corner's angle, moves it to its target and lengthens the line. After a
// first rod the second is offered for the same corner; after a second the corner is closed and the
// next first rod, or the next step, follows.
void Tent_Making::Rod_Landing(int index, bool first)
{
    const Corner& c = kCorners[static_cast<std::size_t>(index)];
    const Corner_Nodes& n = corners_[static_cast<std::size_t>(index)];
    tf::Sprite* rod = first ? n.firstRod : n.secondRod;
    const tf::Vec2 target = first ? c.firstRodTarget : c.secondRodTarget;
    rod->setVisible(true);
    rod->runAction(tf::Sequence::create({
        tf::Spawn::create({tf::RotateTo::create(0.34f, c.angle), tf::CallFunc::create([] { Play("Rod_Rotate.mp3"); })}),
        tf::CallFunc::create([] { Play("Rod_Move.mp3"); }),
        tf::MoveTo::create(1.0f, target),
        first ? static_cast<tf::FiniteTimeAction*>(tf::DelayTime::create(0))
              : tf::CallFunc::create([this, target] { Tool_Done_Particle(target); }),
    }));
    n.line->runAction(tf::Sequence::create({
        tf::DelayTime::create(0.8f),
        tf::Show::create(),
        tf::ScaleTo::create(1.0f, 0.6f, first ? 0.4f : 0.6f),
        first ? static_cast<tf::FiniteTimeAction*>(tf::CallFunc::create([this, target] {
            // The second rod starts to grow at 0.8 + 1.0 = 1.8 seconds, just after kRodDelay has
            // released the input lock.
            Tool_Done_Particle(target);
            rodTools_[1]->setScale(0);
            rodTools_[1]->runAction(Grow_In(0));
        }))
              : tf::DelayTime::create(0),
    }));
    inUse_->setVisible(false);
    inUse_->runAction(tf::DelayTime::create(kRodDelay));
    if (first) {
        Schedule_Indication(2.0f);
        return;
    }
    n.line->setTag(1);
    ++cornersDone_;
    if (cornersDone_ == kCornerCount) {
        Schedule_Entry_Exit(2.5f);
        return;
    }
    rodTools_[0]->setScale(0);
    // The rod begins to grow in at 2.24 seconds; until then no rod is visible in the tool area, so
    // a tap there finds nothing to take.
    rodTools_[0]->runAction(Grow_In(2.24f));
    Schedule_Indication(2.5f);
}

void Tent_Making::Nail_Action()
{
    for (const Corner_Nodes& n : corners_) {
        // A peg that is not placed yet is invisible but already at its spot, so its box serves as
        // the drop target. If two qualify, the lower corner wins.
        if (!inUse_->getBoundingBox().intersectsRect(n.peg->getBoundingBox()) || n.peg->isVisible()) {
            continue;
        }
        Reset_Began();
        inUse_->setVisible(false);
        BridgeClass::Vibrate(kVibrate);
        Play("Put_Item.mp3");
        n.peg->setVisible(true);
        // Each shake goes 7 right and 7 left, so after three the peg is back at its exact place,
        // which the hammer hints and hit tests rely on.
        n.peg->runAction(tf::Repeat::create(
            tf::Sequence::create({tf::MoveBy::create(0.12f, {7, 0}), tf::MoveBy::create(0.12f, {-7, 0})}), 3));
        Tool_Done_Particle(n.peg->getPosition());
        bool allShown = true;
        for (const Corner_Nodes& other : corners_) {
            allShown = allShown && other.peg->isVisible();
        }
        // Picking up the peg hid the tool, so it is shown again only while spots are left. After
        // the fourth it simply stays hidden and the hammer step begins.
        if (allShown) {
            Tool_Entry_Exit();
        } else {
            pegTool_->setVisible(true);
            Scale_In_out(pegTool_, 0, 1);
            Tool_Indication();
        }
        return;
    }
}

void Tent_Making::Hammer_Action()
{
    for (std::size_t k = 0; k < corners_.size(); ++k) {
        const Corner_Nodes& n = corners_[k];
        if (!inUse_->getBoundingBox().intersectsRect(n.peg->getBoundingBox()) || n.peg->getTag() != -1) {
            continue;
        }
        // The count restarts for each peg because its picture number comes from it. It is shared
        // by all corners, so strikes on two pegs must not overlap; the lock below ensures that.
        strikeCount_ = 1;
        Reset_Began();
        // Marked at the drop and not after the strikes, so neither another hit nor a hint can
        // choose this peg again.
        n.peg->setTag(1);
        inUse_->setVisible(false);
        inUse_->runAction(tf::DelayTime::create(kHammerDelay));
        Hammer_Strikes(static_cast<int>(k));
        return;
    }
}

void Tent_Making::Hammer_Strikes(int index)
{
    const Corner_Nodes& n = corners_[static_cast<std::size_t>(index)];
    const float side = Struck_From_Left(index) ? 1.0f : -1.0f;
    // One blow lifts and swings back in 0.4 seconds, then falls in 0.15. The turn cancels out, but
    // the move leaves the hammer 30 - 25 = 5 units further in, 15 after three blows; side mirrors
    // this for the right-hand corners.
    auto* blow = tf::Sequence::create({
        tf::Spawn::create({tf::RotateBy::create(0.4f, -20 * side),
                           tf::EaseIn::create(tf::MoveBy::create(0.4f, {-25 * side, 60}), 0.5f)}),
        tf::Spawn::create({tf::RotateBy::create(0.15f, 20 * side),
                           tf::EaseOut::create(tf::MoveBy::create(0.15f, {30 * side, -60}), 0.5f)}),
        tf::CallFunc::create([this, index] { Strike(index); }),
        tf::DelayTime::create(0),
    });
    n.hammer->setVisible(true);
    // The hammer comes back to the tool's place inside this sequence, once the strikes are over.
    n.hammer->runAction(tf::Sequence::create({
        tf::Repeat::create(blow, 3),
        tf::RotateTo::create(0.3f, 0),
        tf::Hide::create(),
        tf::CallFunc::create([this, index] {
            // The tool is visible but has no size until Grow_In finishes at 1.0 + 0.5 = 1.5
            // seconds. Its running action stops Step_Touch from taking it, and the next hint waits
            // until 1.6.
            hammerTool_->setScale(0);
            hammerTool_->setVisible(true);
            hammerTool_->runAction(Grow_In(1.0f));
            Tool_Done_Particle(corners_[static_cast<std::size_t>(index)].peg->getPosition());
            bool allDone = true;
            for (const Corner_Nodes& other : corners_) {
                allDone = allDone && other.peg->getTag() == 1;
            }
            if (allDone) {
                Schedule_Entry_Exit(0.2f);
            } else {
                Schedule_Indication(1.6f);
            }
        }),
    }));
}

void Tent_Making::Strike(int index)
{
    tf::Sprite* peg = corners_[static_cast<std::size_t>(index)].peg;
    const tf::Size& size = peg->getContentSize();
    const float x = Struck_From_Left(index) ? size.width : 0;
    Particle_Use(peg, "TM_Hammer_Particle.plist", 0, {x, 0.85f * size.height}, 1, 3);
    // Starting from 1, the three strikes give pictures 2, 3 and 4, so the blow repeats in
    // Hammer_Strikes and the peg pictures have to match in number.
    ++strikeCount_;
    peg->setTexture(Numbered("TM_Nail_%d.png", strikeCount_));
    Play("New_HammerTap.mp3");
    BridgeClass::Vibrate(kVibrate);
}

// Accepts the mat or curtain once the dragged picture's centre is close enough to its destination.
// It skips Tool_End, so the thumb stays hidden until the next item is loaded.
void Tent_Making::Plate_Object_Intersect()
{
    tf::Sprite* target = Plate_Target();
    const tf::Rect drop = Square_Around(Box_Centre(inUse_->getBoundingBox()));
    if (!drop.intersectsRect(Square_Around(Box_Centre(target->getBoundingBox())))) {
        return;
    }
    Reset_Began();
    Play("Put_Sfx.mp3");
    // The endless tint has to stop before the colour is reset, or it would go on darkening the
    // placed item.
    target->stopAllActions();
    target->setColor({255, 255, 255});
    target->setVisible(true);
    target->setOpacity(255);
    target->runAction(tf::JumpBy::create(0.5f, {0, 0}, 20, 2));
    inUse_->setVisible(false);
    Tool_Entry_Exit();
}

void Tent_Making::View_Done()
{
    SUB_VIEW_BANNER = false;
    BridgeClass::Hide_Banner_Box_Ad();
    Finish_Level(TM_STN);
}
