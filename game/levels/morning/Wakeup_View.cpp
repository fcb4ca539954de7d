/*
 * Wakes a sleeping boy through five taps taken in a fixed order, then moves on to the next scene.
 * The room is built in init, but sound and movement wait for Enter_Effect, which is reached
 * through Story_Entrance. From then on step_ drives the scene: Tool_Indication points the hand at
 * the current target, onTouchBegan passes a hit to that step's handler, and the first four
 * handlers call Next_Step to move on and lock touch while their animations play. The last handler
 * runs a closing sequence that ends in View_Done. Running actions and tags on the sprites serve as
 * locks, so animation times are also rules of play.
 */
#include "game/levels/morning/Wakeup_View.h"

#include <iterator>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/media/particle_system.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/kit/Story_Reprise.h"
#include "game/levels/morning/Day_Activity.h"
#include "game/levels/morning/Morning_Wobble.h"

using namespace tf;

// These three start as null and are filled through Create_Hud_Trio in init, so they must not be
// used before that. A new Wakeup_View puts its own helpers in their place.
Setting_Panel* WV_STN = nullptr;
Hand_Indication* WV_Hand = nullptr;
Thought_popup* WV_THINK = nullptr;

namespace {

// The foot of the clock, since its anchor is the middle of its lower edge. Clock_Tapped returns it
// here after the ringing.
constexpr Vec2 kClockHome{660, 352};
constexpr Vec2 kWakingHome{454, 365};
constexpr Vec2 kCentre{568, 320};

// Where the hand taps for each expected tap, steps 0 to 4 (0.45 is Item_Scale - 0.15).
struct Tap_Hint {
    Vec2 point;
    float scale;
};
// Indexed by step_, so the order must match the cases in onTouchBegan, and the length tells
// Tool_Indication when no tap is left. The clock's point works out at (640, 364), from 660 - 20
// and 352 + 12.
constexpr Tap_Hint kHints[] = {
    {kClockHome + Vec2(-20, 12), 0.3f},
    {{257, 311}, 0.45f},
    {{361, 329}, 0.45f},
    {{400, 350}, 0.45f},
    {{400, 350}, 0.45f},
};

// A boy breathing in bed: his height shrinks by 0.02 and grows back, a second each way.
Action* Breathing(float scale)
{
    // For a scale of 0.6 the height goes from 0.6 to 0.58 and back while the width stays put. Only
    // the scale changes, so fades, moves and turns can run on the same sprite. The action never
    // ends, which is why a breathing boy is guarded by his tag and not by Any_Running.
    return RepeatForever::create(
        Sequence::create({ScaleTo::create(1, scale, scale - 0.02f), ScaleTo::create(1, scale)}));
}

// The clock's ringing: a little hop, then the wobble, over and over.
Action* Ringing()
{
    // One round lasts a second: 0.4 s of hop and 0.6 s of wobble. The wobble ends at 0.6 by 0.6,
    // so the rounds join without a jump in size.
    return RepeatForever::create(Sequence::create({JumpBy::create(0.4f, Vec2(0, 0), 10, 1), Morning_Wobble()}));
}

} // namespace

Scene* Wakeup_View::createScene()
{
    return Create_Scene<Wakeup_View>();
}

bool Wakeup_View::init()
{
    if (!Scene_Frame::init()) return false;
    Direction = 1;
    SUB_VIEW_BANNER = false;
    Create_Hud_Trio(&WV_THINK, &WV_Hand, &WV_STN);
    Build_Room();
    Register_Touch();
    Apply_Screen_Fit(WV_STN);
    return true;
}

// The blink picture goes in front of the boy (order 0), the eye white and the eyeball behind him
// (order -1). Each part gets the opacity itself because the parts are later faded by actions of
// their own; a boy who starts unseen needs 0 here as well as on his own sprite.
Wakeup_View::Boy_Face Wakeup_View::Add_Boy_Face(Sprite* boy, const char* blinkPicture, int opacity)
{
    const Vec2 centre(boy->getContentSize().width / 2, boy->getContentSize().height / 2);
    Boy_Face face{Sprite::create(blinkPicture), Sprite::create("WV_Sleep_Character_Whitepart.png"),
                  Sprite::create("WV_Sleep_Character_Eyeball.png")};
    for (Sprite* part : {face.blink, face.white, face.eyeball}) {
        part->setPosition(centre);
        part->setOpacity(opacity);
    }
    boy->addChild(face.blink, 0);
    boy->addChild(face.white, -1);
    boy->addChild(face.eyeball, -1);
    return face;
}

