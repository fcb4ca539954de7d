// The camp fire: the dig and its ceiling, each stone to its own place (a drop locks the
// touches until the next hint), and the whole fire built and lit by touches, with the
// strike's progress kept across a lift.
#include "tests/teaparty/tea_making_fixture.h"

namespace {

using Campfire_Test = TeaMaking_Test;

TEST_F(Campfire_Test, TheShovelStopsAtTheCeilingAndTheDigNeedsAllItsMoves)
{
    Sprite* tool = static_cast<Sprite*>(Picture("TMV_DigSoil_Tool.png"));
    Press(Centre(tool));
    Move_To(Vec2(600, 600));
    // The picture may be on more than one node, so the held shovel is looked up as the visible
    // one; the last match wins.
    Node* held = nullptr;
    for (Node* node : query::byPicture(Root(), "TMV_DigSoil_Tool.png"))
        if (query::effectivelyVisible(node)) held = node;
    ASSERT_NE(held, nullptr);
    EXPECT_FLOAT_EQ(held->getPosition().y, TeaMaking_View::kDigTopY);
    Lift(Vec2(600, 600));
    host->runSeconds(1);

    Sprite* pit = static_cast<Sprite*>(Picture("TMV_DigSoil.png"));
    Press(Centre(tool));
    Move_To(Vec2(600, 200));
    // The pit's opacity shows how far the dig is. Stopping at 150 of 255 leaves step 0 unfinished,
    // so the lift comes in the middle of the dig and Dig() below finishes it.
    Rub_Over(Vec2(600, 200), [&] { return pit->getOpacity() >= 150; }, 400);
    Lift(Vec2(600, 200));
    host->runSeconds(1);
    EXPECT_EQ(scene_->step(), 0) << "a lift keeps the dig going, not done";
    EXPECT_GE(pit->getOpacity(), 150) << "the dig's progress stays across a lift";
    Dig();
    EXPECT_EQ(pit->getOpacity(), 255);
    EXPECT_GE(Bar()->getPercentage(), 99.99f);
}

TEST_F(Campfire_Test, AStoneFitsOnlyItsOwnPlace)
{
    Dig();
    Sprite* loose = Nth("TMV_Stone_1.png", 1);
    const Vec2 home = loose->getPosition();
    // Nth 0 is the hidden place and Nth 1 the loose stone. The drop is 30 units under the place,
    // as in Place_Pile, so that the refusal comes from the stone being the wrong one and not from
    // a different aim.
    Drag(Centre(loose), Nth("TMV_Stone_2.png", 0)->getPosition() - Vec2(0, 30));
    host->runSeconds(0.6);
    EXPECT_EQ(loose->getTag(), -1);
    EXPECT_EQ(loose->getPosition(), home);
    EXPECT_FALSE(Nth("TMV_Stone_2.png", 0)->isVisible());

    Settle();
    Drag(Centre(loose), Nth("TMV_Stone_1.png", 0)->getPosition() - Vec2(0, 30));
    EXPECT_EQ(loose->getTag(), 1);
    EXPECT_TRUE(Nth("TMV_Stone_1.png", 0)->isVisible());
    // The drop locks the touches until the next stone's hint.
    EXPECT_FALSE(host->director()->getEventDispatcher()->isEnabled());
    Sprite* next = Nth("TMV_Stone_2.png", 1);
    // No Settle() comes before this press, so it meets the disabled dispatcher and the tag stays
    // -1. The same drag is taken once Settle() has run its second.
    Drag(Centre(next), Nth("TMV_Stone_2.png", 0)->getPosition() - Vec2(0, 30));
    EXPECT_EQ(next->getTag(), -1) << "a stone taken while the touches are locked";
    Settle();
    EXPECT_TRUE(host->director()->getEventDispatcher()->isEnabled());
    Drag(Centre(next), Nth("TMV_Stone_2.png", 0)->getPosition() - Vec2(0, 30));
    EXPECT_EQ(next->getTag(), 1);
}

TEST_F(Campfire_Test, TheFireIsBuiltAndLitByTouches)
{
    Set_Kettle();

    Sprite* striker = static_cast<Sprite*>(Picture("TMK_DummyMatch.png"));
    EXPECT_TRUE(striker->isVisible()) << "the striker came in with the matchbox";
    const Vec2 match = Centre(Picture("TMK_Stick_0.png"));
    const Vec2 rub = striker->getPosition() + Vec2(20, -40);
    // Striking fades the striker. This rub ends at opacity 100 or less, still in step 5, and the
    // next one goes on from there to step 6.
    Drag(match, rub, [&] { return striker->getOpacity() <= 100; }, 400);
    host->runSeconds(1);
    EXPECT_EQ(scene_->step(), 5);
    EXPECT_LE(striker->getOpacity(), 100) << "the strike's progress stays across a lift";
    Settle();
    Drag(Centre(Picture("TMK_Stick_0.png")), rub, [&] { return scene_->step() == 6; }, 400);
    Next_Step(6);
    EXPECT_EQ(Effects("fire_just_before_lights.mp3"), 1u);

    // The rub ends at the sound, not at the step as in Light_Fire, and lasts at most 30 frames;
    // the step is checked 1.2 s after the lift.
    Drag(Centre(Picture("TMK_Stick_1.png")), Vec2(600, 130), [&] { return Effects("Fire_burning.mp3") > 0; }, 30);
    EXPECT_EQ(Effects("Fire_burning.mp3"), 1u);
    host->runSeconds(1.2);
    EXPECT_EQ(scene_->step(), 7);
}

} // namespace
