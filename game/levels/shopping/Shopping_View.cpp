/*
 * Builds the shop and then runs it as a loop of wish, drag and drop. After the walk-in the bubble
 * opens a wish, a touch hands a shelf item to drag_, and the release either puts the thing in the
 * trolley and moves on to the next wish or shows the hint again. The count in inTrolley_ ties the
 * parts together: it stops new picks, decides whether another wish opens and lets View_Done start
 * the walk out. The bubble and the shelf items must exist before wishes_ is set up, and touches
 * are switched off for the exit and on again just before the scene pops.
 */
#include "game/levels/shopping/Shopping_View.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/media/progress_timer.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"

using namespace tf;

// Both stay null until Create_Hud_Trio fills them in init.
Setting_Panel* SHV_STN = nullptr;
Hand_Indication* SHV_Hand = nullptr;

namespace {

constexpr Vec2 kCentre{568, 320};
// The hint hand stops here, beside the resting trolley: it starts at x -433 and rolls 1000 to the
// right, so it stands at 567, 308.
constexpr Vec2 kHintEnd{550, 389};
constexpr float kShelfScale = 0.6f;

// Where each shelf item stands, item 1 first. The apple (7) and the shoes (17) stand on the right
// shelf's bottom board: on its top board the HUD's corner buttons cover them, and a tap on them
// would ask to leave the level.
constexpr Vec2 kShelfPlaces[Shopping_View::kShelfItems] = {
    {265, 521}, {107, 342},  {97, 478},  {79, 220},   {157, 236}, {844, 409},  {1070, 95}, {189, 493},
    {849, 305}, {1011, 239}, {781, 536}, {837, 517},  {906, 485}, {1013, 374}, {118, 115}, {1090, 357},
    {960, 95},  {1100, 206}, {210, 395}, {272, 245},  {783, 413}, {290, 400},  {899, 375},
};

// The wish picture's size in the bubble: two goods are drawn larger than the rest.
float Wish_Scale(int item)
{
    if (item == 20) return 0.5f;
    if (item == 9) return 0.7f;
    return 1;
}

// The trolley's parts in its own space, behind (z -1) or in front of (z 1) the goods.
struct Trolley_Part {
    const char* picture;
    Vec2 position;
    int zOrder;
};
// Positions count in the trolley picture's own space, before its scale of 0.5, so the parts roll,
// shrink and mirror with it.
constexpr Trolley_Part kTrolleyParts[] = {
    {"SHV_Trolly_Shdow.png", {301, 56}, -1}, {"SHV_Trolly_Tyre.png", {487, 112}, -1},
    {"SHV_Trolly_Tyre.png", {192, 112}, -1}, {"SHV_Trolly_Tyre.png", {436, 67}, 1},
    {"SHV_Trolly_Tyre.png", {151, 64}, 1},
};

SimpleAudioEngine* Audio()
{
    return SimpleAudioEngine::getInstance();
}

} // namespace

Scene* Shopping_View::createScene()
{
    return Create_Scene<Shopping_View>();
}

