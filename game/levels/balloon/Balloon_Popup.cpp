/*
 * Runs an archery round in which touches draw and turn a bow and a timed flight decides what is
 * hit. Enter_Effect starts the balloons' rises and brings in the bow, after which touches count.
 * Moves raise bowStage_ and rotate the bow; a release goes to Bow_Action, which sends a separate
 * arrow sprite across the layer. Running actions double as state: update looks for hits while that
 * arrow has one, and Ignores_Touch refuses input while the nocked arrow has one. Check_Hits or
 * update ends the round, once, through gameOver_.
 */
#include "game/levels/balloon/Balloon_Popup.h"

#include <cstdio>
#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/media/label.h"
#include "engine/media/particle_system.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/kit/Drifting_Clouds.h"
#include "game/kit/Story_Reprise.h"
#include "game/app/Effects.h"

Setting_Panel* Balloon_STN = nullptr;
Hand_Indication* Balloon_Hand = nullptr;
Thought_popup* Balloon_THINK = nullptr;

using namespace balloon;

namespace {

// The clouds share their heights and pace, drawn once; each waits 6 s more than the one before.
const Cloud_Sky kSky{"Balloon_Cloud.png", {{0, 0.8f, false, 6}, {-70, 0.45f, true, 12}, {-140, 0.65f, false, 18}},
                     170, 400, 600, 1500, false, 18, 7, true};

std::string Numbered(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The index counts from 0. Column 0 at (459, 470) gives (459, -230), and the rise of 1500 then
// carries that balloon to y 1270.
tf::Vec2 Rise_Start(int index)
{
    const tf::Vec2& column = kColumns[static_cast<std::size_t>(index)];
    return {column.x, column.y - kRiseStartDrop};
}

// The remainder runs from 0 to 9, so the result is 1 to 10 and fits the rows of kColours; a drawn
// 37 gives picture 8.
int Random_Picture_Number()
{
    return static_cast<int>(tf::random32() % 10 + 1);
}

} // namespace

tf::Scene* Balloon_Popup::createScene()
{
    return Create_Scene<Balloon_Popup>();
}

bool Balloon_Popup::init()
{
    if (!tf::Layer::init()) {
        return false;
    }
    Direction = 1;
    SUB_VIEW_BANNER = false;
    // This must come before Build_Counters and Apply_Screen_Fit, as both use Balloon_STN, which
    // starts out null.
    Create_Hud_Trio(&Balloon_THINK, &Balloon_Hand, &Balloon_STN);

    Build_Sky();
    background_ = tf::Sprite::create("Balloon_Bg.png");
    background_->setPosition(568, 320);
    addChild(background_);
    Build_Balloons();
    Build_Bow();
    Build_Counters();

    Register_Touch();
    Apply_Screen_Fit(Balloon_STN);
    scheduleUpdate();
    // The thought popup opens by itself and, closing, calls Story_Entrance.
    return true;
}

void Balloon_Popup::Build_Sky()
{
    auto* sky = tf::Sprite::create("Balloon_Sky.png");
    sky->setPosition(568, 320);
    addChild(sky);

    auto* skyParticle = tf::ParticleSystem::create("Balloon_SkyParticle.plist");
    skyParticle->setPosition(547, 460);
    addChild(skyParticle);

    Drifting_Clouds(this, kSky);
}

void Balloon_Popup::Build_Balloons()
{
    for (int i = 0; i < kBalloonCount; ++i) {
        Balloon& b = balloons_[static_cast<std::size_t>(i)];
        const int number = Random_Picture_Number();
        b.sprite = tf::Sprite::create(Numbered("Balloon_balloon_%d.png", number));
        b.sprite->setPosition(Rise_Start(i));
        b.sprite->setScale(Item_Scale);
        b.sprite->setVisible(false);
        addChild(b.sprite);

        const tf::Size& size = b.sprite->getContentSize();
        b.burst = tf::ParticleSystem::create("Balloon_Pop.plist");
        b.burst->setPosition(size.width / 2, size.height / 2);
        b.burst->setScale(3);
        // The burst is held still here and restarted by Burst on a hit. As the balloon's child it
        // moves along with it.
        b.burst->stopSystem();
        b.burst->setStartColor(Burst_Colour(number));
        b.burst->setEndColor(Burst_Colour(number));
        b.sprite->addChild(b.burst);
    }
}

void Balloon_Popup::Build_Bow()
{
    // The bow waits above the screen and comes down at the start.
    bow_ = tf::Sprite::create("Balloon_bow_1.png");
    bow_->setPosition(50 - Max_Gap_WIDTH, 1228);
    bow_->setScale(0.6f);
    bow_->setAnchorPoint({0.5f, 0.5f});
    addChild(bow_);

    nockedArrow_ = tf::Sprite::create("Balloon_Arrow.png");
    // As a child of the bow the arrow turns with it. It starts at x 491 - 1000 = -509, and
    // Enter_Effect slides it in by the same 1000.
    nockedArrow_->setPosition(kArrowRest.x - kArrowSlideIn, kArrowRest.y);
    bow_->addChild(nockedArrow_);

    aimPoint_ = tf::Sprite::create("Balloon_Dot.png");
    aimPoint_->setPosition(kAimPointX, bow_->getContentSize().height / 2);
    bow_->addChild(aimPoint_);

    flyingArrow_ = tf::Sprite::create("Balloon_Arrow.png");
    // This arrow belongs to the layer, not to the bow, so turning the bow cannot bend a flight. It
    // is parked far off until a shot places it.
    flyingArrow_->setPosition(100000000, 100000000);
    flyingArrow_->setScale(0.6f);
    flyingArrow_->setVisible(false);
    addChild(flyingArrow_);

    const tf::Size& arrowSize = flyingArrow_->getContentSize();
    arrowTip_ = tf::Sprite::create("Balloon_Dot.png");
    arrowTip_->setPosition(arrowSize.width - kTipSetBack, arrowSize.height / 2);
    arrowTip_->setScale(1.8f, 1.17f);
    arrowTip_->setOpacity(0);
    flyingArrow_->addChild(arrowTip_);
}

tf::Label* Balloon_Popup::Create_Counter(tf::Vec2 position, const char* format, int value)
{
    auto* box = tf::Sprite::create("Balloon_Box.png");
    box->setPosition(position);
    addChild(box);
    auto* label = tf::Label::createWithTTF(Numbered(format, value), "IMPACT.TTF", 35);
    label->setTextColor({0, 0, 0, 255});
    const tf::Size& size = box->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    box->addChild(label);
    return label;
}

void Balloon_Popup::Build_Counters()
{
    // The counters stand at the right edge, the first at the settings button's height.
    const float x = Max_Gap_WIDTH + 1030;
    const float y = Balloon_STN->settingButtonPosition().y;
    arrowsLabel_ = Create_Counter({x, y}, "Arrow:%d", arrows_);
    targetLabel_ = Create_Counter({x, y - 60}, "Target:%d", target_);
    scoreLabel_ = Create_Counter({x, y - 120}, "Score:%d", score_);

    instructions_ = tf::Label::createWithTTF("Hit the balloons! \n Try to hit the balloons with an arrow.",
                                             "IMPACT.TTF", 35, tf::Size(), tf::TextAlignment::Center);
    instructions_->setTextColor({0, 0, 0, 255});
    instructions_->setPosition(542, 417);
    instructions_->setScale(0.55f);
    instructions_->setVisible(false);
    addChild(instructions_);
}

// Times the opening: the bow comes down in the first second, the nocked arrow slides in during the
// next, and at 2 s the hint shows and touch is enabled. Until then the nocked arrow's running
// sequence makes Ignores_Touch refuse input.
void Balloon_Popup::Enter_Effect()
{
    Balloon_Move_Action();

    instructions_->setVisible(true);
    instructions_->runAction(tf::EaseBackOut::create(tf::ScaleTo::create(0.5f, 1.0f)));
    Play("PanelIn.mp3");

    bow_->runAction(tf::MoveBy::create(1.0f, {0, -1000}));

    nockedArrow_->runAction(tf::Sequence::create({
        tf::DelayTime::create(1.0f),
        tf::CallFunc::create([] { Play("PanelOut.mp3"); }),
        tf::EaseBackOut::create(tf::MoveBy::create(1.0f, {kArrowSlideIn, 0})),
        tf::CallFunc::create([this] {
            instructions_->runAction(tf::FadeOut::create(1.0f));
            Balloon_Hand->OneWayMove({116, 185}, {0, 185}, 45, 0, 0.6f, -1);
            Touch_Enable();
        }),
    }));
}

// Each balloon repeats a cycle of 8 s rising and 0.5 s waiting at its start. The sway of 8 swings
// at 1 s each fills the rise exactly, so both parts of the Spawn end together.
void Balloon_Popup::Balloon_Move_Action()
{
    for (int i = 0; i < kBalloonCount; ++i) {
        const Balloon& b = balloons_[static_cast<std::size_t>(i)];
        auto* sway = tf::Repeat::create(tf::Sequence::create({
                                            tf::RotateTo::create(kSwayHalfSeconds, kSwayDegrees),
                                            tf::RotateTo::create(kSwayHalfSeconds, -kSwayDegrees),
                                        }),
                                        kSwayCount);
        // The FadeIn of zero length brings back a balloon that Burst made transparent. Without it
        // the balloon could not be hit again, as a hit needs opacity 255.
        auto* rise = tf::Sequence::create({
            tf::Show::create(),
            tf::FadeIn::create(0),
            tf::Spawn::create({tf::MoveBy::create(kRiseSeconds, {0, kRiseHeight}), sway}),
            tf::Place::create(Rise_Start(i)),
            tf::DelayTime::create(kRisePause),
            tf::CallFunc::create([this, b] {
                // After the game ends, a balloon finishes its current rise and stops here, already
                // back at its starting place.
                if (gameOver_) {
                    b.sprite->stopAllActions();
                } else {
                    Pick_Colour(b);
                }
            }),
        });
        b.sprite->runAction(
            tf::Sequence::create({tf::DelayTime::create(kRiseStagger * (i + 1)), tf::RepeatForever::create(rise)}));
    }
}

void Balloon_Popup::Pick_Colour(const Balloon& b)
{
    const int number = Random_Picture_Number();
    b.sprite->setTexture(Numbered("Balloon_balloon_%d.png", number));
    b.burst->setStartColor(Burst_Colour(number));
    b.burst->setEndColor(Burst_Colour(number));
}

bool Balloon_Popup::Ignores_Touch() const
{
    return PopupOpen || Introduction || nockedArrow_->getNumberOfRunningActions() > 0 || gameOver_;
}

bool Balloon_Popup::onTouchBegan(tf::Touch* touch, tf::Event* event)
{
    touchPoint_ = Touch_Point(touch);
    if (Ignores_Touch()) {
        return true;
    }
    dragReference_ = touchPoint_;
    // The background's tag is a once-only flag: the first accepted touch moves it from -1 to 1 and
    // clears the hints.
    if (background_->getTag() == -1) {
        background_->setTag(1);
        Hide_All_Hints(Balloon_Hand);
    }
    return true;
}

void Balloon_Popup::onTouchMoved(tf::Touch* touch, tf::Event* event)
{
    touchPoint_ = Touch_Point(touch);
    if (Ignores_Touch()) {
        return;
    }
    Arrow_Drag();
    Arrow_Action();
}

void Balloon_Popup::onTouchEnded(tf::Touch* touch, tf::Event* event)
{
    touchPoint_ = Touch_Point(touch);
    if (Ignores_Touch()) {
        return;
    }
    // A touch without drawing does not shoot, and nothing shoots once the quiver is empty.
    if (bowStage_ > kFirstStage && arrows_ > 0) {
        Bow_Action();
    }
}

// One move event gives at most one step, however far the finger went. dragReference_ shifts only
// when a step is taken, so slow moves add up: 2, 2 and 2 units along x make a step at 6. Six steps
// take the arrow from x 491 to 491 - 6 * 45 = 221.
void Balloon_Popup::Arrow_Drag()
{
    if (bowStage_ >= kLastStage || !Is_Draw_Step(touchPoint_, dragReference_)) {
        return;
    }
    dragReference_ = touchPoint_;
    ++bowStage_;
    bow_->setTexture(Numbered("Balloon_bow_%d.png", bowStage_));
    nockedArrow_->setPositionX(nockedArrow_->getPositionX() - kArrowPullPerStage);
    // The background's running delay keeps the drawing sound from repeating too often.
    if (background_->getNumberOfRunningActions() == 0) {
        Play("Arrow_Drag.mp3");
        background_->runAction(tf::DelayTime::create(kDrawSoundGap));
    }
}

// A finger level with the bow and to its right gives 90 - 90 = 0 degrees. One straight above gives
// -90, held at -54, and one 100 right and 100 below gives 45, held at 40.
void Balloon_Popup::Arrow_Action()
{
    const tf::Vec2 bowPosition = bow_->getPosition();
    bow_->setRotation(Bow_Rotation(touchPoint_.x - bowPosition.x, touchPoint_.y - bowPosition.y));
}

void Balloon_Popup::Bow_Action()
{
    bowStage_ = kFirstStage;
    // Both ends of the flight are read before the nocked arrow returns to rest, so the shot leaves
    // from the drawn place. Going through world space works in the bow's turn and its 0.6 scale.
    const tf::Vec2 target = convertToNodeSpace(bow_->convertToWorldSpace(aimPoint_->getPosition()));
    const tf::Vec2 start = convertToNodeSpace(bow_->convertToWorldSpace(nockedArrow_->getPosition()));

    // Release and reload take 0.05 + 0.95 = 1 s, as long as the flight. Touches are refused for
    // that time, which is why one flying sprite is enough.
    nockedArrow_->runAction(tf::Sequence::create({
        tf::Hide::create(),
        tf::Place::create(kArrowRest),
        tf::DelayTime::create(kShotRelease),
        tf::CallFunc::create([this] {
            bow_->setTexture("Balloon_bow_1.png");
            Play("ArrowSwoosh.mp3");
            // The arrow is counted 0.05 s into the flight, so update finds the new number when the
            // flight ends.
            --arrows_;
            arrowsLabel_->setString(Numbered("Arrow:%d", arrows_));
        }),
        tf::DelayTime::create(kShotReload),
        tf::Show::create(),
    }));

    flyingArrow_->setRotation(bow_->getRotation());
    flyingArrow_->runAction(tf::Sequence::create({
        tf::Show::create(),
        tf::Place::create(start),
        tf::MoveTo::create(kFlightSeconds, target),
        tf::Hide::create(),
    }));
}

void Balloon_Popup::update(float dt)
{
    // arrowFlying_ still holds the previous frame's answer here, so the loss is tested only on the
    // frame where a flight has just ended. It must be overwritten last.
    const bool flying = flyingArrow_->getNumberOfRunningActions() > 0;
    if (flying) {
        Check_Hits();
    } else if (arrowFlying_ && !gameOver_ && arrows_ <= 0 && score_ < target_) {
        // The last arrow came down short of the target.
        Game_Lost();
    }
    arrowFlying_ = flying;
}

void Balloon_Popup::Check_Hits()
{
    const tf::Vec2 tip = convertToNodeSpace(flyingArrow_->convertToWorldSpace(arrowTip_->getPosition()));
    const tf::Size& tipSize = arrowTip_->getContentSize();
    const tf::Rect tipBox(tip.x - tipSize.width / 2, tip.y - tipSize.height / 2, tipSize.width, tipSize.height);
    for (const Balloon& b : balloons_) {
        // The opacity test keeps a balloon from scoring again while the arrow is still passing
        // through it, as Burst sets it to 0. A bounding box with left edge 100 and middle height
        // 300 gives a target from (100, 280) to (297, 410).
        const bool hit = tipBox.intersectsRect(Balloon_Hit_Box(b.sprite->getBoundingBox())) &&
                         b.sprite->getOpacity() == 255 &&
                         Within_Height_Limits(b.sprite->getPositionY(), Max_Gap_HEIGHT);
        if (!hit) {
            continue;
        }
        Burst(b);
        if (gameOver_) {
            continue;
        }
        // Burst adds one point and this runs after each, so the score cannot jump past the target:
        // at 19, two balloons in one frame win on the first.
        if (score_ == target_) {
            Game_Won();
        } else if (arrows_ <= 0) {
            Game_Lost();
        }
    }
}

void Balloon_Popup::Burst(const Balloon& b)
{
    Play("Balloon_blast.mp3");
    b.sprite->setOpacity(0);
    b.burst->resetSystem();
    ++score_;
    scoreLabel_->setString(Numbered("Score:%d", score_));
}

void Balloon_Popup::Game_Won()
{
    // Set at once, so that touches and a loss are shut out while the story plays. View_Done
    // follows 1 + 2 = 3 s after the reprise.
    gameOver_ = true;
    runAction(tf::Sequence::create({
        Story_Reprise(Balloon_THINK),
        tf::DelayTime::create(1.0f),
        tf::CallFunc::create([this] { scheduleOnce([this](float) { View_Done(); }, 2.0f, "View_Done"); }),
    }));
}

void Balloon_Popup::Game_Lost()
{
    gameOver_ = true;
    Balloon_STN->Hide_All_Btn();
    Balloon_STN->Icon_Hide();
    Balloon_STN->Level_GameOver_Call();
}

void Balloon_Popup::View_Done()
{
    Finish_Level(Balloon_STN);
}
