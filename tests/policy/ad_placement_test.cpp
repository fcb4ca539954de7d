// Where each advertisement policy asks the host for an advertisement: every place the game has
// one, played in a headless game past the quiet first minute with the pacing clocks due, in the
// default policy and the family-safe one.
#include <functional>

#include "engine/media/sprite.h"
#include "game/app/LevelRouting.h"
#include "game/kit/Video_Gate.h"
#include "game/levels/bagpacking/BagPacking_View.h"
#include "game/levels/dressup/Dressup_View.h"
#include "game/levels/fishing/FIshCathching_View.h"
#include "game/levels/garage/Bonet_View.h"
#include "game/levels/morning/Washbasin_View.h"
#include "game/levels/roadtrip/CarPuncher_View.h"
#include "game/levels/roadtrip/Car_View.h"
#include "game/levels/shopping/MallIndside_View.h"
#include "game/levels/shopping/ShoppingCar_View.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/MainScreen.h"
#include "tests/policy/policy_fixture.h"
#include "tests/support/headless_input.h"
#include "tools/autoplay/autoplay_bot.h"

namespace tf::test {
namespace {

constexpr int kBagPacking = 5;

// A level scene on screen, then the clocks due and the panel's request.
void In_Level(Policy_Test& t, const std::function<void(Setting_Panel*)>& act)
{
    Selected_Level = kBagPacking;
    t.Show(Level_First_Scene(kBagPacking)());
    Policy_Test::Ads_Due();
    t.asked.clear();
    act(Policy_Test::Panel());
    t.host->runSeconds(1);
}

// The level-select screen (no story to close first), then the panel's popup.
void On_Level_Select(Policy_Test& t, const std::function<void(Setting_Panel*)>& act)
{
    t.Show(LevelScreen::createScene(), 2.5);
    t.asked.clear();
    act(Policy_Test::Panel());
    t.host->runSeconds(1);
}

// A scene on screen, then the banner asked for as the panel asks after a popup.
template <Scene* (*Factory)()>
void Banner_Over(Policy_Test& t)
{
    t.Show(Factory());
    Policy_Test::Ads_Due();
    t.asked.clear();
    Policy_Test::Panel()->Show_Banner_Call();
    t.host->runFrames(1);
}

// The bot plays the dress-up level until it has tapped the locked top it wants a video for.
void Dressup_Video(Policy_Test& t)
{
    Selected_Level = 3;
    Restart_Stories();
    t.Show(Level_First_Scene(3)(), 0.1);
    t.asked.clear();
    autoplay::Headless_Input input(*t.host);
    autoplay::Autoplay_Bot bot(autoplay::Autoplay_Bot::Options{{3}});
    auto* view = dynamic_cast<Dressup_View*>(query::firstByClass(query::visibleScene(), "Dressup_View"));
    ASSERT_NE(view, nullptr);
    for (int frame = 0; frame < 90 * 60 && !view->videoAsked(); ++frame) {
        bot.Act(input);
        t.host->runFrames(1);
    }
    ASSERT_TRUE(view->videoAsked());
    t.host->runSeconds(0.5);
    EXPECT_EQ(view->confirmPopup() != nullptr, Family_Safe()) << "the question comes first when family-safe";
}

// The fishing game runs out of time; the child presses the time-up popup's video button.
void Fishing_Video(Policy_Test& t)
{
    Selected_Level = 7;
    Restart_Stories();
    t.Show(Level_First_Scene(7)(), 0.1);
    auto* view = dynamic_cast<FIshCathching_View*>(query::firstByClass(query::visibleScene(), "FIshCathching_View"));
    ASSERT_NE(view, nullptr);
    Sprite* video = static_cast<Sprite*>(query::firstByPicture(view, "FCV_Video_button.png"));
    for (int frame = 0; frame < 120 * 60; ++frame) {
        const bool settled = FISH_POPUP_OPEN == 1 && !query::runsAction(video->getParent()) &&
                             video->getParent()->getScaleX() >= 0.6f;
        if (settled) break;
        if (Introduction && frame % 20 == 0) t.host->tap({1050, 590});
        t.host->runFrames(1);
    }
    ASSERT_EQ(FISH_POPUP_OPEN, 1);
    t.host->runSeconds(0.5);
    t.asked.clear();
    t.host->tap(query::worldBox(video).center());
    t.host->runSeconds(0.5);
    EXPECT_EQ(view->confirmPopup() != nullptr, Family_Safe()) << "the question comes first when family-safe";
}

struct Placement {
    const char* name;
    void (*act)(Policy_Test&);
    const char* kind;
    bool byDefault;
    bool familySafe;
};

const Placement kPlacements[] = {
    {"TitleEntrance", [](Policy_Test& t) { t.Show(MainScreen::createScene(), 2); }, "overlay", true, false},
    {"LevelStartFromLevelSelect",
     [](Policy_Test& t) {
         t.Show(LevelScreen::createScene(), 2.5);
         Policy_Test::Ads_Due();
         t.asked.clear();
         Selected_Level = kBagPacking;
         Replace_Level(Ad_Place::Level_Start);
         t.host->runFrames(2);
     },
     "interstitial", true, false},
    {"Replay", [](Policy_Test& t) { In_Level(t, [](Setting_Panel* p) { p->Replace_Next_Level(); }); }, "interstitial",
     true, true},
    {"ResultPopupToLevelSelect",
     [](Policy_Test& t) { In_Level(t, [](Setting_Panel* p) { p->Replace_LevelScreen(); }); }, "interstitial", true,
     true},
    {"ExitPopupToLevelSelect", [](Policy_Test& t) { In_Level(t, [](Setting_Panel* p) { p->Replace_Sceen(); }); },
     "interstitial", true, false},
    {"SettingsPopup", [](Policy_Test& t) { On_Level_Select(t, [](Setting_Panel* p) { p->Open_Setting_Popup(); }); },
     "rectangle", true, false},
    {"ExitPopup", [](Policy_Test& t) { On_Level_Select(t, [](Setting_Panel* p) { p->Open_Exit_Popup(); }); },
     "rectangle", true, false},
    // Banners: the scenes where the child only taps keep theirs; those where the child drags lose it.
    {"BannerOverDressup", &Banner_Over<&Dressup_View::createScene>, "banner_top", true, true},
    {"BannerOverFishing", &Banner_Over<&FIshCathching_View::createScene>, "banner_top", true, true},
    {"BannerOverDrive", &Banner_Over<&Car_View::createScene>, "banner_top", true, true},
    {"BannerOverStreet", &Banner_Over<&ShoppingCar_View::createScene>, "banner_top", true, true},
    {"BannerOverMall", &Banner_Over<&MallIndside_View::createScene>, "banner_top", true, true},
    {"BannerOverWashbasin", &Banner_Over<&Washbasin_View::createScene>, "banner_top", true, false},
    {"BannerOverBagPacking", &Banner_Over<&BagPacking_View::createScene>, "banner_top", true, false},
    {"BannerOverPuncture", &Banner_Over<&CarPuncher_View::createScene>, "banner_top", true, false},
    {"BannerOverBonnet", &Banner_Over<&Bonet_View::createScene>, "banner_top", true, false},
    // A tap on a locked item or on the video button: at once, or only after the child's yes (and
    // never here, where no video is loaded).
    {"DressupVideo", &Dressup_Video, "rewarded_video", true, false},
    {"FishingVideo", &Fishing_Video, "rewarded_video", true, false},
};

struct Case {
    Placement placement;
    Ad_Setting setting;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.placement.name << (c.setting == Ad_Setting::Default ? " (default)" : " (family-safe)");
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Placement& p : kPlacements)
        for (Ad_Setting s : {Ad_Setting::Default, Ad_Setting::Family_Safe}) cases.push_back({p, s});
    return cases;
}

class AdPlacement : public ::testing::TestWithParam<Case> {};

TEST_P(AdPlacement, IsAskedForExactlyWhereThePolicyAllows)
{
    const Case c = GetParam();
    Policy_Test t(c.setting);
    t.Past_The_First_Minute();
    c.placement.act(t);
    const bool expected = c.setting == Ad_Setting::Default ? c.placement.byDefault : c.placement.familySafe;
    EXPECT_EQ(t.Was_Asked(c.placement.kind), expected) << c.placement.kind;
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothPolicies, AdPlacement, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& run) {
                             return std::string(run.param.placement.name) +
                                    (run.param.setting == Ad_Setting::Default ? "Default" : "FamilySafe");
                         });

// Family-safe: in the first minute nothing at all, even where a later request would be granted.
TEST(FamilySafeStart, AsksForNothingInTheFirstMinute)
{
    Policy_Test t(Ad_Setting::Family_Safe);
    Selected_Level = kBagPacking;
    t.host->director()->runWithScene(Dressup_View::createScene());
    t.host->runSeconds(1);
    Policy_Test::Ads_Due();
    Setting_Panel* panel = Policy_Test::Panel();
    panel->Show_Banner_Call();
    panel->Replace_LevelScreen();
    t.host->runSeconds(Quiet_Start_Seconds - 3);
    EXPECT_TRUE(t.asked.empty()) << t.asked.front().kind << " at " << t.asked.front().second;
    EXPECT_TRUE(IS_FULL_AD) << "a refused interstitial keeps its clock due for the next allowed place";
}

} // namespace
} // namespace tf::test
