// The camp fire: the dig and its ceiling, each stone to its own place, and the
// whole fire built and lit by touches, with the strike's progress kept across a lift.
#include <gtest/gtest.h>

#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/levels/teaparty/TeaMaking_View.h"
#include "tests/support/level_fixture.h"

using namespace tf;

namespace {

class Campfire_Test : public Level_Test {
protected:
    Campfire_Test() : Level_Test(9) {}
    void SetUp() override
    {
        Run(TeaMaking_View::createScene());
        scene_ = static_cast<TeaMaking_View*>(query::firstByClass(Root(), "TeaMaking_View"));
        ASSERT_NE(scene_, nullptr);
        Close_Story(TMKV_THINK);
        Wait_Hint(TMKV_Hand);
    }
    Sprite* Nth(const std::string& picture, int n) const
    {
        return static_cast<Sprite*>(query::byPicture(Root(), picture).at(n));
    }
    // Takes the thing at `from`, rubs it over `to` until done, and lifts.
    void Drag(Vec2 from, Vec2 to, const std::function<bool()>& done = [] { return false; }, int frames = 4)
    {
        Press(from);
        Move_To((from + to) * 0.5f);
        Rub_Over(to, done, frames);
        Lift(to);
    }
    void Next_Step(int step)
    {
        ASSERT_TRUE(Wait_Until([&] { return scene_->step() == step; }, 10))
            << "step " << scene_->step() << " waiting for " << step;
        Settle();
    }
    void Dig()
    {
        Sprite* tool = static_cast<Sprite*>(Picture("TMV_DigSoil_Tool.png"));
        Drag(Centre(tool), Vec2(600, 200), [&] { return scene_->step() == 1; }, 400);
        Next_Step(1);
    }
    // The loose items of a pile are the second of each pair of pictures.
    void Place_Pile(const char* pattern, int count)
    {
        for (int i = 1; i <= count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, i);
            Sprite* placed = Nth(name, 0);
            Sprite* loose = Nth(name, 1);
            Settle();
            Drag(Centre(loose), placed->getPosition() - Vec2(0, 30));
        }
    }

    // Long enough for a put-back, a slide or a hand-over's hint, which opens the touches again.
    void Settle() { host->runSeconds(1); }

    TeaMaking_View* scene_ = nullptr;
};

TEST_F(Campfire_Test, TheShovelStopsAtTheCeilingAndTheDigNeedsAllItsMoves)
{
    Sprite* tool = static_cast<Sprite*>(Picture("TMV_DigSoil_Tool.png"));
    Press(Centre(tool));
    Move_To(Vec2(600, 600));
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
    Drag(Centre(loose), Nth("TMV_Stone_2.png", 0)->getPosition() - Vec2(0, 30));
    host->runSeconds(0.6);
    EXPECT_EQ(loose->getTag(), -1);
    EXPECT_EQ(loose->getPosition(), home);
    EXPECT_FALSE(Nth("TMV_Stone_2.png", 0)->isVisible());

    Settle();
    Drag(Centre(loose), Nth("TMV_Stone_1.png", 0)->getPosition() - Vec2(0, 30));
    EXPECT_EQ(loose->getTag(), 1);
    EXPECT_TRUE(Nth("TMV_Stone_1.png", 0)->isVisible());
}

TEST_F(Campfire_Test, TheFireIsBuiltAndLitByTouches)
{
    Dig();
    Place_Pile("TMV_Stone_%d.png", 8);
    Next_Step(2);
    Place_Pile("TMV_Wood_%d.png", 5);
    Next_Step(3);
    const Vec2 logs[] = {{369, 342}, {787, 342}, {594, 448}};
    for (int i = 0; i < 3; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "TMV_M_WoodThumb_%d.png", i + 1);
        Settle();
        Drag(Centre(Picture(name)), logs[i]);
    }
    Next_Step(4);
    Drag(Centre(Picture("TMK_KettleThumb.png")), Vec2(578, 398) + Vec2(0, 25));
    Next_Step(5);
    Wait_Hint(TMKV_Hand);

    Sprite* striker = static_cast<Sprite*>(Picture("TMK_DummyMatch.png"));
    EXPECT_TRUE(striker->isVisible()) << "the striker came in with the matchbox";
    const Vec2 match = Centre(Picture("TMK_Stick_0.png"));
    const Vec2 rub = striker->getPosition() + Vec2(20, -40);
    Drag(match, rub, [&] { return striker->getOpacity() <= 100; }, 400);
    host->runSeconds(1);
    EXPECT_EQ(scene_->step(), 5);
    EXPECT_LE(striker->getOpacity(), 100) << "the strike's progress stays across a lift";
    Settle();
    Drag(Centre(Picture("TMK_Stick_0.png")), rub, [&] { return scene_->step() == 6; }, 400);
    Next_Step(6);
    EXPECT_EQ(Effects("fire_just_before_lights.mp3"), 1u);

    Drag(Centre(Picture("TMK_Stick_1.png")), Vec2(600, 130), [&] { return Effects("Fire_burning.mp3") > 0; }, 30);
    EXPECT_EQ(Effects("Fire_burning.mp3"), 1u);
    host->runSeconds(1.2);
    EXPECT_EQ(scene_->step(), 7);
}

} // namespace