void Wakeup_View::Build_Room()
{
    background_ = Sprite::create("WV_BG.png");
    background_->setPosition(kCentre);
    addChild(background_, 0);

    lampLight_ = Sprite::create("WV_Lamp_Light.png");
    lampLight_->setPosition(680, 492);
    lampLight_->setVisible(false);
    addChild(lampLight_, 0);

    clock_ = Sprite::create("WV_Clock.png");
    clock_->setPosition(kClockHome);
    // Scaling works from the anchor, so the wobble squashes the clock down onto its foot and not
    // around its middle.
    clock_->setAnchorPoint(Vec2(0.5f, 0));
    clock_->setScale(Item_Scale);
    addChild(clock_, 0);
    clockParticle_ = ParticleSystem::create("WV_Clock_Particle.plist");
    clockParticle_->setPosition(59, 102);
    // Cancels the scale inherited from the clock: 0.6 times 1 / 0.6 gives 1, so the particles keep
    // their own size.
    clockParticle_->setScale(1 / Item_Scale);
    clockParticle_->stopSystem();
    clock_->addChild(clockParticle_, -1);

    sleeper_ = Sprite::create("WV_Sleep_Character.png");
    sleeper_->setPosition(374, 328);
    sleeper_->setScale(Item_Scale);
    sleeper_->setRotation(65);
    sleeper_->runAction(Breathing(Item_Scale));
    addChild(sleeper_, 0);
    sleeperFace_ = Add_Boy_Face(sleeper_, "WV_Sleep_Character_Blink.png", 255);

    blanket_ = Sprite::create("WV_Blanket_1.png");
    blanket_->setPosition(253, 278);
    blanket_->setScale(Item_Scale);
    addChild(blanket_, 0);

    waking_ = Sprite::create("WV_Wakeup_Character1.png");
    waking_->setPosition(kWakingHome);
    waking_->setScale(Item_Scale);
    // Already in place and breathing, but unseen. Sleeper_Tapped fades him in while the sleeper
    // moves to this same spot.
    waking_->setOpacity(0);
    waking_->runAction(Breathing(Item_Scale));
    addChild(waking_, 0);
    wakingFace_ = Add_Boy_Face(waking_, "WV_Wakeup_Character_Blink.png", 0);

    standing_ = Sprite::create("WV_Stand_Ch.png");
    standing_->setPosition(438, 128);
    standing_->setScale(0.3f);
    standing_->setAnchorPoint(Vec2(0.5f, 0));
    standing_->setVisible(false);
    // A shallower breath than Breathing would give: the height drops by 0.008, from 0.3 to 0.292,
    // where Breathing would take it to 0.28.
    standing_->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(1, 0.3f, 0.292f), ScaleTo::create(1, 0.3f)})));
    addChild(standing_, 0);
    standingBlink_ = Sprite::create("WV_Stand_Ch_Blink.png");
    standingBlink_->setPosition(standingBlink_->getContentSize().width / 2,
                                standingBlink_->getContentSize().height / 2);
    standing_->addChild(standingBlink_);

    sleepParticle_ = ParticleSystem::create("WV_sleepingZZZ.plist");
    sleepParticle_->setPosition(450, 390);
    addChild(sleepParticle_, 0);

    // Added last at the same order, so it covers the whole room until Enter_Effect fades it out.
    blackScreen_ = Sprite::create("Black_Screen.png");
    blackScreen_->setPosition(kCentre);
    blackScreen_->setScale(2);
    addChild(blackScreen_, 0);
}

