/*
 * Supplies the shared steps that scenes call while they set up, play and finish. The overlays it
 * creates are kept in globals the caller passes in, and each overlay gets the address of its
 * global. State is held in the nodes themselves: the progress panel's name tells whether it is
 * open, and a slot's alpha whether a piece of clothing shows. The finishing methods hide HUD parts
 * first, then start the particle and go on to the popup or the next scene.
 */
#include "game/furniture/Scene_Frame.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/media/progress_timer.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/app/LevelTable.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/furniture/Thought_popup.h"

using namespace tf;

namespace {

// The outfit slot families of the hero's skeletons and how many members each has.
struct Slot_Family {
    const char* pattern;
    int members;
};
// Numbers start at 1, so "Cap_%d" with 10 members covers Cap_1 to Cap_10; the table names 84 slots
// in all.
const Slot_Family kOutfitFamilies[] = {
    {"L_%d", 11},       {"R_%d", 11},       {"Top_%d", 11},   {"Bottom_%d", 11},
    {"L_Shoes_%d", 10}, {"R_Shoes_%d", 10}, {"Specs_%d", 10}, {"Cap_%d", 10},
};

const Vec2 kParkedFar{100000000, 100000000};

} // namespace

void Scene_Frame::Touch_Enable() { Director::getInstance()->getEventDispatcher()->setEnabled(true); }
void Scene_Frame::Touch_Disable() { Director::getInstance()->getEventDispatcher()->setEnabled(false); }
void Scene_Frame::Touch_Duration(float seconds) { Director::getInstance()->getEventDispatcher()->lockFor(seconds); }

void Scene_Frame::Hide_All_Hints(Hand_Indication* hand)
{
    if (!hand) return;
    hand->HideHand();
    hand->HideRound1();
    hand->HideRound2();
    hand->HideArrow1();
}

void Scene_Frame::Set_Slot_Alpha(SkeletonAnimation* character, const std::string& slot, float alpha)
{
    // A missing slot is skipped, but the character itself must not be null here; Hide_Outfit_Slots
    // and Show_Slots check that before they call.
    if (SkeletonSlot* s = character->findSlot(slot)) s->color.a = alpha;
}

void Scene_Frame::Hide_Outfit_Slots(SkeletonAnimation* character)
{
    if (!character) return;
    for (const Slot_Family& family : kOutfitFamilies)
        for (int i = 1; i <= family.members; ++i) Set_Slot_Alpha(character, formatString(family.pattern, i), 0);
}

void Scene_Frame::Show_Slots(SkeletonAnimation* character, std::initializer_list<const char*> slots)
{
    if (!character) return;
    for (const char* slot : slots) Set_Slot_Alpha(character, slot, 1);
}

void Scene_Frame::Show_Default_Outfit(SkeletonAnimation* character)
{
    // Hiding comes first, since it also clears the six slots that are shown next.
    Hide_Outfit_Slots(character);
    Show_Slots(character, {"L_Shoes_1", "R_Shoes_1", "Bottom_1", "L_1", "R_1", "Top_1"});
}

// Only think may be null; hand and stn are written through unchecked. The pointers should name
// variables that outlive the overlays, as the hand's destructor writes to its global through the
// bound address.
void Scene_Frame::Create_Hud_Trio(Thought_popup** think, Hand_Indication** hand, Setting_Panel** stn, int handZ,
                                  int stnZ)
{
    if (think) {
        *think = Thought_popup::create();
        (*think)->Bind_Global(think);
        addChild(*think, 10);
    }
    *hand = Hand_Indication::create();
    (*hand)->Bind_Global(hand);
    addChild(*hand, handZ);
    *stn = Setting_Panel::create();
    (*stn)->Bind_Global(stn);
    addChild(*stn, stnZ);
}

