/*
 * Dresses a boy from five categories of clothes, where locked items are opened by a video reward.
 * Tapping a category reloads the side panel for it; tapping a thumbnail goes to Wear at once or to
 * Ask_Video, and then update calls Wear when the reward arrives. unlocked_ holds the locks of the
 * category on show only, while done_ gathers the categories dressed so far and brings out the Done
 * button when all are set. Categories and items count from 1, and Index turns them into array
 * places. Touches are refused while a panel or the background has a running action.
 */
#include "game/levels/dressup/Dressup_View.h"

#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/media/particle_system.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "engine/store/key_value_store.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/kit/Story_Reprise.h"

using namespace tf;

Setting_Panel* DV_STN = nullptr;
Hand_Indication* DV_Hand = nullptr;
Thought_popup* DV_THINK = nullptr;

namespace {

// The five categories in their order: main panel picture, thumbnails, the boy's slots (with the
// two extra families that go with tops and shoes), and where the category's completion particle
// plays.
struct Category {
    const char* mainPicture;
    const char* thumbPrefix;
    const char* slotPrefix;
    // Patterns filled with the item number, or null for none; slotPrefix instead has the number
    // added at its end. Item 3 of the first category thus covers Top_3, L_3 and R_3.
    const char* extraSlots[2];
    Vec2 particle;
};
// A row's place is its category number, which also goes into the stored lock keys and the particle
// file names. Moving a row would tie saved unlocks to other clothes.
const Category kCategoryTable[Dressup_View::kCategories] = {
    {"DV_Main_Item_1.png", "DV_Top_Thumb_", "Top_", {"L_%d", "R_%d"}, {572, 265}},
    {"DV_Main_Item_2.png", "DV_Bottom_Thumb_", "Bottom_", {nullptr, nullptr}, {573, 134}},
    {"DV_Main_Item_3.png", "DV_Shoes_Thumb_", "L_Shoes_", {"L_Shoes_%d", "R_Shoes_%d"}, {574, 26}},
    {"DV_Main_Item_4.png", "DV_Goggle_Thumb_", "Specs_", {nullptr, nullptr}, {574, 400}},
    {"DV_Main_Item_5.png", "DV_Cap_Thumb_", "Cap_", {nullptr, nullptr}, {574, 479}},
};

// Both panels are built this far to the left and moved by the same amount in and out. The moves
// are relative, so entries and exits must alternate.
constexpr float kPanelSlide = 1000;
// An opacity below 255 also makes Arrow_Tapped refuse the arrow.
constexpr int kDimmedArrow = 150;
constexpr float kPraiseGap = 5;
const Color3B kLockedTint{110, 110, 110};
const Color3B kUnlockedTint{255, 255, 255};

// Takes 1 to kCategories without a check; 0 would read before the table.
const Category& Row(int category) { return kCategoryTable[category - 1]; }

// A stored true means the item is open, despite the wording of the key. Category 2, item 4 gives
// Dress_Item_Lock_2_4.
std::string Lock_Key(int category, int item)
{
    return formatString("Dress_Item_Lock_%d_%d", category, item);
}

// The locked item as the video's confirmation shows it.
constexpr float kOfferScale = 1.8f;

std::string Thumb_Picture(int category, int item)
{
    return formatString("%s%d.png", Row(category).thumbPrefix, item);
}

// The category's slots for one item: its own, and the families that go with it.
void Set_Item_Slots(SkeletonAnimation* boy, int category, int item, float alpha)
{
    const Category& row = Row(category);
    Scene_Frame::Set_Slot_Alpha(boy, formatString("%s%d", row.slotPrefix, item), alpha);
    for (const char* extra : row.extraSlots)
        if (extra) Scene_Frame::Set_Slot_Alpha(boy, formatString(extra, item), alpha);
}

KeyValueStore* Store()
{
    return Director::getInstance()->getStore();
}

// The point must be in the space of the node's parent, as the bounding box is, so callers convert
// it first. A node with a running action is refused, so a picture cannot be tapped while it is
// still growing in.
bool Hit(const Sprite* node, Vec2 point)
{
    return node->getBoundingBox().containsPoint(point) && node->getNumberOfRunningActions() == 0 &&
           node->isVisible();
}

// The press of an arrow or the Done button: up to the scale and back, 0.15 s each way.
FiniteTimeAction* Press_Bounce(float from, float to)
{
    return Sequence::create({ScaleTo::create(0.15f, to), ScaleTo::create(0.15f, from)});
}

} // namespace

Scene* Dressup_View::createScene()
{
    return Create_Scene<Dressup_View>();
}

