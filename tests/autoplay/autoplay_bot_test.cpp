/*
 * Plays the game with the autoplay bot on a headless host and checks where it gets to. In each
 * frame the bot looks at the visible scene and sends its touches, then the host advances one 1/60
 * s step, so all times are game time and not wall time. The runs go from launch into levels, with
 * the default and the family-safe advertisements, on other screen shapes and with asset files
 * missing. Small made-up scenes check the opposite case, that the bot gives up when a level goes
 * nowhere. Settings, analytics, openers and listeners are global, so tests that install one take
 * it out again at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/base/log.h"

#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/query/scene_query.h"
#include "engine/services/page_opener.h"
#include "engine/services/recording_analytics.h"
#include "game/app/Ad_Policy.h"
#include "game/app/Ad_Requests.h"
#include "game/app/AppDelegate.h"
#include "game/app/Globals.h"
#include "game/app/LevelRouting.h"
#include "game/app/LevelTable.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Grown_Up_Gate.h"
#include "game/furniture/Setting_Panel.h"
#include "platform/headless/headless_host.h"
#include "tests/support/headless_input.h"
#include "tools/autoplay/autoplay_bot.h"

namespace tf::autoplay {
namespace {

// Any other name, the empty one included, counts as being past the front screens.
bool Is_Front_Screen(const std::string& name)
{
    return name == "Loading_Screen" || name == "MainScreen" || name == "LevelScreen";
}

class AutoplayTest : public ::testing::Test {
protected:
    // This runs before the members are destroyed, so the host is still up. It makes a single
    // missing asset fail any test built on this fixture.
    void TearDown() override { EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u); }

    // Runs the bot one frame at a time; notes each new screen; stops when done(), the bot finishes
    // or the time is up.
    template <typename Done>
    void play(Autoplay_Bot& bot, double maxSeconds, Done done)
    {
        // This overload sends the touches through the headless host; the one below takes any sink,
        // for a test that wants another route.
        Headless_Input input(host);
        play(bot, input, maxSeconds, done);
    }
    // The stop conditions are checked before each frame, so a call made when done() already holds
    // runs nothing. The time limit starts anew with each call, but the list of screens goes on
    // growing. A name is added only when it differs from the last one, so two scenes of the same
    // class in a row count once.
    template <typename Done>
    void play(Autoplay_Bot& bot, Input_Sink& input, double maxSeconds, Done done)
    {
        for (long frame = 0; frame < maxSeconds * 60 && !bot.finished() && !done(); ++frame) {
            bot.Act(input);
            host.runFrames(1);
            const std::string name = query::visibleSceneClass();
            if (screens.empty() || screens.back() != name) screens.push_back(name);
        }
    }
    std::string screensSeen() const
    {
        std::string all;
        for (const std::string& s : screens) all += s + " ";
        return all;
    }

    // The host is declared before the app, so it is built first and destroyed last.
    HeadlessHost host;
    AppDelegate app;
    std::vector<std::string> screens;
};

TEST_F(AutoplayTest, FromLaunchThroughTheStoryTitleAndLevelSelectIntoALevel)
{
    // With no level routed, level 1 still lets the test check the way to the level's button.
    const std::vector<int> built = Levels_In_Game();
    const int level = built.empty() ? 1 : built.front();
    Autoplay_Bot bot({{level}});
    app.applicationDidFinishLaunching();
    // Through the director, as a window hands it the bot's touches.
    Director_Input input;
    // play() stops at the first screen that is not a front screen, so a routed level leaves
    // exactly four names: the three front screens and the level's first scene.
    play(bot, input, 60, [] { return !Is_Front_Screen(query::visibleSceneClass()); });

    ASSERT_GE(screens.size(), 3u) << screensSeen();
    EXPECT_EQ(screens[0], "Loading_Screen");
    EXPECT_EQ(screens[1], "MainScreen");
    EXPECT_EQ(screens[2], "LevelScreen");
    // The level's button was pressed; once the level is routed, its first scene runs.
    EXPECT_EQ(Selected_Level, level);
    if (!built.empty()) {
        // The size is asserted first because the next line reads the fourth entry.
        ASSERT_EQ(screens.size(), 4u) << screensSeen();
        EXPECT_FALSE(Is_Front_Screen(screens[3])) << screensSeen();
    }
    EXPECT_EQ(bot.failure(), "");
}

// Counts the pages asked for without opening any. The count is a reference to the test's own
// variable, so the opener must be taken out before that variable goes.
class Counting_Opener : public PageOpener {
public:
    explicit Counting_Opener(int& opened) : opened_(opened) {}
    // One expression both counts the request and reports it as opened.
    bool open(const std::string&) override { return ++opened_ > 0; }

private:
    int& opened_;
};

// The bot finds the grown-up gate open on the title screen: it closes it, never answers it, and
// goes on into the level.
TEST_F(AutoplayTest, TheBotClosesTheGrownUpGateAndGoesOnToPlay)
{
    const std::vector<int> built = Levels_In_Game();
    ASSERT_FALSE(built.empty());
    int opened = 0;
    setPageOpener(std::make_unique<Counting_Opener>(opened));
    // The key is in the store before the launch, so the game finds it set from its first frame.
    host.store().setBoolForKey("Mainscreen_First_Effect", true);
    app.applicationDidFinishLaunching();
    // The launch gets up to 12 s to reach the title screen. If it does not, the search for the
    // button below fails and ends the test.
    for (int frame = 0; frame < 12 * 60 && query::visibleSceneClass() != "MainScreen"; ++frame) host.runFrames(1);
    host.runSeconds(3.5);
    Node* privacy = query::firstByPicture(query::visibleScene(), "BT_privacy_policy.png");
    ASSERT_NE(privacy, nullptr);
    host.tap(query::worldBox(privacy).center());
    // The gate is looked for 1.2 s after the tap, and it must be open before the bot exists;
    // otherwise the test would prove nothing about closing it.
    host.runSeconds(1.2);
    auto* gate = dynamic_cast<Grown_Up_Gate*>(query::firstByClass(query::visibleScene(), "Grown_Up_Gate"));
    ASSERT_TRUE(gate && gate->isOpen());

    Autoplay_Bot bot({{built.front()}});
    // The gate holds every touch while it is open: past the title means the bot closed it.
    play(bot, 30, [] { return !Is_Front_Screen(query::visibleSceneClass()); });
    EXPECT_FALSE(Is_Front_Screen(query::visibleSceneClass())) << screensSeen();
    // Getting past the title shows the gate was closed; the zero shows no page was opened on the
    // way.
    EXPECT_EQ(opened, 0);
    // The opener refers to the local counter, so it is removed before the function returns.
    setPageOpener(nullptr);
}

// Adds a level number to the fixture, so each level is a test of its own with a fresh host and
// app.
class AutoplayLevelTest : public AutoplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoplayLevelTest, TheBotPlaysTheLevelToItsCompletePopup)
{
    const int level = GetParam();
    if (!Level_First_Scene(level)) GTEST_SKIP() << "level " << level << " is not routed yet";
    host.store().setBoolForKey("Mainscreen_First_Effect", true);
    Autoplay_Bot bot({{level}});
    app.applicationDidFinishLaunching();
    // done() is never true here, so the run ends when the bot finishes or after 15 minutes of game
    // time, which is 54,000 frames.
    play(bot, 15 * 60, [] { return false; });

    EXPECT_EQ(bot.failure(), "") << bot.status() << "\n" << screensSeen();
    EXPECT_EQ(bot.levelsCompleted(), std::vector<int>{level}) << bot.status() << "\n" << screensSeen();
    EXPECT_TRUE(bot.finished());
    // A finished bot must also have left the level, back on the level-select screen, and not be
    // standing at the popup.
    EXPECT_EQ(query::visibleSceneClass(), "LevelScreen");
}

// The end of Range is exclusive, so Level_Count + 1 is what includes the last level.
INSTANTIATE_TEST_SUITE_P(EveryLevel, AutoplayLevelTest, ::testing::Range(1, Level_Count + 1),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

// The family-safe edition from launch through every routed level: the bot still plays them all
// (the question before a video included), every advertisement the game asks for keeps the
// family-safe rules, and analytics carries only the level table's names.
TEST_F(AutoplayTest, FamilySafeTheBotPlaysEveryLevelAndEveryAdKeepsTheRules)
{
    // One advertisement request with what was true at that moment. The scene and the popup have to
    // be noted then, because the checks run after the whole game has been played.
    struct Asked {
        std::string kind;
        double second;
        std::string scene;
        bool afterResult;
    };
    std::vector<Asked> asked;
    Set_Ad_Setting(Ad_Setting::Family_Safe);
    // The listener writes into the local list by reference, so it has to be removed before the
    // test returns.
    Set_Ad_Request_Listener([&asked](const char* kind, double second) {
        auto* panel = dynamic_cast<Setting_Panel*>(query::firstByClass(query::visibleScene(), "Setting_Panel"));
        // Both kinds of result count: the popup of a completed level and the game-over one. With
        // no panel on the scene the answer is false.
        const bool result = panel && (panel->isResultPopupOpen() || panel->isGameOverOpen());
        asked.push_back({kind, second, query::visibleSceneClass(), result});
    });
    auto recorder = std::make_unique<RecordingAnalytics>();
    // The recorder now belongs to the game; this pointer is good for reading until analytics is
    // replaced at the end.
    const RecordingAnalytics* analytics = recorder.get();
    setAnalytics(std::move(recorder));

    Autoplay_Bot bot({Levels_In_Game()});
    app.applicationDidFinishLaunching();
    // All the levels share one hour of game time, 216,000 frames.
    play(bot, 60 * 60, [] { return false; });
    EXPECT_EQ(bot.failure(), "") << bot.status() << "\n" << screensSeen();
    EXPECT_EQ(bot.levelsCompleted(), Levels_In_Game()) << bot.status();

    int interstitials = 0;
    for (const Asked& ad : asked) {
        const std::string where = ad.kind + " at " + std::to_string(ad.second) + " s in " + ad.scene;
        EXPECT_GE(ad.second, Quiet_Start_Seconds) << where;
        EXPECT_NE(ad.scene, "MainScreen") << where;
        if (ad.kind == "interstitial") {
            ++interstitials;
            EXPECT_TRUE(ad.afterResult) << where << ": only when a result popup is left";
        } else {
            EXPECT_EQ(ad.kind, "banner_top") << where << ": no overlay, rectangle, or video without a loaded one";
            EXPECT_FALSE(Scene_Has_Drags(ad.scene)) << where;
        }
    }
    // The rules above hold trivially for an empty list, so at least one interstitial must have
    // been asked for.
    EXPECT_GT(interstitials, 0) << "paced as in the default game, not switched off";

    std::vector<std::string> names;
    for (int level : Levels_In_Game()) names.push_back(Level_Of(level)->firstScene);
    // True when the text is the first scene of a routed level followed by the suffix, so any other
    // name or added detail fails.
    auto named = [&names](const std::string& text, const std::string& suffix) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return text == n + suffix; });
    };
    for (const RecordingAnalytics::Call& call : analytics->calls()) {
        if (call.kind == "initialise") continue;
        if (call.kind == "setCurrentScreen") {
            // The screen's name and its class must be the same text, such as a first scene's name
            // with "_Screen" after it.
            EXPECT_TRUE(named(call.first, "_Screen") && call.second == call.first) << call.first << " " << call.second;
        } else {
            EXPECT_EQ(call.kind, "logEvent");
            EXPECT_TRUE(named(call.first, "_Start")) << call.first;
        }
    }
    // These settings are global and would carry over into later tests. The checks above are all
    // EXPECT, which do not leave the function when they fail, so this point is reached even then.
    setAnalytics(nullptr);
    Set_Ad_Request_Listener(nullptr);
    Set_Ad_Setting(Ad_Setting::Default);
}

// Every routed level on the shapes farthest from the design area's: what hugs a screen edge, and
// the hints that lead to it, must still meet on a wide phone and on a 4:3 tablet.
struct Shaped_Level {
    int level;
    Size surface;
};

// This does not build on AutoplayTest, whose host is made with the default surface before the
// test's body runs. Here the surface must be in the options before the host exists.
class ScreenShapeTest : public ::testing::TestWithParam<Shaped_Level> {};

TEST_P(ScreenShapeTest, TheBotPlaysTheLevelToItsCompletePopup)
{
    const auto [level, surface] = GetParam();
    if (!Level_First_Scene(level)) GTEST_SKIP() << "level " << level << " is not routed yet";
    HeadlessHost::Options options;
    options.surface = surface;
    HeadlessHost host(options);
    host.store().setBoolForKey("Mainscreen_First_Effect", true);
    AppDelegate app;
    Autoplay_Bot bot({{level}});
    app.applicationDidFinishLaunching();
    Headless_Input input(host);
    // The limit is 15 minutes of 60 frames a second, 54,000 frames, as for the default surface.
    for (long frame = 0; frame < 15 * 60 * 60 && !bot.finished(); ++frame) {
        bot.Act(input);
        host.runFrames(1);
    }
    EXPECT_EQ(bot.failure(), "") << bot.status();
    EXPECT_EQ(bot.levelsCompleted(), std::vector<int>{level}) << bot.status();
}

// Gives two cases for each level: 2340x1080 is about 2.17 times as wide as high, and 1024x768 is
// 1.33 times.
std::vector<Shaped_Level> Every_Level_On_Two_Shapes()
{
    std::vector<Shaped_Level> cases;
    for (int level = 1; level <= Level_Count; ++level) {
        cases.push_back({level, {2340, 1080}});
        cases.push_back({level, {1024, 768}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ScreenShapeTest, ::testing::ValuesIn(Every_Level_On_Two_Shapes()),
                         [](const ::testing::TestParamInfo<Shaped_Level>& shaped) {
                             // Test names may hold only letters, digits and underscores. The sizes
                             // are cast to int because to_string of a float would write
                             // "2340.000000", with a dot.
                             return "Level" + std::to_string(shaped.param.level) + "At" +
                                    std::to_string(static_cast<int>(shaped.param.surface.width)) + "x" +
                                    std::to_string(static_cast<int>(shaped.param.surface.height));
                         });

// A screen where nothing ever changes.
class Quiet_Fixture : public Scene_Frame {
public:
    // The bot's failure message quotes this name, and the test looks for it there.
    const char* className() const override { return "Quiet_Fixture"; }
};

// The limit is closed in on from both sides: after 4.9 s the bot must still be trying, and 0.2 s
// later, at 5.1 s, it must have given up with the level, the screen and the time in its message.
TEST_F(AutoplayTest, ALevelThatMakesNoProgressFailsLoudly)
{
    Autoplay_Bot::Options options{{4}};
    options.stuckSeconds = 5;
    Autoplay_Bot bot(options);
    host.director()->runWithScene(Scene_Frame::Create_Scene<Quiet_Fixture>());
    play(bot, 4.9, [] { return false; });
    EXPECT_FALSE(bot.finished());
    play(bot, 0.2, [] { return false; });
    EXPECT_TRUE(bot.finished());
    EXPECT_NE(bot.failure().find("level 4 made no progress on Quiet_Fixture for 5 s"), std::string::npos)
        << bot.failure();
    EXPECT_TRUE(bot.levelsCompleted().empty());
}

// A screen whose ring mark comes and goes, every second, and nothing else changes.
class Blinking_Mark_Fixture : public Scene_Frame {
public:
    const char* className() const override { return "Blinking_Mark_Fixture"; }
    bool init() override
    {
        // The base sets up the scene first; if it refuses, no hand is made and nothing is
        // scheduled.
        if (!Scene_Frame::init()) return false;
        hand_ = Hand_Indication::create();
        addChild(hand_, 5);
        // The mark is asked for at the same place every second, so the screen keeps changing
        // although nothing is new.
        schedule([this](float) { hand_->Round1Indi1({568, 320}, 0, 1, 1); }, 1.0f, "mark");
        return true;
    }

private:
    Hand_Indication* hand_ = nullptr;
};

// A screen whose tap hint shows somewhere new every two seconds, and nothing else changes.
class Wandering_Hint_Fixture : public Scene_Frame {
public:
    const char* className() const override { return "Wandering_Hint_Fixture"; }
    bool init() override
    {
        if (!Scene_Frame::init()) return false;
        hand_ = Hand_Indication::create();
        addChild(hand_, 5);
        schedule(
            [this](float) {
                // The old hint is hidden first, so each new one appears afresh at its own place.
                hand_->HideHand();
                // The places form a grid of 15 columns, 60 apart, and 8 rows, 55 apart, so 120
                // hints pass before one repeats. The division is done in whole numbers before the
                // cast: hint 16 is column 1, row 1, at (160, 155).
                const Vec2 at(100 + 60.0f * static_cast<float>(shown_ % 15), 100 + 55.0f * static_cast<float>(shown_ / 15 % 8));
                hand_->TapEffect(at, 0, 0.6f, 2, 0);
                ++shown_;
            },
            2.0f, "hint");
        return true;
    }

private:
    Hand_Indication* hand_ = nullptr;
    int shown_ = 0;
};

// A screen on which the bot must give up. The name has to equal the scene's className(), since it
// is looked for in the failure message.
struct Stuck_Screen {
    const char* name;
    Scene* (*create)();
    // Game time by which the bot must have given up.
    double giveUpBy;
};

class StuckScreenTest : public AutoplayTest, public ::testing::WithParamInterface<Stuck_Screen> {};

// Something on the screen that keeps changing without the level going anywhere is no progress:
// the bot gives up with its message instead of playing on for ever.
TEST_P(StuckScreenTest, TheBotGivesUpWhenOnlyHintsComeAndGo)
{
    Autoplay_Bot::Options options{{4}};
    options.stuckSeconds = 5;
    Autoplay_Bot bot(options);
    host.director()->runWithScene(GetParam().create());
    // giveUpBy is an upper limit: play() returns as soon as the bot finishes, and a bot still
    // going at that time fails the next check.
    play(bot, GetParam().giveUpBy, [] { return false; });
    EXPECT_TRUE(bot.finished()) << bot.status();
    EXPECT_NE(bot.failure().find("level 4 made no progress on " + std::string(GetParam().name)), std::string::npos)
        << bot.failure();
}

// The wandering hint is allowed 215 s because a hundred hints at 2 s each take 200 s, and the 5 s
// without progress come on top: 205 s, with 10 s to spare. The blinking mark brings nothing new,
// so 12 s are enough.
INSTANTIATE_TEST_SUITE_P(
    Screens, StuckScreenTest,
    ::testing::Values(Stuck_Screen{"Blinking_Mark_Fixture", &Scene_Frame::Create_Scene<Blinking_Mark_Fixture>, 12},
                      // A hundred new hints still count, two seconds apart.
                      Stuck_Screen{"Wandering_Hint_Fixture", &Scene_Frame::Create_Scene<Wandering_Hint_Fixture>, 215}),
    [](const ::testing::TestParamInfo<Stuck_Screen>& screen) { return std::string(screen.param.name); });

// A copy of the game's asset folder with a tenth of its files deleted (chosen by the seed); the
// list of picture sizes stays.
std::string Damaged_Asset_Copy(uint64_t seed)
{
    namespace fs = std::filesystem;
    // The environment variable, when set, takes the place of the asset folder that was compiled
    // in.
    const char* from = std::getenv("TF_ASSET_DIR");
    std::string folder = makeTempFolder("tf_damaged_assets");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(from ? from : TF_ASSET_DIR)) {
        fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename());
        if (entry.path().filename() != "Picture_Sizes.txt") files.push_back(fs::path(folder) / entry.path().filename());
    }
    // A directory is listed in no particular order, so the files are sorted before the shuffle;
    // otherwise the same seed could delete different files on another machine.
    std::sort(files.begin(), files.end());
    std::shuffle(files.begin(), files.end(), std::mt19937_64(seed));
    // The division rounds down: of 1,234 files 123 are deleted, and of fewer than ten none.
    files.resize(files.size() / 10);
    for (const fs::path& gone : files) fs::remove(gone);
    return folder;
}

class DamagedAssetsTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(DamagedAssetsTest, TheBotStillCompletesEveryLevelWithATenthOfTheAssetFilesGone)
{
    const std::string folder = Damaged_Asset_Copy(GetParam());
    std::vector<int> built = Levels_In_Game();
    {
        // The inner block ends the app and the host before their asset folder is deleted below.
        HeadlessHost::Options options;
        options.assetFolder = folder;
        HeadlessHost host(options);
        host.store().setBoolForKey("Mainscreen_First_Effect", true);
        AppDelegate app;
        Autoplay_Bot bot({built});
        app.applicationDidFinishLaunching();
        Headless_Input input(host);
        // The limit grows with the number of levels, 15 minutes for each, because one bot plays
        // them all in a single run.
        for (long frame = 0; frame < 15 * 60 * 60 * static_cast<long>(built.size()) && !bot.finished(); ++frame) {
            bot.Act(input);
            host.runFrames(1);
        }
        EXPECT_EQ(bot.failure(), "") << bot.status();
        EXPECT_EQ(bot.levelsCompleted(), built) << bot.status();
        // Shows that the run really met missing files, the opposite of what AutoplayTest demands;
        // that is why this test has its own fixture.
        EXPECT_GT(FileUtils::instance().missingAssetCount(), 0u);
    }
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DamagedAssetsTest, ::testing::Values(1u, 2u, 3u, 4u));

TEST(MissingAssetFolder, IsOneClearErrorNotAWarningPerFile)
{
    std::vector<std::string> lines;
    // The sink is in place before the host is made, so messages from its start are caught too. It
    // refers to the local list, so it is reset once the host is gone.
    setLogSink([&](LogLevel level, const std::string& text) {
        if (level >= LogLevel::Warning) lines.push_back(text);
    });
    {
        HeadlessHost::Options options;
        // The temporary folder is made but "nowhere" inside it is not, so the asset folder as a
        // whole does not exist.
        options.assetFolder = makeTempFolder("tf_no_assets") + "/nowhere";
        HeadlessHost host(options);
        AppDelegate app;
        app.applicationDidFinishLaunching();
        host.runSeconds(10);
        // More than ten assets were looked for in vain, yet the log may hold just one line, and a
        // scene must still be showing.
        EXPECT_GT(FileUtils::instance().missingAssetCount(), 10u);
        EXPECT_FALSE(query::visibleSceneClass().empty());
    }
    setLogSink({});
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    // The number of lines is asserted before lines[0] is read; a failure prints all that was
    // logged.
    ASSERT_EQ(lines.size(), 1u) << all;
    EXPECT_NE(lines[0].find("nowhere"), std::string::npos) << lines[0];
}

} // namespace
} // namespace tf::autoplay