void Scene_Frame::Register_Touch()
{
    auto* listener = EventListenerTouchOneByOne::create();
    // Touches have to stay available to other listeners even though the default onTouchBegan
    // claims each one.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Scene_Frame::Apply_Screen_Fit(Setting_Panel* stn)
{
    setScale(Max_ScaleX, Max_ScaleY);
    // The panel is a child of this layer, so the reciprocals cancel the stretch: with Max_ScaleX
    // at 1.25 it gets 0.8, and 1.25 times 0.8 is 1. Neither factor may be zero.
    if (stn) stn->setScale(1 / Max_ScaleX, 1 / Max_ScaleY);
}

Vec2 Scene_Frame::Touch_Point(Touch* touch) const
{
    return convertToNodeSpace(Director::getInstance()->convertToGL(touch->getLocationInView()));
}

bool Scene_Frame::Any_Running(std::initializer_list<const Node*> nodes)
{
    for (const Node* n : nodes)
        if (n && n->getNumberOfRunningActions() > 0) return true;
    return false;
}

Scene_Frame::Progress_Panel Scene_Frame::Create_Progress_Panel(Vec2 position, int zOrder)
{
    Progress_Panel panel;
    panel.back = Sprite::create("FCV_ProgressBack.png");
    panel.back->setScale(Item_Scale);
    // The name is the panel's open or closed state, read by Progress_Entry_Exit. The position
    // given is the closed one: a panel created at x 1500 opens to x 500.
    panel.back->setName("CLOSE");
    panel.back->setVisible(false);
    panel.back->setPosition(position);
    addChild(panel.back, zOrder);
    panel.bar = ProgressTimer::createBar(Sprite::create("FCV_ProgressUp.png"), {1, 0}, {0, 1});
    Size size = panel.back->getContentSize();
    panel.bar->setPosition(size.width / 2, size.height / 2);
    panel.back->addChild(panel.bar);
    return panel;
}

void Scene_Frame::Progress_Entry_Exit(const Progress_Panel& panel, bool fillOnClose)
{
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
    // Any name other than "CLOSE" counts as open. The name changes before the slide starts, so it
    // tells where the panel is heading, not whether it has arrived. The moves are relative, 1000
    // out and 1000 back, so the panel returns to its closed position.
    if (panel.back->getName() != "CLOSE") {
        panel.back->setName("CLOSE");
        if (fillOnClose) panel.bar->setPercentage(100);
        audio->playEffect("PanelOut.mp3");
        panel.back->runAction(Sequence::create({EaseBackIn::create(MoveBy::create(0.5f, {1000, 0})), Hide::create()}));
        return;
    }
    panel.bar->setPercentage(0);
    panel.back->setName("OPEN");
    audio->playEffect("PanelIn.mp3");
    panel.back->setVisible(true);
    panel.back->runAction(EaseBackOut::create(MoveBy::create(0.5f, {-1000, 0})));
}

Sprite* Scene_Frame::Create_In_Use_Sprite(int zOrder)
{
    Sprite* inUse = Sprite::create();
    inUse->setScale(Item_Scale);
    inUse->setAnchorPoint({0.5f, 0});
    inUse->setPosition(kParkedFar);
    addChild(inUse, zOrder);
    return inUse;
}

void Scene_Frame::Show_In_Use(Sprite* inUse, const std::string& picture, Vec2 point, Vec2 anchor, float scale)
{
    // The same sprite serves one tool after another, so the rotation, opacity and flip left by the
    // last use are reset here.
    inUse->setRotation(0);
    inUse->setOpacity(255);
    inUse->setTexture(picture);
    inUse->setVisible(true);
    inUse->setScale(scale);
    inUse->setAnchorPoint(anchor);
    inUse->setPosition(point);
    inUse->setFlippedX(false);
}

void Scene_Frame::Finish_Level(Setting_Panel* stn, Finish_Particle particle)
{
    if (stn) {
        stn->Hide_All_Btn();
        stn->Icon_Hide();
    }
    Particle(this, {568, 320}, particle.delay, true, particle.zOrder);
    if (stn) stn->Level_Complete_Call();
    // The row is found by the name className() returns for the scene's own class, so a renamed
    // scene needs its table row changed too. Without a row the popup still opens, but no marker is
    // stored and an error is logged. The marker is stored at once, without waiting for the popup
    // to be answered.
    if (const Level_Row* level = Level_Finished_By(className()))
        Director::getInstance()->getStore()->setIntegerForKey(level->unlockKey, level->unlockValue);
    else
        logError("Finish_Level: %s completes no level in the level table", className());
}

void Scene_Frame::Finish_And_Leave(Setting_Panel* stn, float delay, std::function<void()> leave)
{
    if (stn) stn->Icon_Hide();
    Particle(this, {568, 320}, 0.2f, true, 10);
    // The wait runs as an action of this layer, so stopping the layer's actions before the delay
    // is over means leave is not called.
    runAction(Sequence::create({DelayTime::create(delay), CallFunc::create(std::move(leave))}));
}