bool Dressup_View::init()
{
    if (!Scene_Frame::init()) return false;
    Selected_Level = 3;
    Direction = 2;
    SUB_VIEW_BANNER = true;
    Create_Hud_Trio(&DV_THINK, &DV_Hand, &DV_STN);
    chosen_.fill(1);

    Build_Room();
    Build_Main_Panel();
    Build_Side_Panel();
    Build_Done_Button();

    // Every clothing slot cleared: the boy starts in his base figure.
    Hide_Outfit_Slots(boy_);
    Idle_Happy_Eye_Animation();

    Register_Touch();
    Apply_Screen_Fit(DV_STN);
    // update is what collects video rewards, so without this a watched video would unlock nothing.
    scheduleUpdate();
    // The thought popup opens by itself and, closing, calls Story_Entrance.
    return true;
}

void Dressup_View::Build_Room()
{
    background_ = Sprite::create("DRSP_Bg.png");
    background_->setPosition(568, 320);
    // -1 means no category has been picked yet, 1 that the side panel is coming in for the first
    // time, 2 that it has arrived.
    background_->setTag(-1);
    addChild(background_);

    boy_ = SkeletonAnimation::createWithJsonFile("Boy_Front.json", "Boy_Front.atlas", 1);
    boy_->setPosition(576, 11);
    boy_->setScale(0.3f);
    boy_->setOpacity(0);
    addChild(boy_);

    shade_ = Sprite::create("DV_Shade.png");
    shade_->setScale(0.6f);
    shade_->setAnchorPoint({0.5f, 0});
    shade_->setPosition(586, 1);
    shade_->setOpacity(0);
    addChild(shade_, 2);

    stars_ = ParticleSystem::create("DV_Star_Particls.plist");
    stars_->setPosition(575, -25);
    stars_->setPositionType(ParticleSystem::PositionType::Grouped);
    stars_->stopSystem();
    addChild(stars_, 3);

    for (int c = 1; c <= kCategories; ++c) {
        ParticleSystem* particle = ParticleSystem::create(formatString("Tool_Complete_Particle_%d.plist", c));
        particle->setPosition(Row(c).particle);
        particle->setPositionType(ParticleSystem::PositionType::Grouped);
        particle->stopSystem();
        addChild(particle, 0);
        completion_[Index(c)] = particle;
    }
}

void Dressup_View::Build_Main_Panel()
{
    mainPanel_ = Sprite::create("DV_MainPanel.png");
    mainPanel_->setScale(0.6f);
    mainPanel_->setVisible(false);
    mainPanel_->setPosition(22 - Max_Gap_WIDTH - kPanelSlide, 275);
    addChild(mainPanel_);
    for (int c = 1; c <= kCategories; ++c) {
        Sprite* picture = Sprite::create(Row(c).mainPicture);
        picture->setScale(0.9f);
        picture->setVisible(false);
        picture->setPosition(240, 755 - 165 * (c - 1));
        mainPanel_->addChild(picture);
        categoryPictures_[Index(c)] = picture;
    }
}

void Dressup_View::Build_Side_Panel()
{
    sidePanel_ = Sprite::create("DV_SidePanel.png");
    sidePanel_->setScale(0.6f);
    sidePanel_->setVisible(false);
    sidePanel_->setPosition(185 - Max_Gap_WIDTH - kPanelSlide, 273);
    addChild(sidePanel_);

    upButton_ = Sprite::create("DV_UP_Btn.png");
    upButton_->setPosition(100, 847);
    sidePanel_->addChild(upButton_);
    downButton_ = Sprite::create("DV_Down_Btn.png");
    downButton_->setPosition(100, -20);
    sidePanel_->addChild(downButton_);

    for (int n = 1; n <= kItems; ++n) {
        Thumbnail& thumb = thumbnails_[Index(n)];
        thumb.picture = Sprite::create(Thumb_Picture(4, n));
        // Both pages use the same places: item kPageItems + 1 stands at height 740 again, like
        // item 1. Visibility decides which of the two Hit accepts.
        thumb.picture->setPosition(100, 740 - 160 * ((n - 1) % kPageItems));
        thumb.picture->setScale(0);
        thumb.picture->setVisible(false);
        thumb.picture->setColor(kLockedTint);
        sidePanel_->addChild(thumb.picture);
        thumb.badge = Sprite::create("Reward_Ad.png");
        const Size& size = thumb.picture->getContentSize();
        thumb.badge->setPosition(size.width / 2, size.height / 2);
        thumb.picture->addChild(thumb.badge);
    }
}

