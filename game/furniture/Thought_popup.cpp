#include "game/furniture/Thought_popup.h"

#include <cstring>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/media/label.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Popup_Model.h"
#include "game/furniture/Scene_Frame.h"

using namespace tf;

namespace {

const Vec2 kCharacterStart{-145.87f, -300};
constexpr float kCharacterScale = 0.45f;

// The day's story, by level and by how many texts the level has already taken.
struct Story_Row {
    int level;
    const char* texts[4];
};
const Story_Row kStory[] = {
    {1, {"GOOD MORNING!!! \n It’s already 7’o \n clock", "Tap on clock \n to wakeup", "HURRAYY!!! \n It’s Camping Day",
         "Time to get ready"}},
    {2, {"Let’s go Shopping", "WUHOO!! \n It’s SALE here….", "Let’s go Camping", nullptr}},
    {3, {"Help me choosing \n my outfit", "Ready for Camping", nullptr, nullptr}},
    {4, {"Let’s \n clean this mess", "Let’s renovate car", "YEAHH!!!! \n Car is ready", nullptr}},
    {5, {"Let’s pack bag", "EXCITED for camp!!!!", "Let’s GO…..", nullptr}},
    {6, {"My friend is \n joining us for Camp", "Let’s go camping", "OH NOO!!! \n Let's fix \n this puncture.",
         "HURRAAYY!!! \n Camping is ON.."}},
    {7, {"let’s have \n fishing fun", nullptr, nullptr, nullptr}},
    {8, {"   Reached Camping site.. \n Let’s arrange tent", "Tent is ready \n and so are we!!!", nullptr, nullptr}},
    {9, {"It’s tea time", "Help me to \n light up fire", "Join for Tea Party… \n YEAH!!!!!", nullptr}},
    {10, {"Let’s play \n some Fun Games", "Camping Is \n Real Fun!!!", nullptr, nullptr}},
    {-1, {"It’s Wubo’s \n most  adventurous \n Camping Day…", "let’s have \n some Fun together", nullptr, nullptr}},
};

// Which scene's entrance a closing popup starts, by level and the level's counter after its text.
struct Hand_Over_Row {
    int level;
    int counter;
    const char* sceneClass;
};
const Hand_Over_Row kHandOver[] = {
    {1, 2, "Wakeup_View"},        {-1, 2, "MainScreen"},       {2, 1, "ShoppingCar_View"},
    {3, 1, "Dressup_View"},       {4, 1, "Garage_View"},       {5, 1, "BagPacking_View"},
    {6, 1, "Car_View"},           {7, 1, "FIshCathching_View"}, {8, 1, "Tent_Making"},
    {9, 1, "TeaMaking_View"},     {10, 1, "Balloon_Popup"},    {2, 2, "MallIndside_View"},
    {6, 3, "CarPuncher_View"},
};

SimpleAudioEngine* audio() { return SimpleAudioEngine::getInstance(); }

} // namespace

int Thought_popup::Story_Entry(int level)
{
    if (level == -1) return 11;
    return level >= 1 && level <= 10 ? level : -1;
}

const char* Thought_popup::Story_Text(int level, int v)
{
    if (v < 0 || v > 3) return nullptr;
    if (level == 7 && v == 1) {
        if (FISHING_DONE == 0) return "Let’ try again";
        if (FISHING_DONE == 1) return "Enjoyed fishing?";
        return nullptr;
    }
    for (const Story_Row& row : kStory)
        if (row.level == level) return row.texts[v];
    return nullptr;
}

Thought_popup* Thought_popup::create() { return tf::createInitialized<Thought_popup>(); }

Thought_popup::~Thought_popup()
{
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
    scheduleOnce([this](float) { Open_Popup_Effect(); }, 1.0f, "Open_Popup_Effect");
    return true;
}

void Thought_popup::Enter_All_Slot_Maintain() { Scene_Frame::Show_Default_Outfit(character_); }

void Thought_popup::Store_String_No()
{
    int entry = Story_Entry(Selected_Level);
    if (entry < 0) return;
    int v = Text_Sequence[entry];
    Text_Sequence[entry] = v + 1;
    if (const char* text = Story_Text(Selected_Level, v)) text_ = text;
}

void Thought_popup::Only_Text_Change()
{
    Store_String_No();
    label_->setString(text_);
}

void Thought_popup::Open_Popup_Effect()
{
    Only_Text_Change();
    Popup_Model::Show(this, Popup::Story);

    character_->stopAllActions();
    character_->setVisible(true);
    audio()->playEffect("Tool_Enable_SFX.mp3");
    character_->setPosition(kCharacterStart);
    character_->runAction(Sequence::create(
        {Spawn::create({Sequence::create({ScaleTo::create(0.1f, 0.47f), ScaleTo::create(0.1f, kCharacterScale)}),
                        MoveBy::create(0.5f, {300, 0})}),
         CallFunc::create([this] {
             animationStep_ = 1;
             Char_Animation();
         }),
         DelayTime::create(1.0f), CallFunc::create([] { audio()->playEffect("Character_Laugh_4.mp3"); })}));

    bubble_->runAction(Sequence::create(
        {DelayTime::create(0.5f), Show::create(), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))}));

    int entry = Story_Entry(Selected_Level);
    bool opening = entry >= 0 && (Selected_Level == 1 || Selected_Level == -1) && Text_Sequence[entry] == 1;
    dimmer_->runAction(Sequence::create({FadeIn::create(0.2f), DelayTime::create(opening ? 4.0f : 1.0f)}));
    // The opening story shows its second text in the same bubble.
    if (opening) scheduleOnce([this](float) { Only_Text_Change(); }, 3.0f, "Only_Text_Change");
}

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
    Vec2 inCharacter = character_->convertToNodeSpace(Director::getInstance()->convertToGL(touch->getLocationInView()));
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
    if (!Popup_Model::Shown(this, Popup::Story) || dimmer_->getTag() != -1) return;
    dimmer_->setTag(1);
    audio()->playEffect("PanelOut.mp3");
    dimmer_->runAction(Sequence::create({DelayTime::create(0.5f), FadeOut::create(0.2f)}));
    bubble_->runAction(Sequence::create({EaseBackIn::create(ScaleTo::create(0.5f, 0.2f)), Hide::create()}));
    character_->stopAllActions();
    character_->runAction(Sequence::create({DelayTime::create(0.5f), MoveBy::create(0.5f, {-300, 0}), Hide::create(),
                                            CallFunc::create([this] { Hand_Over(); })}));
}

void Thought_popup::Hand_Over()
{
    Popup_Model::Hide(this, Popup::Story);
    int entry = Story_Entry(Selected_Level);
    int counter = entry >= 0 ? Text_Sequence[entry] : -1;
    Node* parent = getParent();
    auto* owner = dynamic_cast<Story_Owner*>(parent);
    for (const Hand_Over_Row& row : kHandOver)
        if (row.level == Selected_Level && row.counter == counter && owner &&
            std::strcmp(parent->className(), row.sceneClass) == 0) {
            owner->Story_Entrance();
            break;
        }
    dimmer_->setTag(-1);
}