// The wall, boys, trolley, shelves and bubble share z 0, so the order of these calls also settles
// which is drawn over which.
bool Shopping_View::init()
{
    if (!Scene_Frame::init()) return false;
    Create_Hud_Trio(nullptr, &SHV_Hand, &SHV_STN);
    Sprite* wall = Sprite::create("SHV_BG_1.png");
    wall->setPosition(kCentre);
    addChild(wall, 0);

    frontBoy_ = SkeletonAnimation::createWithJsonFile("Boy_Front.json", "Boy_Front.atlas");
    frontBoy_->setPosition(541, 219);
    frontBoy_->setScale(Item_Scale - 0.4f);
    frontBoy_->setVisible(false);
    addChild(frontBoy_, 0);
    Reset_Front_Boy();

    Build_Trolley();
    sideBoy_ = SkeletonAnimation::createWithJsonFile("Boy_Side.json", "Boy_Side.atlas");
    sideBoy_->setPosition(-605, 263);
    sideBoy_->setScale(Item_Scale - 0.44f);
    Show_Default_Outfit(sideBoy_);
    sideBoy_->setAnimation(0, "Trolley_Walking", true);
    addChild(sideBoy_, 0);
    Build_Shelves();

    progress_ = Create_Progress_Panel(Vec2(Max_Gap_WIDTH + 1620, 568));
    progress_.back->setRotation(90);
    inHand_ = Create_In_Use_Sprite();
    drag_.Set_Up(inHand_, &SHV_Hand, &SHV_STN, 0.2f, Vec2(0, 20));

    Direction = 3;
    SUB_VIEW_BANNER = false;
    BridgeClass::Hide_Banner_Box_Ad();
    // The picture pattern must stay the same as the one in Build_Shelves, since onTouchEnded
    // passes an item's name, made from that pattern, to wants. bubble_ and wish_ come from
    // Build_Shelves, so this cannot move above it.
    wishes_.Set_Up(bubble_, wish_, Random_Order(kShelfItems), {"SHV_Panel_Thumb_%d.png", Item_Scale - 0.1f, Wish_Scale});
    Register_Touch();
    Apply_Screen_Fit(SHV_STN);
    scheduleOnce([this](float) { Enter_Effect(); }, 0.5f, "Enter_Effect");
    scheduleOnce([this](float) { Tool_Entry_Exit(); }, 1, "Tool_Entry_Exit");
    return true;
}

void Shopping_View::Build_Trolley()
{
    trolley_ = Sprite::create("SHV_Trolly_Back.png");
    // The start is 172 to the right of the side boy, who waits at -605. Both later move by 1000 in
    // 4.7 seconds, which keeps that distance.
    trolley_->setPosition(-433, 308);
    trolley_->setScale(0.5f);
    addChild(trolley_, 0);
    const Size size = trolley_->getContentSize();
    // Dropped goods are added to the trolley at z 0, so this front at z 1 covers their lower part.
    Sprite* front = Sprite::create("SHV_Trolly_Up.png");
    front->setPosition(size.width / 2, size.height / 2);
    trolley_->addChild(front, 1);
    for (const Trolley_Part& part : kTrolleyParts) {
        Sprite* sprite = Sprite::create(part.picture);
        sprite->setPosition(part.position);
        trolley_->addChild(sprite, part.zOrder);
    }
}

void Shopping_View::Build_Shelves()
{
    for (const char* picture : {"SHV_BG_2.png", "SHV_BG_3.png"}) {
        Sprite* shelves = Sprite::create(picture);
        shelves->setPosition(kCentre);
        addChild(shelves, 0);
    }
    for (int n = 1; n <= kShelfItems; ++n) {
        const std::string picture = formatString("SHV_Panel_Thumb_%d.png", n);
        Sprite* item = Sprite::create(picture);
        // The name is the item's identity: the drop compares it with the wish.
        item->setName(picture);
        item->setPosition(kShelfPlaces[n - 1]);
        item->setScale(kShelfScale);
        addChild(item, 0);
        shelf_.push_back(item);
    }
    bubble_ = Sprite::create("SHV_Thinking_Popup.png");
    bubble_->setPosition(494, 476);
    // The anchor pins the bubble near its lower right corner, so a change of scale grows it up and
    // to the left from 494, 476.
    bubble_->setAnchorPoint(Vec2(0.9f, 0));
    wish_ = Sprite::create();
    wish_->setPosition(171, 182);
    bubble_->addChild(wish_);
    addChild(bubble_, 0);
}

// The tracks are cleared first so that no old clip writes over the setup pose. The outfit goes on
// after that pose, before the idle loop starts.
void Shopping_View::Reset_Front_Boy()
{
    frontBoy_->clearTracks();
    frontBoy_->setToSetupPose();
    Show_Default_Outfit(frontBoy_);
    frontBoy_->setAnimation(0, "Idle", true);
}