void Dressup_View::Build_Done_Button()
{
    doneButton_ = Sprite::create("BT_NextBtn.png");
    doneButton_->setScale(0.6f);
    // Done_Tapped needs opacity 255 and tag -1, so the button is dead until Done_Btn_Show and then
    // works for one press.
    doneButton_->setOpacity(0);
    doneButton_->setPosition(Max_Gap_WIDTH + 1025, 80);
    doneButton_->setTag(-1);
    addChild(doneButton_);
}

void Dressup_View::Enter_Effect()
{
    BridgeClass::Show_Top_Banner_Ad();
    stars_->resetSystem();
    boy_->runAction(FadeIn::create(0.5f));
    shade_->runAction(Sequence::create({
        Spawn::create({FadeIn::create(0.25f), ScaleTo::create(0.25f, 0.6f)}),
        DelayTime::create(0.5f),
        FadeOut::create(0.5f),
    }));
    Play("Sparkle.mp3");
    runAction(Sequence::create({DelayTime::create(1.5f), CallFunc::create([this] { Main_Panel_Entry_Exit(-1); })}));
}

void Dressup_View::Main_Panel_Entry_Exit(int direction)
{
    // Only the entry is handled here; View_Done moves the panel out itself.
    if (direction != -1) return;
    Play("PanelIn.mp3");
    mainPanel_->runAction(Sequence::create({
        Show::create(),
        EaseBackOut::create(MoveBy::create(0.5f, {kPanelSlide, 0})),
        CallFunc::create([this] { Main_Panel_Next_Prev(); }),
    }));
}

void Dressup_View::Main_Panel_Next_Prev()
{
    Touch_Duration(0.5f);
    Play("Tool_Exit.mp3");
    for (Sprite* picture : categoryPictures_) {
        picture->stopAllActions();
        picture->setScale(0);
        picture->setVisible(true);
        picture->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 0.9f)));
    }
}

// With -1 the panel comes in; any other value sends it out, hides it and calls this again with -1,
// so the thumbnails are swapped out of view. An entry with the panel already in place would push
// it 1000 too far right, so the caller must tell a first entry from an exchange.
void Dressup_View::Side_Panel_Entry_Exit(int direction)
{
    if (direction != -1) {
        Play("PanelOut.mp3");
        sidePanel_->runAction(Sequence::create({
            MoveBy::create(0.5f, {-kPanelSlide, 0}),
            Hide::create(),
            CallFunc::create([this] { Side_Panel_Entry_Exit(-1); }),
        }));
        return;
    }
    Play("PanelIn.mp3");
    for (int n = 1; n <= kItems; ++n) {
        Sprite* picture = thumbnail(n);
        picture->stopAllActions();
        picture->setScale(0);
        picture->setVisible(false);
        picture->setTexture(Thumb_Picture(category_, n));
        unlocked_[Index(n)] = Store()->getBoolForKey(Lock_Key(category_, n));
        Paint_Thumbnail(n);
    }
    page_ = 1;
    sidePanel_->runAction(Sequence::create({
        Show::create(),
        MoveBy::create(0.3f, {kPanelSlide, 0}),
        CallFunc::create([this] {
            Side_Panel_Next_Prev();
            if (background_->getTag() == 1) background_->setTag(2);
        }),
    }));
}

void Dressup_View::Paint_Thumbnail(int item)
{
    const Thumbnail& thumb = thumbnails_[Index(item)];
    const bool open = unlocked_[Index(item)];
    thumb.badge->setVisible(!open);
    thumb.picture->setColor(open ? kUnlockedTint : kLockedTint);
}

void Dressup_View::Side_Panel_Next_Prev()
{
    for (const Thumbnail& thumb : thumbnails_) {
        thumb.picture->stopAllActions();
        thumb.picture->setScale(0);
        thumb.picture->setVisible(false);
    }
    upButton_->setOpacity(255);
    downButton_->setOpacity(255);
    Play("Tool_Exit.mp3");
    // Page 2 runs from kPageItems + 1 to 2 * kPageItems, so kItems must reach that far. The arrow
    // that leads to the page on show is dimmed at the end.
    const int first = page_ == 1 ? 1 : kPageItems + 1;
    for (int n = first; n < first + kPageItems; ++n) {
        thumbnail(n)->setVisible(true);
        thumbnail(n)->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1)));
        Paint_Thumbnail(n);
    }
    (page_ == 1 ? upButton_ : downButton_)->setOpacity(kDimmedArrow);
}

