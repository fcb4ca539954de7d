/*
 * Builds the title scene in init() with the title hidden and the play, setting and privacy buttons
 * at scale 0, then brings them in with Enter_Effect(). On a later visit a timer started by init()
 * makes that call; on a first visit it comes through Story_Entrance(). onTouchBegan() tests the
 * touch against the buttons and hands over to Play_Pressed() or Privacy_Pressed(), which block
 * further touches while their actions run. The setting panel has to be made early in init(),
 * because its button is hidden there and the privacy button is placed from its position.
 */
#include "game/screens/MainScreen.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/media/particle_system.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "engine/media/widget.h"
#include "engine/services/page_opener.h"
#include "game/app/Globals.h"
#include "game/app/SavedSettings.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Grown_Up_Gate.h"
#include "game/furniture/Setting_Panel.h"
#include "game/kit/Drifting_Clouds.h"
#include "game/screens/LevelScreen.h"

Setting_Panel* MS_STN = nullptr;
// Assigned by init() on a first visit only; on a later visit init() leaves the pointer as it was.
Thought_popup* MS_THINK = nullptr;

namespace {

// Set to true at the end of each init() that succeeds, so the story branch is taken until one has
// run through.
const char* const kFirstVisitKey = "Mainscreen_First_Effect";
// The grown-up gate stands above everything, the HUD panel and the story popup included.
constexpr int kGateZ = 100;

// The three clouds: cloud k starts at x = -70 k and waits 6 (k + 1) s; each pass goes to x 1500
// in 18 + 7u s at heights from 550 to 600.
const Cloud_Sky kSky{"Balloon_Cloud.png", {{0, 0.8f, false, 6}, {-70, 0.45f, true, 12}, {-140, 0.6f, false, 18}},
                     255, 550, 600, 1500, false, 18, 7};

tf::FiniteTimeAction* Play_Sound(const char* file)
{
    // The callback keeps the pointer, not a copy of the name, so the text must outlive the action;
    // the string literals passed here do.
    return tf::CallFunc::create([file] { tf::SimpleAudioEngine::getInstance()->playEffect(file); });
}

// Wait, play the growing sound, grow to the scale with a back-out ease.
tf::FiniteTimeAction* Grow_In(float delay, float scale)
{
    // The sound starts together with the growth: with a delay of 1.5 both begin at 1.5 s and the
    // scale is reached at 2 s, after the ease has overshot it a little.
    return tf::Sequence::create({tf::DelayTime::create(delay), Play_Sound("Button_Scale.mp3"),
                                 tf::EaseBackOut::create(tf::ScaleTo::create(0.5f, scale))});
}

tf::FiniteTimeAction* Press_Pulse()
{
    // Both targets are absolute, so the pulse ends at Item_Scale whatever the scale was before; it
    // takes 0.3 s in all.
    return tf::Sequence::create({tf::ScaleTo::create(0.15f, Item_Scale - 0.1f), tf::ScaleTo::create(0.15f, Item_Scale)});
}

} // namespace

tf::Scene* MainScreen::createScene() { return Create_Scene<MainScreen>(); }

// Has to follow what init(), the panel, the gate and the popups create: a picture added there and
// not here is missing from the set decoded ahead.
std::vector<std::string> MainScreen::Pictures()
{
    return {
        // The screen's own, its clouds, the hero's atlas page and its particles' sparks.
        "MS_Back_BG.png", "MS_BG.png", "MS_Wood_Stone.png", "MS_Title.png", "MS_Title_Ray.png", "MS_Play.png",
        "BT_privacy_policy.png", "Balloon_Cloud.png", "Boy_Front.png", "Particle_Flame.png", "Particle_Spark.png",
        "Particle_Star.png",
        // The privacy button's grown-up gate.
        "Gate_Board.png", "Gate_Key.png", "Gate_Slot.png",
        // The HUD panel with its settings, exit and result popups.
        "BT_SETTING.png", "BT_Setting_Popup.png", "BT_OFF.png", "BT_HOME_STN1.png", "BT_Resume_STN.png",
        "BT_Level.png", "BT_CLOSE.png", "BT_EXIT_POPUP.png", "BT_YES.png", "BT_NO.png", "BT_LCPopup.png",
        "BT_LCPopup_Star1.png", "BT_LCPopup_Star2.png", "BT_REPLAY.png", "BT_GOPopup.png", "Black_Screen.png",
        // The story popup of a first visit.
        "TP_Bubble_3.png",
    };
}

