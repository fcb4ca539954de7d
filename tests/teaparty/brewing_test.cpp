// The brewing by touches, on the lit fire: the milk bottle comes back empty, the
// ginger spoon is taken only once the jar is open and the spoon is out of it, and
// the lid ends the scene's steps.
#include "tests/teaparty/tea_making_fixture.h"

namespace {

using Brewing_Test = TeaMaking_Test;

// Light_Fire leaves the scene at step 7. From there the milk gives 8, the tea 9, the sugar 10, the
// opened jar 11, the spoon out of it 12, the ginger 13 and the lid 14.
TEST_F(Brewing_Test, TheTeaIsBrewedByTouches)
{
    Light_Fire();
    Wait_Hint(TMKV_Hand);
    Sprite* milk = static_cast<Sprite*>(Picture("TMK_MilkBottleThumb.png"));
    Drag(Centre(milk), Vec2(560, 300));
    host->runSeconds(0.6);
    EXPECT_EQ(scene_->step(), 7) << "the bottle away from the kettle goes back";
    EXPECT_TRUE(milk->isVisible());
    Settle();
    Drag(Centre(milk), Vec2(670, 480));
    EXPECT_EQ(Effects("BucketWater.mp3"), 0u) << "the pour is still tipping";
    Next_Step(8);
    EXPECT_EQ(Effects("BucketWater.mp3"), 1u);
    ASSERT_NE(Picture("TMK_MilkBottol_0.png"), nullptr) << "the bottle came back empty";
    // The empty picture must be on the very sprite that was dragged, not on a second node.
    EXPECT_EQ(Picture("TMK_MilkBottol_0.png"), milk);

    Wait_Hint(TMKV_Hand);
    Drag(Centre(Picture("TMK_TeaSpoonThumb.png")), Vec2(700, 430));
    Next_Step(9);
    // Each spoonful plays the sound twice, so the count is 2 after the tea and 4 after the sugar.
    EXPECT_EQ(Effects("pouring_salt.mp3"), 2u);
    Wait_Hint(TMKV_Hand);
    Drag(Centre(Picture("TMK_SugarSpoonThumb.png")), Vec2(720, 470));
    Next_Step(10);
    EXPECT_EQ(Effects("pouring_salt.mp3"), 4u);

    Wait_Hint(TMKV_Hand);
    Sprite* spoon = static_cast<Sprite*>(Picture("TMK_GingerSpoonThumb.png"));
    // Kept because the same drag is made twice from here: with the jar closed it changes nothing,
    // with it open it only brings the spoon out. The tag goes from -1 to 1 then, and to 2 after
    // the drag to the kettle.
    const Vec2 inJar = Centre(spoon);
    Drag(inJar, Vec2(700, 430));
    host->runSeconds(1);
    EXPECT_EQ(scene_->step(), 10) << "the spoon stays in the closed jar";
    EXPECT_EQ(spoon->getTag(), -1);
    Press(Centre(Picture("TMK_GingerTop.png")));
    Lift(Centre(Picture("TMK_GingerTop.png")));
    Next_Step(11);
    Wait_Hint(TMKV_Hand);
    Drag(inJar, Vec2(700, 430));
    Next_Step(12);
    EXPECT_EQ(spoon->getTag(), 1) << "the touch tapped the spoon out of the jar; it did not carry it";
    host->runSeconds(1);
    EXPECT_EQ(scene_->step(), 12);
    Wait_Hint(TMKV_Hand);
    Drag(Centre(spoon), Vec2(700, 430));
    Next_Step(13);
    EXPECT_EQ(spoon->getTag(), 2);

    Wait_Hint(TMKV_Hand);
    // Two nodes share this picture: 0 is the hidden lid at its final place, 1 the loose one to
    // drag.
    Sprite* lid = Nth("TMK_KettleSetTop.png", 0);
    EXPECT_FALSE(lid->isVisible());
    Drag(Centre(Nth("TMK_KettleSetTop.png", 1)), lid->getPosition());
    Next_Step(14);
    EXPECT_TRUE(lid->isVisible());
    EXPECT_EQ(lid->getTag(), 1);
    host->runSeconds(3.5);
    // Compared again 8 s later, so that any further start of the sound would show.
    const std::size_t fire = Effects("Fire_burning.mp3");
    host->runSeconds(8);
    EXPECT_EQ(Effects("Fire_burning.mp3"), fire) << "the fire's sound stopped at the hand-over";
    EXPECT_NE(query::firstByClass(Root(), "Tea_Serve_View"), nullptr);
    EXPECT_EQ(query::firstByClass(Root(), "TeaMaking_View"), nullptr) << "the serving replaced the tea-making";
}

} // namespace