// Returns the clip's length so that a caller can queue what follows. Callers add 0.1 seconds:
// after a 2 second clip the reset runs at 2.0 and the next clip starts at 2.1, so the reset cannot
// cut it off.
float Shopping_View::Play_Once(const char* clip)
{
    frontBoy_->clearTracks();
    frontBoy_->setAnimation(0, clip, false);
    const float seconds = frontBoy_->getAnimationDuration(clip);
    frontBoy_->runAction(
        Sequence::create({DelayTime::create(seconds), CallFunc::create([this] { Reset_Front_Boy(); })}));
    return seconds;
}

// The boy pushes the trolley in, stops, turns to the viewer and thinks of the first wish.
void Shopping_View::Enter_Effect()
{
    walkSound_ = Audio()->playEffect("Ch_Walk.mp3");
    // The stop and the change to the front boy are chained behind the move, so the first wish
    // waits for the walk to end.
    sideBoy_->runAction(Sequence::create({
        MoveBy::create(4.7f, Vec2(1000, 0)),
        CallFunc::create([this] {
            Audio()->stopEffect(walkSound_);
            sideBoy_->clearTracks();
            sideBoy_->setToSetupPose();
            Show_Default_Outfit(sideBoy_);
            sideBoy_->setAnimation(0, "Idle", true);
        }),
        DelayTime::create(0.5f),
        CallFunc::create([this] {
            frontBoy_->setVisible(true);
            sideBoy_->setVisible(false);
            const float seconds = Play_Once("Eyes_Moving");
            frontBoy_->runAction(Sequence::create(
                {DelayTime::create(seconds + 0.1f), CallFunc::create([this] { Thinking_Popup_Open_Close(); })}));
        }),
    }));
    trolley_->runAction(MoveBy::create(4.7f, Vec2(1000, 0)));
}

void Shopping_View::Tool_Entry_Exit()
{
    ++step_;
    // This runs about 1.5 seconds into the scene, while the boy is still walking in, so it cannot
    // hide the first wish's hint.
    scheduleOnce([](float) { Hide_All_Hints(SHV_Hand); }, 0.51f, "Tool_Indication");
}

// Works as a toggle: an open bubble closes and the call ends there, a closed one opens with a
// wish. Correct_Drop therefore calls it twice, at once and again after the happy clip.
void Shopping_View::Thinking_Popup_Open_Close()
{
    if (wishes_.isOpen()) {
        wishes_.Close();
        return;
    }
    // With asked() at 0 the sum is 1 and he stays silent; at 1 it is 2 and he laughs.
    if ((wishes_.asked() + 1) % 2 == 0) Audio()->playEffect("Character_Laugh_4.mp3");
    Play_Once("Thinking_Bubble_L");
    wishes_.Open([this] { Indiacation_Show(); });
}

void Shopping_View::Indiacation_Show()
{
    // A wanted() of 0 means no wish, and the line below would then read place -1.
    if (!wishes_.isOpen() || wishes_.wanted() == 0) return;
    SHV_Hand->HideHand();
    SHV_Hand->OneWayMove(kShelfPlaces[wishes_.wanted() - 1] + Vec2(0, 50), kHintEnd, 180, 0.3f, 0.5f, -1);
}

// A band 200 wide and 100 high, ending at the trolley's top edge and centred on it. It is worked
// out from the trolley's box at the moment of the drop, so it follows the trolley.
Rect Shopping_View::Drop_Zone() const
{
    const Rect box = trolley_->getBoundingBox();
    return {box.getMidX() - 100, box.getMaxY() - 100, 200, 100};
}

// Once the last wished thing lies in the trolley the shelves give nothing more, so the exit
// never leaves a thing in the hand.
bool Shopping_View::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    if (PopupOpen || drag_.busy() || inTrolley_ >= TOTAL_SHOPING_ITEM ||
        Any_Running({inHand_, progress_.bar, progress_.back}))
        return true;
    for (int n = 1; n <= kShelfItems; ++n) {
        Sprite* item = shelfItem(n);
        // A hidden item cannot be picked, and where two boxes overlap the lower number wins
        // because the loop stops at the first hit.
        if (!item->isVisible() || !item->getBoundingBox().containsPoint(touchPoint_)) continue;
        picked_ = n;
        drag_.Pick(item, formatString("SHV_Use_Object_%d.png", n), touchPoint_);
        break;
    }
    return true;
}

