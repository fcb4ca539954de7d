/*
 * Builds the story overlay and carries it from entrance to hand-over. init lays out hidden nodes
 * and schedules Open_Popup_Effect, which takes the next text and starts the slide, the bubble and
 * the dimming. An accepted tap goes through onTouchBegan to Close_Popup_Effect, whose last action
 * runs Hand_Over. The steps share the Text_Sequence counter of the selected level: it is raised as
 * a text is taken, so later checks see the number of the next text, not of the one on screen.
 */
#include "game/furniture/Thought_popup.h"

#include <cstring>
#include <iterator>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/media/label.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/app/LevelTable.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Popup_Model.h"
#include "game/furniture/Scene_Frame.h"

using namespace tf;

namespace {

// The entrance moves 300 to the right, so the hero rests at x 154.13; the close moves him back by
// the same 300.
const Vec2 kCharacterStart{-145.87f, -300};
constexpr float kCharacterScale = 0.45f;

// The title screen's story (its counter is entry 11); the levels' stories are in the level table.
constexpr int kTitleEntry = 11;
const char* const kTitleStory[] = {"It’s Wubo’s \n most  adventurous \n Camping Day…",
                                   "let’s have \n some Fun together"};
// The title screen's closing popup starts its entrance when the counter reads 2.
constexpr int kTitleHandOver = 2;

SimpleAudioEngine* audio() { return SimpleAudioEngine::getInstance(); }

} // namespace

// A known level is its own counter index. Callers must test for -1 before indexing Text_Sequence
// with the result.
int Thought_popup::Story_Entry(int level)
{
    if (level == -1) return kTitleEntry;
    return Level_Of(level) ? level : -1;
}

const char* Thought_popup::Story_Text(int level, int v)
{
    // The range is checked here because v indexes the level's story array directly further down.
    if (v < 0 || v > 3) return nullptr;
    if (level == -1) return v < static_cast<int>(std::size(kTitleStory)) ? kTitleStory[v] : nullptr;
    // The fishing level's second text tells how the fishing went.
    if (level == 7 && v == 1) {
        // Any other value of FISHING_DONE gives null, which leaves the previous text in place.
        if (FISHING_DONE == 0) return "Let’ try again";
        if (FISHING_DONE == 1) return "Enjoyed fishing?";
        return nullptr;
    }
    const Level_Row* row = Level_Of(level);
    return row ? row->story[v] : nullptr;
}

Thought_popup* Thought_popup::create() { return tf::createInitialized<Thought_popup>(); }

Thought_popup::~Thought_popup()
{
    // The slot is cleared only while it still points here, so a popup destroyed late can't wipe
    // the pointer to its successor.
    if (slot_ && *slot_ == this) *slot_ = nullptr;
    Popup_Model::Forget(this);
}

bool Thought_popup::init()
{
    if (!Layer::init()) return false;
    Popup_Model::Show(this, Popup::Story);  // the scene ignores touches from now on
    BridgeClass::Hide_Banner_Box_Ad();

    dimmer_ = Sprite::create("Black_Screen.png");
    dimmer_->setPosition(568, 320);
    dimmer_->setScale(2.0f);
    dimmer_->setOpacity(0);
    addChild(dimmer_);

    // An empty sprite that serves as timer and flag: touches close nothing while its tag is -1,
    // and the action below sets it to 1 two seconds after init.
    guard_ = Sprite::create();
    addChild(guard_);

    character_ = SkeletonAnimation::createWithJsonFile("Boy_Front.json", "Boy_Front.atlas");
    character_->setScale(kCharacterScale);
    character_->setVisible(false);
    character_->setPosition(kCharacterStart);
    addChild(character_);
    Enter_All_Slot_Maintain();

    bubble_ = Sprite::create("TP_Bubble_3.png");
    bubble_->setAnchorPoint({0, 0});
    // The bubble is the hero's child, so it slides with him and shares his scale: at 0.45 this
    // offset amounts to (90, 630) in the popup's space.
    bubble_->setPosition(200, 1400);
    bubble_->setScale(0);
    character_->addChild(bubble_);

    label_ = Label::createWithTTF("", "Comic Sans MS Bold.ttf", 65, Size(), TextAlignment::Center);
    label_->setTextColor(Color4B(255, 0, 0, 255));
    Size bubbleSize = bubble_->getContentSize();
    label_->setPosition(20 + bubbleSize.width / 2, 20 + bubbleSize.height / 2);
    bubble_->addChild(label_);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    Sprite* guard = guard_;
    guard_->runAction(Sequence::create({DelayTime::create(2.0f), CallFunc::create([guard] { guard->setTag(1); })}));
    // The opening comes one second before the guard lets go, so taps during the first second of
    // the entrance are ignored.
    scheduleOnce([this](float) { Open_Popup_Effect(); }, 1.0f, "Open_Popup_Effect");
    return true;
}