bool MainScreen::init()
{
    if (!Scene_Frame::init()) return false;

    tf::SimpleAudioEngine::getInstance()->stopAllEffects();
    Selected_Level = -1;
    Direction = 2;
    SUB_VIEW_BANNER = false;

    tf::KeyValueStore* store = tf::Director::getInstance()->getStore();
    // Read before the key is set further down; the local keeps the old answer for both choices,
    // story popup or timed entrance.
    const bool visitedBefore = store->getBoolForKey(kFirstVisitKey, false);
    // The story popup only on the first visit; this screen has no hand.
    if (!visitedBefore) {
        MS_THINK = Thought_popup::create();
        MS_THINK->Bind_Global(&MS_THINK);
        addChild(MS_THINK, 10);
    }
    MS_STN = Setting_Panel::create();
    MS_STN->Bind_Global(&MS_STN);
    addChild(MS_STN, 3);
    // Hidden by scale until Enter_Effect() grows it.
    MS_STN->settingButton()->setScale(0);

    // The panel has just restarted the title music.
    Apply_Saved_Music_Volume();

    // The scenery is added from back to front without a z: backdrop, sky particles, clouds,
    // foreground picture, hero, fire. A new layer belongs at its place in this order.
    tf::Sprite* backBg = tf::Sprite::create("MS_Back_BG.png");
    backBg->setPosition(568, 320);
    addChild(backBg);

    tf::ParticleSystem* sky = tf::ParticleSystem::create("Balloon_SkyParticle.plist");
    sky->setPosition(547, 460);
    addChild(sky);

    Drifting_Clouds(this, kSky);

    tf::Sprite* bg = tf::Sprite::create("MS_BG.png");
    bg->setPosition(568, 320);
    addChild(bg);

    tf::SkeletonAnimation* hero = tf::SkeletonAnimation::createWithJsonFile("Boy_Front.json", "Boy_Front.atlas");
    hero->setPosition(154.13f, 22.19f);
    hero->setScale(0.3f);
    // Both animations go on track 0, so "Happy" plays once and "Idle" follows it and loops.
    hero->setAnimation(0, "Happy", false);
    hero->addAnimation(0, "Idle", true);
    Show_Default_Outfit(hero);
    addChild(hero);

    tf::Sprite* fire = tf::Sprite::create("MS_Wood_Stone.png");
    fire->setPosition(552.64f, 188.59f);
    fire->setScale(Item_Scale);
    addChild(fire);
    tf::ParticleSystem* flames = tf::ParticleSystem::create("FireParticle.plist");
    // Counted from the fire picture, whose child the flames are, not from the screen.
    flames->setPosition(298, 190);
    flames->setScale(1.0f);
    fire->addChild(flames);

    title_ = tf::Sprite::create("MS_Title.png");
    // With the anchor in the middle of the top edge, the position is that of the edge and the
    // later sway turns around it. The edge starts at 1415 + Max_Gap_HEIGHT, and the entrance
    // lowers it by 500 to 915 + Max_Gap_HEIGHT.
    title_->setAnchorPoint({0.5f, 1.0f});
    title_->setPosition(540, 1415 + Max_Gap_HEIGHT);
    title_->setScale(Item_Scale);
    title_->setVisible(false);
    addChild(title_);
    tf::Sprite* ray = tf::Sprite::create("MS_Title_Ray.png");
    ray->setPosition(440.85f, 203.95f);
    // As a child at z -1 the ray stands behind the title picture and moves and hides with it. Its
    // endless turn, 2 s a round, starts at once, although nothing shows before the entrance.
    title_->addChild(ray, -1);
    ray->runAction(tf::RepeatForever::create(tf::RotateBy::create(2, 360)));

    play_ = tf::Sprite::create("MS_Play.png");
    play_->setPosition(884, 142);
    // At scale 0 the bounding box has no area, so the button offers no target to a touch before it
    // grows; the same holds for the privacy button.
    play_->setScale(0);
    addChild(play_);

    playBurst_ = tf::ParticleSystem::create("Play_Particle.plist");
    playBurst_->setPosition(play_->getPosition());
    // Held back here until Play_Pressed() starts it with resetSystem().
    playBurst_->stopSystem();
    addChild(playBurst_);

    privacy_ = tf::Sprite::create("BT_privacy_policy.png");
    privacy_->setScale(0);
    // Stands 105 to the right of the setting button and follows it if the panel places that button
    // elsewhere.
    privacy_->setPosition(MS_STN->settingButtonPosition() + tf::Vec2(105, 0));
    addChild(privacy_);

    gate_ = Grown_Up_Gate::create();
    addChild(gate_, kGateZ);

    Register_Touch();
    Apply_Screen_Fit(MS_STN);

    // A timed lock: it holds for its 2 s although the screen fades in faster.
    Touch_Duration(2);

    // Nothing is scheduled on a first visit: the title and buttons stay hidden until
    // Story_Entrance() is called.
    if (visitedBefore) scheduleOnce([this](float) { Enter_Effect(); }, 0.5f, "Enter_Effect");
    // Stored once the screen is built, not when the story ends, so leaving in the middle of the
    // story still counts as the visit.
    store->setBoolForKey(kFirstVisitKey, true);
    store->flush();
    return true;
}

