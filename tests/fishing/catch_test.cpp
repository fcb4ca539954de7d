// The cast and the catch: where a tap casts, what a cast hooks when
// swimmers overlap, and what each catch is worth.
#include <string>
#include <vector>

#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/levels/fishing/FIshCathching_View.h"
#include "tests/fishing/fishing_fixture.h"

using namespace tf;

namespace {
const Vec2 kWater{568, 200};
} // namespace

class FishingCatch : public FishingLevel {};

TEST_F(FishingCatch, OnlyTapsOnTheWaterCastAndACastTakesNoSecondTap)
{
    Start_Game();
    Park_Swimmers();
    for (Vec2 outside : {Vec2(568, 420), Vec2(568, 30)}) {
        Tap(outside);
        EXPECT_FALSE(scene()->rodBusy()) << outside.y;
    }
    EXPECT_EQ(Effects("Ripple_SFX.mp3"), 0u);

    Tap(kWater);
    EXPECT_TRUE(scene()->rodBusy());
    for (double wait : {0.2, 0.3, 0.3}) {
        host->runSeconds(wait);
        Tap(kWater);
    }
    EXPECT_EQ(Effects("Ripple_SFX.mp3"), 1u);
    // Empty water: the line comes back in 0.5 s and nothing is scored.
    ASSERT_TRUE(Wait_Rod_Idle());
    host->runSeconds(2);
    EXPECT_EQ(scene()->score(), 0);
}

struct Overlap {
    const char* what;
    std::vector<std::pair<const char*, int>> under;  // swimmer kind and number (from 1) under the tap
    int points;
    std::string caught;  // the kind that leaves the sea, or empty
    int caughtNumber;
};

TEST_F(FishingCatch, TheLowestNumberUnderTheTapIsHookedAFishBeforeAClockOrCoinBox)
{
    const Overlap cases[] = {
        {"fish before the clock of its number", {{"FCV_Clock.png", 1}, {"FCV_Fish_", 1}}, 100, "FCV_Fish_", 1},
        {"a lower clock before a fish", {{"FCV_Fish_", 3}, {"FCV_Clock.png", 1}}, 0, "FCV_Clock.png", 1},
        {"fish 16 can never be hooked", {{"FCV_Fish_", 16}}, 0, "", 0},
        {"a coin box pays 800", {{"FCV_CoinBox.png", 2}}, 800, "FCV_CoinBox.png", 2},
    };
    for (const Overlap& c : cases) {
        SCOPED_TRACE(c.what);
        Open(1);
        Run_First_Scene();
        Start_Game();
        Park_Swimmers();
        for (const auto& [kind, n] : c.under) Swimmers(kind)[static_cast<std::size_t>(n - 1)]->setPosition(kWater);
        const int before = scene()->timeLeft();
        Tap(kWater);
        ASSERT_TRUE(Wait_Rod_Idle());
        host->runSeconds(c.points == 800 ? 2.5 : 1.5);
        EXPECT_EQ(scene()->score(), c.points);
        if (c.caught == "FCV_Clock.png") {
            // 10 s more; the countdown ticked during the pull but stood still while the clock was counted.
            EXPECT_GE(scene()->timeLeft(), before + 10 - 4);
            EXPECT_LE(scene()->timeLeft(), before + 10);
        }
        if (c.caught.empty()) continue;
        Sprite* caught = Swimmers(c.caught)[static_cast<std::size_t>(c.caughtNumber - 1)];
        if (c.caught == "FCV_Fish_") {
            // A fish swims again from off screen; a clock or a coin box is gone for good.
            EXPECT_TRUE(caught->isVisible());
            EXPECT_TRUE(caught->getPositionX() < 0 || caught->getPositionX() > 1136);
        } else {
            EXPECT_FALSE(caught->isVisible());
            EXPECT_EQ(caught->getOpacity(), 254);
        }
    }
}

TEST_F(FishingCatch, TheCountdownStandsStillWhileTheCoinPopupIsOpen)
{
    Start_Game();
    Park_Swimmers();
    Swimmers("FCV_CoinBox.png")[0]->setPosition(kWater);
    Tap(kWater);
    ASSERT_TRUE(Wait_Until([this] { return Effects("zoom_in_sfx.mp3") > 0; }, 5));
    const int frozen = scene()->timeLeft();
    host->runSeconds(3);
    EXPECT_EQ(scene()->timeLeft(), frozen);
    ASSERT_TRUE(Wait_Until([this] { return Effects("zoom_out_sfx.mp3") > 0; }, 6));
    host->runSeconds(2.5);
    EXPECT_LT(scene()->timeLeft(), frozen);
    EXPECT_EQ(scene()->score(), 800);
    // Closing the coin popup leaves the water castable.
    Tap(kWater);
    EXPECT_TRUE(scene()->rodBusy());
}