bool Dressup_View::Ignores_Touch() const
{
    return PopupOpen || Introduction || Any_Running({mainPanel_, background_, sidePanel_});
}

bool Dressup_View::onTouchBegan(Touch* touch, Event*)
{
    if (Ignores_Touch()) return true;
    // Each helper gets the point in the space its nodes stand in: panel space for the panels'
    // children, the layer's for the Done button. The first helper to claim the tap ends the
    // search.
    const Vec2 inLayer = Touch_Point(touch);
    const Vec2 world = convertToWorldSpace(inLayer);
    const Vec2 inSidePanel = sidePanel_->convertToNodeSpace(world);
    if (Category_Tapped(mainPanel_->convertToNodeSpace(world)) || Thumbnail_Tapped(inSidePanel) ||
        Arrow_Tapped(inSidePanel))
        return true;
    Done_Tapped(inLayer);
    return true;
}

bool Dressup_View::Category_Tapped(Vec2 inMainPanel)
{
    for (int c = 1; c <= kCategories; ++c) {
        if (!Hit(categoryPicture(c), inMainPanel)) continue;
        Hide_All_Hints(DV_Hand);
        Play("Button_Press.mp3");
        // Set before the side panel is called, which loads its thumbnails and locks by this
        // number.
        category_ = c;
        for (Sprite* picture : categoryPictures_) {
            picture->stopAllActions();
            picture->setScale(0.9f);
        }
        Scale_In_out(categoryPicture(c), 0, static_cast<unsigned>(-1));
        if (background_->getTag() == -1) {
            background_->setTag(1);
            Side_Panel_Entry_Exit(-1);
        } else {
            // The first pick only brings the panel in; later ones exchange it. Running this on the
            // background makes Ignores_Touch refuse taps at once, before the side panel has
            // started to move.
            background_->runAction(Sequence::create({
                DelayTime::create(0),
                CallFunc::create([this] { Side_Panel_Entry_Exit(1); }),
                DelayTime::create(0.5f),
            }));
        }
        return true;
    }
    return false;
}

bool Dressup_View::Thumbnail_Tapped(Vec2 inSidePanel)
{
    for (int n = 1; n <= kItems; ++n) {
        if (!Hit(thumbnail(n), inSidePanel)) continue;
        Hide_All_Hints(DV_Hand);
        Play("Button_Press.mp3");
        item_ = n;
        chosen_[Index(category_)] = n;
        for (const Thumbnail& thumb : thumbnails_) {
            thumb.picture->stopAllActions();
            thumb.picture->setScale(1);
        }
        Scale_In_out(thumbnail(n), 0, 1);
        BridgeClass::Vibrate(25);
        if (unlocked_[Index(n)]) {
            Wear(category_, n);
        } else {
            Ask_Video(category_, n);
        }
        return true;
    }
    return false;
}

bool Dressup_View::Arrow_Tapped(Vec2 inSidePanel)
{
    for (Sprite* arrow : {upButton_, downButton_}) {
        if (!Hit(arrow, inSidePanel) || arrow->getOpacity() != 255) continue;
        Hide_All_Hints(DV_Hand);
        Play("Button_Press.mp3");
        // The bounce of 0.3 s and the delay keep this arrow busy for 0.6 s, and Hit refuses it for
        // that time.
        arrow->runAction(Sequence::create({Press_Bounce(1, 1.1f), DelayTime::create(0.3f)}));
        page_ = arrow == upButton_ ? 1 : 2;
        Side_Panel_Next_Prev();
        return true;
    }
    return false;
}

bool Dressup_View::Done_Tapped(Vec2 inLayer)
{
    // Hit cannot serve here, since the button pulses without end and Hit refuses a node with a
    // running action.
    if (PopupOpen || !doneButton_->isVisible() || doneButton_->getTag() != -1 ||
        doneButton_->getOpacity() != 255 || !doneButton_->getBoundingBox().containsPoint(inLayer))
        return false;
    // The pulse has to stop first, as it and the press both set the scale. Tag 0 then bars a
    // second press.
    doneButton_->stopAllActions();
    doneButton_->setTag(0);
    doneButton_->runAction(Sequence::create({Press_Bounce(0.6f, 0.65f), Hide::create()}));
    Hide_All_Hints(DV_Hand);
    Play("Button_Press.mp3");
    runAction(Sequence::create({
        DelayTime::create(0.5f),
        Story_Reprise(DV_THINK),
        DelayTime::create(1),
        CallFunc::create([this] { View_Done(); }),
    }));
    return true;
}