// Runs once per screen: the title moves by a relative distance, so a second call would lower it by
// another 500. The title lands after 1 s, the play and setting buttons grow from 1.5 to 2 s, and
// the privacy button from 1.98 to 2.48 s.
void MainScreen::Enter_Effect()
{
    BridgeClass::Show_Overlay_Ad();
    tf::SimpleAudioEngine::getInstance()->playEffect("PanelIn.mp3");

    title_->setVisible(true);
    // The two turns cancel out, so the 6 s sway can repeat without drifting. It begins 3 s into
    // the entrance, after the 1 s drop and the 2 s wait, and stands last in the sequence because
    // it has no end.
    auto* sway = tf::Sequence::create({tf::RotateXBy::create(3, 30), tf::RotateXBy::create(3, -30)});
    title_->runAction(tf::Sequence::create({tf::EaseBackOut::create(tf::MoveBy::create(1, {0, -500})),
                                            tf::DelayTime::create(2), tf::RepeatForever::create(sway)}));

    // Shrinks first, because the growth before it ends at 0.65; the repeat therefore starts and
    // closes without a jump.
    auto* pulse = tf::Sequence::create({tf::ScaleTo::create(1, 0.6f), tf::ScaleTo::create(1, 0.65f)});
    play_->runAction(tf::Sequence::create({tf::DelayTime::create(1.5f), Play_Sound("Button_Scale.mp3"),
                                           tf::ScaleTo::create(0.5f, 0.65f), tf::RepeatForever::create(pulse)}));

    MS_STN->settingButton()->runAction(Grow_In(1.5f, Item_Scale));
    privacy_->runAction(Grow_In(1.98f, Item_Scale));
}

bool MainScreen::onTouchBegan(tf::Touch* touch, tf::Event* event)
{
    point_ = Touch_Point(touch);
    // The touch is still claimed while either flag is set, but it presses nothing.
    if (PopupOpen || Introduction) return true;

    // Tag -1 means not yet pressed; Play_Pressed() sets it to 1, so play works once. The privacy
    // button can be pressed again, but not while it is growing in or pulsing from an earlier
    // press.
    if (play_->getBoundingBox().containsPoint(point_) && play_->getTag() == -1) {
        Play_Pressed();
    } else if (privacy_->getBoundingBox().containsPoint(point_) && privacy_->getNumberOfRunningActions() == 0) {
        Privacy_Pressed();
    }
    return true;
}

void MainScreen::onTouchMoved(tf::Touch* touch, tf::Event* event) { point_ = Touch_Point(touch); }

void MainScreen::onTouchEnded(tf::Touch* touch, tf::Event* event) { point_ = Touch_Point(touch); }

void MainScreen::Play_Pressed()
{
    tf::SimpleAudioEngine* audio = tf::SimpleAudioEngine::getInstance();
    // Comes before the sparkle sound, which it would otherwise cut off.
    audio->stopAllEffects();
    play_->setTag(1);
    audio->playEffect("Sparkle.mp3");
    playBurst_->resetSystem();
    // Off until the level-select screen replaces this one.
    Touch_Disable();
    MS_STN->Icon_Hide();

    // The endless pulse would go on changing the scale against the press pulse. It may have
    // stopped anywhere between 0.6 and 0.65, hence the fixed scale that follows.
    play_->stopAllActions();
    play_->setScale(Item_Scale);
    // The level screen is created when this callback runs, 2.3 s after the press (0.3 s pulse, 2 s
    // wait), not at the press itself. The delay behind it in the sequence is as long as the 1 s
    // fade.
    auto* toLevels = tf::CallFunc::create([] {
        tf::Director::getInstance()->replaceScene(tf::TransitionFade::create(1, LevelScreen::createScene()));
    });
    play_->runAction(tf::Sequence::create({Press_Pulse(), tf::DelayTime::create(2), toLevels, tf::DelayTime::create(1)}));
}

void MainScreen::Privacy_Pressed()
{
    tf::SimpleAudioEngine::getInstance()->playEffect("Button_Press.mp3");
    // Outlasts the 0.3 s pulse, so the gate has been asked to open before touches count again.
    Touch_Duration(1);
    // The page leaves the game: a grown-up opens it.
    auto* ask = tf::CallFunc::create([this] { gate_->Open([] { tf::pageOpener().open(TF_PRIVACY_URL); }); });
    privacy_->runAction(tf::Sequence::create({Press_Pulse(), ask}));
}