// The snoring starts at once. The alarm, the clock's particles and its ringing start together
// after 2 s, when the black screen has faded, and the first hint has the same delay. Both looping
// sounds keep their ids because Clock_Tapped needs them to end the loops.
void Wakeup_View::Enter_Effect()
{
    auto* audio = SimpleAudioEngine::getInstance();
    snoreSound_ = audio->playEffect("WV_Snoring.mp3", true);
    Play("WV_ClickOnButton.mp3");
    lampLight_->runAction(Sequence::create({Blink::create(1, 3), Show::create()}));
    blackScreen_->runAction(FadeOut::create(2));
    clock_->runAction(Sequence::create({DelayTime::create(2), CallFunc::create([this] {
                                            clockParticle_->resetSystem();
                                            alarmSound_ = SimpleAudioEngine::getInstance()->playEffect(
                                                "WV_Alarm_SFX.mp3", true);
                                            clock_->runAction(Ringing());
                                        })}));
    scheduleOnce([this](float) { Tool_Indication(); }, 2, "Tool_Indication");
}

void Wakeup_View::Tool_Indication()
{
    Hide_All_Hints(WV_Hand);
    // After the fifth tap step_ is 5, the length of kHints, so reading on would leave the array.
    if (step_ >= static_cast<int>(std::size(kHints))) return;
    // Opens the clock to taps. Step 0 asks for this tag, so a touch on the clock before the first
    // hint does nothing.
    if (step_ == 0) background_->setTag(1);
    const Tap_Hint& hint = kHints[step_];
    WV_Hand->TapEffect(hint.point, 0, hint.scale, -1, 45);
}

// Must run before step_ moves on, as step 0 has its own sound. It also cancels a hint that is
// still waiting, which would otherwise appear after the tap it asks for.
void Wakeup_View::Tap_Sound()
{
    unschedule("Tool_Indication");
    Hide_All_Hints(WV_Hand);
    Play(step_ == 0 ? "WV_Stop_Alarm.mp3" : "Button_Press.mp3");
}

// The five taps, in their fixed order. Each one is ignored while a popup or
// story bubble is open and while the background runs its lock delay.
bool Wakeup_View::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (PopupOpen || Introduction || Any_Running({background_})) return true;
    const auto hit = [this](const Node* node) { return node->getBoundingBox().containsPoint(touchPoint_); };
    switch (step_) {
    case 0:
        if (background_->getTag() == 1 && hit(clock_)) Clock_Tapped();
        break;
    case 1:
        if (hit(blanket_) && !Any_Running({blanket_})) Blanket_Tapped();
        break;
    case 2:
        // The tag tells whether the sleeper has been tapped, and the blanket must have come to
        // rest first.
        if (hit(sleeper_) && !Any_Running({blanket_}) && sleeper_->getTag() == -1) Sleeper_Tapped();
        break;
    case 3:
        if (hit(waking_) && waking_->getTag() == -1) Waking_Tapped_First();
        break;
    case 4:
        if (hit(waking_) && waking_->getTag() == 1) Waking_Tapped_Second();
        break;
    default:
        break;
    }
    return true;
}

void Wakeup_View::onTouchMoved(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
}

void Wakeup_View::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
}

// step_ goes up first, so the delayed hint reads the new step. The hint and the lock share one
// length, chosen by each handler to cover its animation: 1 s for the blanket, 3 s for the
// sleeper's slower rise.
void Wakeup_View::Next_Step(float lockSeconds)
{
    ++step_;
    scheduleOnce([this](float) { Tool_Indication(); }, lockSeconds, "Tool_Indication");
    background_->runAction(DelayTime::create(lockSeconds));
}

// The alarm stops, and so does the snoring.
void Wakeup_View::Clock_Tapped()
{
    Tap_Sound();
    clockParticle_->stopSystem();
    auto* audio = SimpleAudioEngine::getInstance();
    audio->stopEffect(snoreSound_);
    audio->stopEffect(alarmSound_);
    // The ringing repeats forever and may be cut in mid-hop, so size and place are reset before
    // the single wobble starts.
    clock_->stopAllActions();
    clock_->setScale(Item_Scale);
    clock_->setPosition(kClockHome);
    clock_->runAction(Morning_Wobble());
    Particle(this, clock_->getPosition(), 0.1f, false, 2);
    Next_Step(1);
}

