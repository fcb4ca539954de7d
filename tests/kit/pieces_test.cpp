// The kit's recurring pieces, each once: the ring gesture, the countdown,
// the video gate, the wish bubble, drag to a target, the clouds, the street
// and the story told again.
#include "tests/kit/kit_fixture.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/audio/audio_engine.h"
#include "engine/media/label.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "engine/nodes/node.h"
#include "game/app/Globals.h"
#include "game/bridge/RewardListener.h"
#include "game/furniture/Setting_Panel.h"
#include "game/kit/Countdown.h"
#include "game/kit/Drag_To_Target.h"
#include "game/kit/Drifting_Clouds.h"
#include "game/kit/Story_Reprise.h"
#include "game/kit/Street_Drive.h"
#include "game/kit/Video_Gate.h"
#include "game/kit/Wish_Bubble.h"

using namespace tf;

namespace {

// This has to equal the ring's centre in the fixture, or the wiggles would miss the ring.
constexpr Vec2 kRing{850, 450};

// Small moves back and forth inside the ring, one a frame.
void Wiggle(HeadlessHost& host, int moves)
{
    for (int i = 0; i < moves; ++i) {
        // The finger jumps between x 845 and x 855, so each move is a real change of place that
        // stays inside the ring.
        host.touchMove(kRing + Vec2(i % 2 ? 5.0f : -5.0f, 0));
        host.runFrames(1);
    }
}

// Each counted move turns the ring by ten degrees whatever its direction, so 20 moves give 200 and
// the last 16 bring it to 360. The moves in between must add nothing.
TEST_F(Kit_Test, TheRingCountsStepsOfTenDegreesAndLiftingMidTurnKeepsTheAngle)
{
    Ring_Turn& ring = scene()->ring;
    host->touchDown(kRing);
    host->runFrames(1);
    Wiggle(*host, 20);
    EXPECT_FLOAT_EQ(ring.angle(), 200);
    host->touchUp(kRing);
    host->runFrames(1);
    host->runSeconds(1);
    EXPECT_FLOAT_EQ(ring.angle(), 200) << "lifting keeps the angle";

    host->touchDown(kRing);
    host->runFrames(1);
    host->touchMove({100, 600});
    host->runFrames(3);
    EXPECT_FLOAT_EQ(ring.angle(), 200) << "moves outside the ring do not count";
    // An action running on the tool is what makes it pause. The delay covers the three moves
    // below, and the three idle frames after them let it run out before turning goes on.
    ring.tool->runAction(DelayTime::create(0.05f));
    Wiggle(*host, 3);
    EXPECT_FLOAT_EQ(ring.angle(), 200) << "nor while the tool pauses";
    host->runFrames(3);
    Wiggle(*host, 16);
    EXPECT_FLOAT_EQ(ring.angle(), 360) << "36 steps are 360 degrees, not 0";
    EXPECT_FLOAT_EQ(ring.tool->getRotation(), 360);
    host->touchUp(kRing);
    host->runFrames(1);
    EXPECT_EQ(Effects("wrench_SFX.mp3"), 2u) << "once per 0.6 s over about 0.7 s of turning";
}

TEST_F(Kit_Test, TheCountdownStopsWhileAPopupIsOpenAndDecidesOneTickAfterZero)
{
    auto* label = Label::createWithTTF("", "IMPACT.TTF", 35);
    scene()->addChild(label);
    bool sceneFrozen = false;
    int timeUps = 0;
    // The countdown is declared after the variables its callbacks refer to, so it is destroyed
    // before them.
    Countdown countdown;
    countdown.Set_Up(scene(), label, 3, [&] { return sceneFrozen; }, [&] { ++timeUps; });
    countdown.Start();
    host->runSeconds(1);
    EXPECT_EQ(countdown.left(), 2);
    EXPECT_EQ(label->getString(), "2");

    Kit_Scene::STN->Open_Setting_Popup();
    host->runSeconds(3);
    EXPECT_EQ(countdown.left(), 2) << "a HUD popup freezes it";
    Kit_Scene::STN->Close_Setting_Popup();
    // Closing the popup takes a while, and the countdown stays frozen until PopupOpen is false.
    // Without this wait the seconds counted below would be off.
    ASSERT_TRUE(Wait_Until([] { return !PopupOpen; }, 2));
    host->runFrames(1);
    sceneFrozen = true;
    host->runSeconds(3);
    EXPECT_EQ(countdown.left(), 2) << "so does the scene's own popup";
    sceneFrozen = false;

    // Two seconds are left, so the label reaches 0 here without a decision. The next tick calls
    // the time-up callback and stops the countdown, and the three further seconds show that it is
    // not called again.
    host->runSeconds(2);
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(timeUps, 0);
    host->runSeconds(1);
    EXPECT_EQ(timeUps, 1);
    EXPECT_FALSE(countdown.running());
    host->runSeconds(3);
    EXPECT_EQ(timeUps, 1);

    // Adding time to a countdown that has run out also sets it going again: nobody calls Start,
    // yet 30 becomes 29 a second later.
    countdown.Add(30);
    EXPECT_EQ(label->getString(), "30");
    host->runSeconds(1);
    EXPECT_EQ(countdown.left(), 29);
}

// It adds nothing of its own, so the tests see the gate's plain behaviour.
class Gated_Thing : public Video_Gate {};

TEST_F(Kit_Test, TheVideoGateReportsARewardOnceAndDropsTheListener)
{
    Gated_Thing thing;
    thing.Ask();
    // Asking makes the gate the one global listener, which is how the answer to a video finds its
    // way back to it.
    EXPECT_EQ(rewardListener.load(), &thing);
    EXPECT_FALSE(thing.Reward_Arrived());
    thing.onRewardAdFailedToLoad();
    EXPECT_FALSE(thing.Reward_Arrived()) << "a failed video changes nothing";
    thing.onUserEarnedReward();
    // The first call takes the reward: it clears Unlock_Item and removes the listener, so the
    // second call finds nothing.
    EXPECT_TRUE(thing.Reward_Arrived());
    EXPECT_FALSE(thing.Reward_Arrived());
    EXPECT_FALSE(Unlock_Item.load());
    EXPECT_EQ(rewardListener.load(), nullptr);
}

TEST_F(Kit_Test, ARewardTheGateDidNotTakeGoesWithItAndTheNextGateNeverGrantsIt)
{
    // The fishing scene takes a reward only while its time-up popup waits for one: a reward that
    // comes after the child closed the popup is left, and the dress-up scene, which takes a
    // reward in any frame, came next.
    auto fishing = std::make_unique<Gated_Thing>();
    fishing->Ask();
    fishing->onUserEarnedReward();
    // The reward was earned but never collected through Reward_Arrived. Destroying the gate has to
    // clear both the flag and the listener, or the next gate would find a reward it had not asked
    // for.
    fishing.reset();
    EXPECT_FALSE(Unlock_Item.load());
    EXPECT_EQ(rewardListener.load(), nullptr);
    Gated_Thing dressup;
    EXPECT_FALSE(dressup.Reward_Arrived());
}

TEST_F(Kit_Test, TheWishBubbleAsksTheRandomOrderFromItsSecondEntry)
{
    // The order must be a permutation of 1 to 22, with no number missing or repeated. Sorting it
    // and comparing it with the plain sequence proves that.
    std::vector<int> order = Random_Order(22);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(22);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(sorted, all);

    auto* bubble = Sprite::create("SHV_Think_Popup.png");
    auto* wish = Sprite::create();
    bubble->addChild(wish);
    scene()->addChild(bubble);
    Wish_Bubble wishes;
    // The entry gives the picture pattern, the bubble's scale when open, and a function for the
    // scale of the wished item, here 1.4 for any number.
    wishes.Set_Up(bubble, wish, order, {"BGPK_Shop_Thumb_%d.png", 0.4f, [](int) { return 1.4f; }});
    EXPECT_FALSE(wishes.isOpen());
    int shown = 0;
    wishes.Open([&] { ++shown; });
    EXPECT_TRUE(wishes.isOpen());
    // The first entry of the order is passed over: the first opening asks for order[1] and the
    // next for order[2]. The wish is already set when Open returns, before the bubble has grown.
    EXPECT_EQ(wishes.wanted(), order[1]);
    EXPECT_TRUE(wishes.wants(formatString("BGPK_Shop_Thumb_%d.png", order[1])));
    EXPECT_FALSE(wishes.wants(formatString("BGPK_Shop_Thumb_%d.png", order[2])));
    EXPECT_FLOAT_EQ(wish->getScaleX(), 1.4f);
    // The callback comes when the opening animation has finished, so it is counted only after this
    // pause.
    host->runSeconds(0.6);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(bubble->getScaleX(), 0.4f);
    wishes.Close();
    host->runSeconds(0.6);
    EXPECT_FALSE(wishes.isOpen());
    EXPECT_FLOAT_EQ(bubble->getScaleX(), 0);
    wishes.Open();
    EXPECT_EQ(wishes.wanted(), order[2]);
}

TEST_F(Kit_Test, ADraggedThingGoesBackUnlessItIsDroppedRightOnTheZone)
{
    Sprite* thing = scene()->spots[0];
    const Vec2 home = thing->getPosition();
    // The zone spans x 700 to 800 and y 100 to 165. The point (750, 90) used below lies just under
    // it, yet an accepted drop there is kept, so the test in Drop is not made on the bare finger
    // point.
    const Rect zone{700, 100, 100, 65};
    Drag_To_Target drag;
    drag.Set_Up(scene()->inUse, &Kit_Scene::Hand, &Kit_Scene::STN);

    struct Case {
        Vec2 at;
        bool accepted;
        bool kept;
    };
    // The three cases are accepted but far from the zone, over the zone but refused, and both
    // right. Only the last is kept, so the miss sound is heard twice.
    for (const Case& c : {Case{{300, 300}, true, false}, Case{{750, 90}, false, false}, Case{{750, 90}, true, true}}) {
        drag.Pick(thing, "BTV_Use_Soap.png", home);
        EXPECT_TRUE(drag.busy());
        EXPECT_FALSE(thing->isVisible());
        drag.Move(c.at);
        EXPECT_EQ(drag.Drop(zone, c.accepted, "Tool_Exit.mp3"), c.kept);
        EXPECT_FALSE(drag.busy());
        // A returned thing shows again only after its way back, which this pause covers.
        host->runSeconds(0.25);
        EXPECT_EQ(thing->isVisible(), !c.kept);
        EXPECT_FALSE(scene()->inUse->isVisible());
    }
    EXPECT_EQ(Effects("Tool_Exit.mp3"), 2u) << "the miss sound for each return";
}

TEST_F(Kit_Test, CloudsDriftFromTheirTableAndComeBackToTheirStart)
{
    // Both clouds start at x -100, the second after 15 s. A pass covers 1200 in 50 s, so after 25
    // s the first is at -100 + 600 = 500.
    const Cloud_Sky tea{"TMK_Cloud_%d.png", {{-100, 1, false, 0}, {-100, 1, false, 15}}, 225, 550, 650, 1200, true,
                        50, 0};
    std::vector<Sprite*> clouds = Drifting_Clouds(scene(), tea);
    ASSERT_EQ(clouds.size(), 2u);
    const float startY = clouds[0]->getPositionY();
    EXPECT_GE(startY, 550);
    EXPECT_LE(startY, 650);
    EXPECT_EQ(clouds[0]->getOpacity(), 225);
    host->runSeconds(10);
    EXPECT_FLOAT_EQ(clouds[1]->getPositionX(), -100) << "the second waits 15 s";
    host->runSeconds(15);
    EXPECT_NEAR(clouds[0]->getPositionX(), 500, 1) << "half of a 1200 pass in 25 of 50 s";
    EXPECT_FLOAT_EQ(clouds[0]->getPositionY(), startY) << "a pass by keeps the height";
    // The total is now 50.1 s, just past one pass of 50 s, so the first cloud has begun again near
    // -100.
    host->runSeconds(25.1);
    EXPECT_LT(clouds[0]->getPositionX(), 0) << "back at the start after a pass";

    // The last flag gives all clouds the same random height, and the third value of a cloud's
    // entry mirrors its picture.
    const Cloud_Sky shared{"Balloon_Cloud.png", {{0, 0.8f, false, 6}, {-70, 0.45f, true, 12}}, 170, 400, 600, 1500,
                           false, 18, 7, true};
    clouds = Drifting_Clouds(scene(), shared);
    EXPECT_FLOAT_EQ(clouds[0]->getPositionY(), clouds[1]->getPositionY()) << "one draw for all";
    EXPECT_TRUE(clouds[1]->isFlippedX());
}

TEST_F(Kit_Test, TheStreetScrollsTwelveAFrameStopsOnceAtEachStopAndTheCarLeavesAtTheEnd)
{
    auto* street = Node::create();
    auto* car = Sprite::create("GRG_MainCar_1.png");
    auto* wheel = Sprite::create("CV_Tyre_1.png");
    auto* door = Sprite::create("CV_Door_Open_1.png");
    car->addChild(wheel);
    car->addChild(door);
    door->setVisible(false);
    scene()->addChild(street);
    scene()->addChild(car);
    int stops = 0, ended = 0;
    Street_Drive drive;
    // The stop lies at -24 and the end of the street at -48, which is two scrolls of 12 each. The
    // callback itself halts the drive, so the street stands still until Resume.
    drive.Set_Up(street, car, {wheel}, {{-24, [&] {
                                             ++stops;
                                             drive.Halt();
                                         }}},
                 -48, [&] { ++ended; });
    drive.Engine_On();
    EXPECT_EQ(Effects("CarDrivingSFX.mp3"), 1u);
    // The second scroll reaches the stop and halts, so the third must leave the street at -24.
    for (int i = 0; i < 3; ++i) drive.Scroll();
    EXPECT_FLOAT_EQ(street->getPositionX(), -24);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(drive.halted());
    drive.Scroll();
    EXPECT_FLOAT_EQ(street->getPositionX(), -24) << "halted";
    drive.Resume();
    // Two scrolls are enough to reach -48, and the other two must not move the street beyond its
    // end.
    for (int i = 0; i < 4; ++i) drive.Scroll();
    EXPECT_EQ(stops, 1) << "a stop is met once";
    EXPECT_FLOAT_EQ(street->getPositionX(), -48);
    EXPECT_TRUE(drive.halted());
    const float carX = car->getPositionX();
    // At the end the car drives on by itself, 1500 to the right, and the end callback has run once
    // that is over.
    host->runSeconds(5.1);
    EXPECT_FLOAT_EQ(car->getPositionX(), carX + 1500);
    EXPECT_EQ(ended, 1);

    host->runSeconds(0.5);
    EXPECT_GT(wheel->getNumberOfRunningActions(), 0u);
    drive.Engine_Off();
    EXPECT_EQ(wheel->getNumberOfRunningActions(), 0u);

    // A touch far from the door is refused, and so is one on a door already open. Only the
    // successful opening earns a voice, hence the single appreciation.
    EXPECT_FALSE(Street_Drive::Open_Door(scene(), door, door->getPosition() + Vec2(5000, 0)));
    EXPECT_TRUE(Street_Drive::Open_Door(scene(), door, door->getPosition()));
    EXPECT_TRUE(door->isVisible());
    EXPECT_FALSE(Street_Drive::Open_Door(scene(), door, door->getPosition())) << "the door opens once";
    EXPECT_EQ(Appreciations(), 1u);

    auto* side = SkeletonAnimation::createWithJsonFile("Boy_Side.json", "Boy_Side.atlas", 1);
    side->setVisible(false);
    scene()->addChild(side);
    // The sound loops, so its id is handed to Board, which has to stop it when the boy is inside.
    const unsigned walk = SimpleAudioEngine::getInstance()->playEffect("Ch_Walk.mp3", true);
    int inside = 0;
    Street_Drive::Board(side, {581, 112}, "Idle", walk, door, [&] { ++inside; });
    // The first look falls in the middle of the walk. After 5.3 s in all the boarding is complete:
    // boy hidden, door closed, loop silent and the callback run once.
    host->runSeconds(2.1);
    EXPECT_TRUE(side->isVisible());
    EXPECT_LT(side->getScaleX(), 0) << "walking to the car, mirrored";
    host->runSeconds(3.2);
    EXPECT_FALSE(side->isVisible());
    EXPECT_FALSE(door->isVisible()) << "he is in and the door closes";
    EXPECT_FALSE(Looping("Ch_Walk.mp3"));
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(Appreciations(), 2u);
}

class Kit_Story_Test : public Kit_Test {
protected:
    // The second argument asks for the story popup, without which THINK would not be created for
    // this scene.
    Kit_Story_Test() : Kit_Test(10, true) {}
};

TEST_F(Kit_Story_Test, TheStoryIsToldAgainAndClosesAfterThreeSeconds)
{
    // The opening story has to be closed first, so that Introduction becoming true again can only
    // come from the reprise.
    Close_Story(Kit_Scene::THINK);
    int after = 0;
    // The counter sits behind the reprise in a sequence, so it shows how long the reprise lasts:
    // still 0 after 1 s, and 1 after 3.1 s.
    scene()->runAction(Sequence::create({Story_Reprise(Kit_Scene::THINK), CallFunc::create([&] { ++after; })}));
    host->runSeconds(1);
    EXPECT_TRUE(Introduction);
    EXPECT_EQ(after, 0);
    host->runSeconds(2.1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Wait_Until([] { return !Introduction; }, 3)) << "the popup closes by itself";
}

} // namespace