void Thought_popup::Enter_All_Slot_Maintain() { Scene_Frame::Show_Default_Outfit(character_); }

// The counter goes up even when no text exists for the old value; text_ then keeps its last
// content. On the title screen, counter 0 takes the first text and leaves 1, and the second text
// leaves 2, the value that starts the scene.
void Thought_popup::Store_String_No()
{
    int entry = Story_Entry(Selected_Level);
    if (entry < 0) return;
    int v = Text_Sequence[entry];
    Text_Sequence[entry] = v + 1;
    if (const char* text = Story_Text(Selected_Level, v)) text_ = text;
}

// Each call uses up a story text, so an extra call made just to refresh the label would skip one.
void Thought_popup::Only_Text_Change()
{
    Store_String_No();
    label_->setString(text_);
}

void Thought_popup::Open_Popup_Effect()
{
    // This comes first because the opening test below and the final step of Char_Animation read
    // the counter after it was raised.
    Only_Text_Change();
    // Needed when the same popup opens again, since Hand_Over has marked it hidden.
    Popup_Model::Show(this, Popup::Story);

    character_->stopAllActions();
    character_->setVisible(true);
    audio()->playEffect("Tool_Enable_SFX.mp3");
    // The slide is relative, so it must begin from the fixed start for the hero to end in the same
    // place each time.
    character_->setPosition(kCharacterStart);
    character_->runAction(Sequence::create(
        {Spawn::create({Sequence::create({ScaleTo::create(0.1f, 0.47f), ScaleTo::create(0.1f, kCharacterScale)}),
                        MoveBy::create(0.5f, {300, 0})}),
         CallFunc::create([this] {
             animationStep_ = 1;
             Char_Animation();
         }),
         DelayTime::create(1.0f), CallFunc::create([] { audio()->playEffect("Character_Laugh_4.mp3"); })}));

    // The half-second wait lets the hero finish his slide before the bubble grows.
    bubble_->runAction(Sequence::create(
        {DelayTime::create(0.5f), Show::create(), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))}));

    int entry = Story_Entry(Selected_Level);
    // A counter of 1 means that the first text was taken just now, so this holds only for the
    // first story of level 1 or the title screen.
    bool opening = entry >= 0 && (Selected_Level == 1 || Selected_Level == -1) && Text_Sequence[entry] == 1;
    // The delay after the fade keeps the dimmer busy, and onTouchBegan refuses to close meanwhile.
    // In the opening story that lasts 4.2 seconds, so the second text, due at 3, is up for about
    // 1.2 seconds before a tap can close it.
    dimmer_->runAction(Sequence::create({FadeIn::create(0.2f), DelayTime::create(opening ? 4.0f : 1.0f)}));
    // The opening story shows its second text in the same bubble.
    if (opening) scheduleOnce([this](float) { Only_Text_Change(); }, 3.0f, "Only_Text_Change");
}