// The blanket slides off the boy.
void Wakeup_View::Blanket_Tapped()
{
    Tap_Sound();
    Play("WV_Blanket_Move.mp3");
    Frame_Animation_WO_SOUND(blanket_, 0, 2, 3, "WV_Blanket_", 1, 0.2f);
    // The lamp light merely carries the delay and does not change. At 0.8 s the particles still
    // fall inside the 1 s lock.
    lampLight_->runAction(Sequence::create(
        {DelayTime::create(0.8f), CallFunc::create([this] { Particle(this, Vec2(262, 327), 0.1f, false, 2); })}));
    Next_Step(1);
}

// The sleeper opens his eyes and rises: his picture turns upright and fades
// into the waking boy's.
void Wakeup_View::Sleeper_Tapped()
{
    Tap_Sound();
    sleepParticle_->stopSystem();
    Play("WB_Character_Wonder_Boy.mp3");

    sleeperFace_.blink->runAction(Sequence::create({Blink::create(1, 1), FadeOut::create(1)}));
    for (Sprite* part : {sleeperFace_.eyeball, sleeperFace_.white})
        part->runAction(Sequence::create({DelayTime::create(1), FadeOut::create(1)}));
    sleeper_->setTag(1);
    // The first second is left for the blink. In the next he turns from 65 degrees to 0, moves
    // from (374, 328) to (454, 365) and fades, while waking_ fades in from 1 s to 2.2 s. The 3 s
    // lock outlasts both.
    sleeper_->runAction(Sequence::create(
        {DelayTime::create(1),
         Spawn::create({RotateTo::create(1, 0), FadeOut::create(1), MoveTo::create(1, waking_->getPosition())})}));

    waking_->runAction(Sequence::create({DelayTime::create(1), FadeIn::create(1.2f), CallFunc::create([this] {
                                             Particle(this, waking_->getPosition(), 0.1f, false, 2);
                                         })}));
    wakingFace_.blink->runAction(
        Sequence::create({FadeIn::create(1), RepeatForever::create(Blink::create(1, 1))}));
    for (Sprite* part : {wakingFace_.eyeball, wakingFace_.white})
        part->runAction(Sequence::create({DelayTime::create(1), FadeIn::create(1)}));
    Next_Step(3);
}

// The boy is awake: his eyes open, so his shut-eye picture stops blinking and goes.
void Wakeup_View::Waking_Tapped_First()
{
    Tap_Sound();
    // Step 4 asks for this tag, so it opens the second tap on the same sprite.
    waking_->setTag(1);
    // Blink works by switching visibility, so it has to stop before the picture is hidden; left
    // running, it could show the picture again.
    wakingFace_.blink->stopAllActions();
    wakingFace_.blink->setVisible(false);
    waking_->setTexture("WV_Wakeup_Character.png");
    waking_->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([this] {
                                             Particle(this, waking_->getPosition(), 0.1f, false, 2);
                                         })}));
    Next_Step(1.5f);
}

// The boy stands beside the bed, jumps for joy, says the day has begun, and
// the scene finishes.
void Wakeup_View::Waking_Tapped_Second()
{
    Tap_Sound();
    waking_->setTag(2);
    waking_->setVisible(false);
    standing_->setVisible(true);
    standingBlink_->runAction(RepeatForever::create(Blink::create(1, 1)));
    // Step 5 has no case in onTouchBegan and no hint, so the step moves on without Next_Step's
    // lock and timer.
    ++step_;
    // The jump changes the position and the breathing the scale, so both can run at once.
    // View_Done follows 1 s of jumping, a 3 s pause, whatever time Story_Reprise takes, and one
    // more second.
    standing_->runAction(Sequence::create({
        JumpBy::create(1, Vec2(0, 0), 10, 2),
        CallFunc::create([this] {
            Particle(this, Vec2(434, 304), 0.1f, false, 2);
            Play("WV_Boy_Happy.mp3");
        }),
        DelayTime::create(3),
        Story_Reprise(WV_THINK),
        DelayTime::create(1),
        CallFunc::create([this] { View_Done(); }),
    }));
}

// The morning hub is pushed over this scene, which waits below it.
void Wakeup_View::View_Done()
{
    SUB_VIEW_BANNER = false;
    BridgeClass::Hide_Banner_Box_Ad();
    Finish_And_Leave(WV_STN, 5, [] {
        Director::getInstance()->pushScene(TransitionFade::create(1, Day_Activity::createScene()));
    });
}
