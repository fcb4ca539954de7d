// The tea party by touches: two pours and two serves in either order, each cup
// only to its own drinker, and the level's marker written once.
#include <gtest/gtest.h>

#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/furniture/Setting_Panel.h"
#include "game/furniture/Thought_popup.h"
#include "game/levels/teaparty/TeaMaking_View.h"
#include "game/levels/teaparty/Tea_Serve_View.h"
#include "tests/support/level_fixture.h"

using namespace tf;

namespace {

// Cups are numbered 0 for left and 1 for right, so the other cup is 1 minus the index. The name
// becomes the test's suffix, which gtest limits to letters, digits and underscores.
struct Serve_Order {
    const char* name;
    int firstPour;
    int firstServe;
};

// Opens the serving scene directly, without playing the tea-making first, and gives each test a
// scene with its story closed and the hand showing. It stands apart from Serving_Test so that a
// plain TEST_F can use it without a parameter.
class Serving_Fixture : public Level_Test {
protected:
    Serving_Fixture() : Level_Test(9) {}
    void SetUp() override
    {
        Run(Tea_Serve_View::createScene());
        scene_ = static_cast<Tea_Serve_View*>(query::firstByClass(Root(), "Tea_Serve_View"));
        ASSERT_NE(scene_, nullptr);
        Close_Story(TSV_THINK);
        Wait_Hint(TSV_Hand);
    }
    Sprite* Cup(int i) const { return static_cast<Sprite*>(query::byPicture(Root(), "TS_TeaCup.png").at(i)); }
    void Drag(Vec2 from, Vec2 to)
    {
        Press(from);
        Move_To((from + to) * 0.5f);
        Move_To(to);
        Lift(to);
    }
    // The kettle's spout over cup i (0 left, 1 right).
    void Pour(int i)
    {
        Wait_Hint(TSV_Hand);
        Drag(Centre(Picture("TS_Kettle_1.png")), i == 0 ? Vec2(546, 320) : Vec2(665, 320));
        // A fixed time rather than a wait for the cup's tag, because a pour over a full cup
        // changes no tag to wait for.
        host->runSeconds(5);
    }
    void Serve(int i, bool ownDrinker = true)
    {
        Wait_Hint(TSV_Hand);
        // True picks the drinker at x 400. Serve(0) compares true with true and goes to 400,
        // Serve(1) compares false with true and goes to 740, and Serve(1, false) compares false
        // with false and goes to 400, the wrong drinker.
        const bool boy = (i == 0) == ownDrinker;
        Drag(Centre(Cup(i)), boy ? Vec2(400, 446) : Vec2(740, 450));
        host->runSeconds(2.5);
    }

    // Both cups poured and served, to the level-complete popup.
    void Complete()
    {
        for (int i : {0, 1}) Pour(i);
        // Step 1 comes once both cups are full, and the serves start from there.
        ASSERT_TRUE(Wait_Until([&] { return scene_->step() == 1; }, 3));
        for (int i : {0, 1}) Serve(i);
        ASSERT_TRUE(Wait_Until([&] { return TSV_STN->isResultPopupOpen(); }, 8));
    }

    Tea_Serve_View* scene_ = nullptr;
};

class Serving_Test : public Serving_Fixture, public ::testing::WithParamInterface<Serve_Order> {};

TEST_P(Serving_Test, TwoPoursAndTwoServesCompleteTheLevelOnce)
{
    const int pour = GetParam().firstPour;
    const int serve = GetParam().firstServe;
    Pour(pour);
    // A cup's tag is -1 while empty, 1 once poured and 3 once its drinker has had it.
    EXPECT_EQ(Cup(pour)->getTag(), 1);
    EXPECT_EQ(Cup(1 - pour)->getTag(), -1);
    Pour(pour);
    EXPECT_EQ(Effects("BucketWater.mp3"), 1u) << "a full cup takes no more tea";
    Pour(1 - pour);
    EXPECT_EQ(Effects("BucketWater.mp3"), 2u);
    ASSERT_TRUE(Wait_Until([&] { return scene_->step() == 1; }, 3));

    Serve(serve, false);
    EXPECT_EQ(Cup(serve)->getTag(), 1) << "a cup goes only to its own drinker";
    Serve(serve);
    EXPECT_EQ(Cup(serve)->getTag(), 3);
    // Each cup gives three drinking sounds, so 3 here and 6 after both. The marker must still be
    // unset at this point, with one cup left.
    EXPECT_EQ(Effects("DrinkSound.mp3"), 3u);
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_10"), 0);
    Serve(1 - serve);
    EXPECT_EQ(Effects("DrinkSound.mp3"), 6u);
    ASSERT_TRUE(Wait_Until([&] { return host->store().getIntegerForKey("Unlock_10") == 110; }, 5));
    // Clearing the marker makes a second write visible; over a standing 110 it would look the same
    // as none.
    host->store().setIntegerForKey("Unlock_10", 0);
    host->runSeconds(5);
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_10"), 0) << "the marker is written once";
    EXPECT_TRUE(TSV_STN->isResultPopupOpen());
}

// With two cups these four are all the pairs of first pour and first serve.
INSTANTIATE_TEST_SUITE_P(Orders, Serving_Test,
                         ::testing::Values(Serve_Order{"LeftThenLeft", 0, 0}, Serve_Order{"RightThenRight", 1, 1},
                                           Serve_Order{"LeftThenRight", 0, 1}, Serve_Order{"RightThenLeft", 1, 0}),
                         [](const auto& order) { return std::string(order.param.name); });

// The popup stands in the serving scene; replay starts the level's first scene, the tea-making,
// and its story again from the first text.
TEST_F(Serving_Fixture, ReplayFromTheCompletePopupRestartsTheTeaMakingFromItsFirstText)
{
    Complete();
    host->runSeconds(3);
    const Vec2 replay = Centre(TSV_STN->completeReplay());
    Press(replay);
    Lift(replay);
    ASSERT_TRUE(Wait_Until([] { return query::visibleSceneClass() == "TeaMaking_View"; }, 5));
    // One scene on the stack means that replay left no serving scene underneath the tea-making.
    EXPECT_EQ(host->director()->getSceneStackSize(), 1u);
    ASSERT_TRUE(Wait_Until([] { return TMKV_THINK && TMKV_THINK->isVisible(); }, 5));
    host->runSeconds(1.5);
    EXPECT_EQ(TMKV_THINK->currentText(), "It’s tea time");
    EXPECT_EQ(Text_Sequence[9], 1);
}

} // namespace