// Each thinking animation schedules the next call after its own length; the default step schedules
// nothing and ends the chain.
void Thought_popup::Char_Animation()
{
    auto again = [this](float seconds) {
        scheduleOnce([this](float) { Char_Animation(); }, seconds, "Char_Animation");
    };
    switch (animationStep_) {
    case 1:
        character_->setAnimation(0, "Thinking_Bubble_L", false);
        animationStep_ = 2;
        again(character_->getAnimationDuration("Thinking_Bubble_L"));
        return;
    case 2:
        character_->setAnimation(0, "Thinking_Bubble_R", false);
        animationStep_ = 3;
        again(character_->getAnimationDuration("Thinking_Bubble_R"));
        return;
    default: {
        int entry = Story_Entry(Selected_Level);
        // At counter 3 the cheerful loop is left out: level 6 goes idle, and other levels start no
        // new animation. Open_Popup_Effect sets the step back to 1 for the next opening.
        if (entry >= 0 && Text_Sequence[entry] != 3) {
            character_->setAnimation(0, "Happy", true);
            audio()->playEffect("Character_Laugh_1.mp3");
            animationStep_ = 1;
        } else if (Selected_Level == 6) {
            character_->setAnimation(0, "Idle", true);
            animationStep_ = 1;
        }
        return;
    }
    }
}

bool Thought_popup::onTouchBegan(Touch* touch, Event*)
{
    Vec2 point = convertToNodeSpace(Director::getInstance()->convertToGL(touch->getLocationInView()));
    // The bubble's box is in the hero's space and the other two boxes are in the popup's, so the
    // touch is converted twice.
    Vec2 inCharacter = character_->convertToNodeSpace(Director::getInstance()->convertToGL(touch->getLocationInView()));
    // Each path returns true, so the popup claims the touch whether or not it closes.
    if (PopupOpen || !Popup_Model::Shown(this, Popup::Story) || dimmer_->getNumberOfRunningActions() > 0 ||
        guard_->getTag() == -1)
        return true;
    if (!dimmer_->getBoundingBox().containsPoint(point)) return true;
    if (character_->getBoundingBox().containsPoint(point) || bubble_->getBoundingBox().containsPoint(inCharacter))
        return true;
    Close_Popup_Effect();
    return true;
}

// Closes once: a popup already closing, or closed, stays as it is (a scene's own
// close that comes after the child's tap plays nothing).
void Thought_popup::Close_Popup_Effect()
{
    // The dimmer's tag marks a close in progress: 1 from here until Hand_Over puts it back to -1.
    if (!Popup_Model::Shown(this, Popup::Story) || dimmer_->getTag() != -1) return;
    dimmer_->setTag(1);
    audio()->playEffect("PanelOut.mp3");
    dimmer_->runAction(Sequence::create({DelayTime::create(0.5f), FadeOut::create(0.2f)}));
    bubble_->runAction(Sequence::create({EaseBackIn::create(ScaleTo::create(0.5f, 0.2f)), Hide::create()}));
    // Drops what is left of the entrance, such as the laugh due 1.5 seconds after opening, when a
    // tap can already close at 1.2.
    character_->stopAllActions();
    // The hero waits for the bubble to shrink and then leaves, so Hand_Over comes after about one
    // second, when the dimmer, done at 0.7, is already clear.
    character_->runAction(Sequence::create({DelayTime::create(0.5f), MoveBy::create(0.5f, {-300, 0}), Hide::create(),
                                            CallFunc::create([this] { Hand_Over(); })}));
}

// Both the counter and the scene's class name must match; hand-over entries without a class name
// are passed over before the comparison.
bool Thought_popup::Starts_Scene(int level, int counter, const char* sceneClass)
{
    if (level == -1) return counter == kTitleHandOver && std::strcmp(sceneClass, "MainScreen") == 0;
    const Level_Row* row = Level_Of(level);
    if (!row) return false;
    for (const Story_Hand_Over& handOver : row->handOvers)
        if (handOver.sceneClass && handOver.counter == counter && std::strcmp(handOver.sceneClass, sceneClass) == 0)
            return true;
    return false;
}

void Thought_popup::Hand_Over()
{
    // Hidden before the entrance is called, so the owner's code finds the story popup no longer
    // shown.
    Popup_Model::Hide(this, Popup::Story);
    int entry = Story_Entry(Selected_Level);
    int counter = entry >= 0 ? Text_Sequence[entry] : -1;
    Node* parent = getParent();
    auto* owner = dynamic_cast<Story_Owner*>(parent);
    // The cast gives null for a missing parent or one that owns no story, and testing owner first
    // keeps parent from being used then.
    if (owner && Starts_Scene(Selected_Level, counter, parent->className())) owner->Story_Entrance();
    dimmer_->setTag(-1);
}
