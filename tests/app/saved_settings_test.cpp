// The launch's first-run defaults and the volumes of later runs.
#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "game/app/SavedSettings.h"
#include "platform/headless/headless_host.h"

using namespace tf;

namespace {

TEST(FirstRun, WritesTheDressLocksAndSwitchesWithFirstTimeLast)
{
    HeadlessHost host;
    Write_First_Run_Defaults();
    KeyValueStore& store = host.store();
    // In each of the five groups the odd items 1, 3, 5, 7 and 9 hold true and the even ones false,
    // 50 flags in all.
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 10; ++j) EXPECT_EQ(store.getBoolForKey(Dress_Item_Lock_Key(i, j)), j % 2 == 1);
    EXPECT_TRUE(store.getBoolForKey("SoundOn"));
    EXPECT_TRUE(store.getBoolForKey("MusicOn"));
    EXPECT_TRUE(store.getBoolForKey("First_Time"));
    EXPECT_EQ(store.flushCount(), 1) << "all of them in one write that replaces the file whole";

    // A first run cut short before "First_Time" simply runs again.
    store.setBoolForKey("First_Time", false);
    // The switch is turned off by hand so that finding it on again proves the defaults were
    // written a second time.
    store.setBoolForKey("SoundOn", false);
    Write_First_Run_Defaults();
    EXPECT_TRUE(store.getBoolForKey("SoundOn"));
}

TEST(LaterRun, WritesNothingAndPlaysAtTheSavedVolumes)
{
    HeadlessHost host;
    KeyValueStore& store = host.store();
    store.setBoolForKey("First_Time", true);
    store.setBoolForKey("SoundOn", false);
    store.setBoolForKey("MusicOn", false);
    store.flush();
    // The count is taken after the test's own flush, so any rise below would come from the two
    // calls being tested.
    int flushes = store.flushCount();
    Write_First_Run_Defaults();
    Apply_Saved_Volumes();
    EXPECT_EQ(store.flushCount(), flushes);
    EXPECT_FALSE(store.hasKey(Dress_Item_Lock_Key(1, 1)));
    EXPECT_FLOAT_EQ(SimpleAudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
    // Effects that are switched off are expected at 0.001, not at 0 as the music is.
    EXPECT_FLOAT_EQ(SimpleAudioEngine::getInstance()->getEffectsVolume(), 0.001f);
}

} // namespace