void Dressup_View::Ask_Video(int category, int item)
{
    // One video at a time: asking again would register anew, which drops a reward on its way.
    if (videoPending_) return;
    videoPending_ = true;
    videoAsked_ = true;
    // Remembered because the player may open another category before the reward comes.
    videoCategory_ = category;
    videoItem_ = item;
    Ask_Confirmed(this, {Thumb_Picture(category, item), kOfferScale, "Wear it!"}, nullptr,
                  [this] { videoPending_ = false; });
}

void Dressup_View::Wear(int category, int item)
{
    Show_Slot(category, item);
    // Set before Done_Btn_Show, which reads it. Changing clothes within a category leaves it true,
    // so each category counts once.
    done_[Index(category)] = true;
    Done_Btn_Show();
}

void Dressup_View::Show_Slot(int category, int item)
{
    Character_Animation();
    // Clearing all items before showing one keeps a single item per category on the boy; in the
    // other order the new item would be wiped too.
    for (int n = 1; n <= kItems; ++n) Set_Item_Slots(boy_, category, n, 0);
    Set_Item_Slots(boy_, category, item, 1);
    completion_[Index(category)]->resetSystem();
    Praise();
}

void Dressup_View::Praise()
{
    // The shade's running delay keeps the praise voice to once every 5 s.
    if (shade_->getNumberOfRunningActions() > 0) return;
    shade_->runAction(DelayTime::create(kPraiseGap));
    Appriciation();
}

void Dressup_View::Done_Btn_Show()
{
    // doneShown_ keeps later changes of clothes from replaying the sound and stacking another
    // endless pulse on the button.
    if (doneShown_) return;
    for (bool done : done_)
        if (!done) return;
    doneShown_ = true;
    Play("Button_Scale.mp3");
    doneButton_->setVisible(true);
    doneButton_->setOpacity(255);
    doneButton_->runAction(RepeatForever::create(Sequence::create({
        ScaleTo::create(0.3f, Item_Scale + 0.05f),
        ScaleTo::create(0.3f, Item_Scale),
    })));
    Particle(this, {568, 320}, 0.2f, true, 10);
}

void Dressup_View::update(float)
{
    if (!Reward_Arrived()) return;
    const int category = videoCategory_;
    const int item = videoItem_;
    videoPending_ = false;
    // The unlock goes to the store whatever category is open. If a reward for category 2 comes
    // while 5 is on show, the thumbnails are left alone, since unlocked_ then belongs to 5, and
    // the next entry of category 2 reads the new value.
    Store()->setBoolForKey(Lock_Key(category, item), true);
    Store()->flush();
    if (category == category_) {
        unlocked_[Index(item)] = true;
        Paint_Thumbnail(item);
    }
    chosen_[Index(category)] = item;
    Wear(category, item);
}

// Plays one clip without looping and books its own next call for the moment the clip ends, so the
// idle goes on by itself.
void Dressup_View::Idle_Happy_Eye_Animation()
{
    const char* animation = randomInt(1, 2) == 1 ? "Happy" : "Eyes_Moving";
    boy_->setAnimation(0, animation, false);
    scheduleOnce([this](float) { Idle_Happy_Eye_Animation(); }, boy_->getAnimationDuration(animation),
                 "Idle_Happy_Eye_Animation");
}

void Dressup_View::Character_Animation()
{
    static const char* const kCheers[] = {"Hands_Up", "Jumping", "Thumsup"};
    boy_->stopAllActions();
    // The waiting idle call would otherwise cut the cheer short. The new one, under the same key,
    // takes up the idle again when the cheer ends.
    unschedule("Idle_Happy_Eye_Animation");
    const char* animation = kCheers[randomInt(1, 3) - 1];
    boy_->setAnimation(0, animation, false);
    scheduleOnce([this](float) { Idle_Happy_Eye_Animation(); }, boy_->getAnimationDuration(animation),
                 "Idle_Happy_Eye_Animation");
}

// The side panel leaves at once and the main panel half a second later, so both are gone after 1
// s. Finish_Level is called right away and does not wait for them.
void Dressup_View::View_Done()
{
    Play("PanelOut.mp3");
    sidePanel_->runAction(Sequence::create({MoveBy::create(0.5f, {-kPanelSlide, 0}), Hide::create()}));
    mainPanel_->runAction(Sequence::create({
        DelayTime::create(0.5f),
        CallFunc::create([] { Play("PanelOut.mp3"); }),
        EaseBackIn::create(MoveBy::create(0.5f, {-kPanelSlide, 0})),
        Hide::create(),
    }));
    Finish_Level(DV_STN);
}