void Shopping_View::onTouchMoved(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    drag_.Move(touchPoint_);
}

void Shopping_View::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    // onTouchBegan returns true even when nothing was picked, so such touches end here too.
    // Without this check picked_ could still be 0 and shelfItem would read index -1.
    if (!drag_.busy()) return;
    // The right thing dropped while the bubble is closed counts as wrong.
    const bool wanted = wishes_.isOpen() && wishes_.wants(shelfItem(picked_)->getName());
    if (drag_.Drop(Drop_Zone(), wanted))
        Correct_Drop();
    else
        Indiacation_Show();
}

void Shopping_View::Correct_Drop()
{
    Audio()->playEffect(formatString("Character_Laugh_%d.mp3", static_cast<int>(random32() % 3 + 1)).c_str());
    const float happy = Play_Once("Happy");
    // This reads wishes_.wanted() for the picture and raises the count, so it comes before the
    // bubble closes and before the count is tested below.
    Trolly_Object_Create();
    Thinking_Popup_Open_Close();
    if (inTrolley_ < TOTAL_SHOPING_ITEM)
        frontBoy_->runAction(Sequence::create(
            {DelayTime::create(happy + 0.1f), CallFunc::create([this] { Thinking_Popup_Open_Close(); })}));
}

void Shopping_View::Trolly_Object_Create()
{
    Audio()->playEffect("Tool_Exit.mp3");
    ++inTrolley_;
    const Size size = trolley_->getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    Sprite* thing = Sprite::create(formatString("SHV_Use_Object_%d.png", wishes_.wanted()));
    thing->setPosition(centre + Vec2(0, 200));
    trolley_->addChild(thing, 0);
    // The thing starts 200 above the trolley's centre and falls to height 250 at a random x from
    // 230 to 270, so the goods do not stack exactly.
    thing->runAction(Spawn::create({RotateBy::create(0.3f, static_cast<float>(randomInt(300, 360))),
                                    MoveTo::create(0.3f, Vec2(static_cast<float>(randomInt(230, 270)), 250))}));
    if (inTrolley_ % 2 == 0) Appriciation();
    Particle(trolley_, centre + Vec2(0, 100), 0.2f, false, 2);
    // A further drop within the second restarts the wait, so View_Done looks at the count one
    // second after the latest drop.
    unschedule("View_Done");
    scheduleOnce([this](float) { View_Done(); }, 1, "View_Done");
}

// The boy turns round and pushes the full trolley out; the street is below on the stack.
void Shopping_View::View_Done()
{
    if (inTrolley_ < TOTAL_SHOPING_ITEM) return;
    SHV_STN->Icon_Hide();
    Touch_Disable();
    // The negative scale mirrors the trolley. It now stands left of the boy, 489 against 663, and
    // both move 1000 left in 5 seconds, so the boy stays behind it.
    trolley_->setScaleX(-0.5f);
    trolley_->setPosition(489, 308);
    sideBoy_->setScaleX(-(Item_Scale - 0.44f));
    sideBoy_->setPosition(663, 270);
    sideBoy_->setVisible(true);
    frontBoy_->setVisible(false);
    sideBoy_->clearTracks();
    sideBoy_->setToSetupPose();
    Show_Default_Outfit(sideBoy_);
    sideBoy_->setAnimation(0, "Trolley_Walking", true);
    walkSound_ = Audio()->playEffect("Ch_Walk.mp3");
    sideBoy_->runAction(MoveBy::create(5, Vec2(-1000, 0)));
    trolley_->runAction(Sequence::create({
        MoveBy::create(5, Vec2(-1000, 0)),
        CallFunc::create([this] {
            Audio()->stopEffect(walkSound_);
            Particle(this, kCentre, 0, true, 1);
        }),
        DelayTime::create(2),
        CallFunc::create([] {
            // Touches go on before the pop, so the scene below does not come back with them
            // switched off.
            Touch_Enable();
            Director::getInstance()->popScene();
        }),
    }));
}
