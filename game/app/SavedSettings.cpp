#include "game/app/SavedSettings.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"

using namespace tf;

std::string Dress_Item_Lock_Key(int group, int item) { return formatString("Dress_Item_Lock_%d_%d", group, item); }


void Write_First_Run_Defaults()
{
    KeyValueStore* store = Director::getInstance()->getStore();
    if (store->getBoolForKey("First_Time")) return;
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 10; ++j) store->setBoolForKey(Dress_Item_Lock_Key(i, j), j % 2 == 1);
    store->setBoolForKey("SoundOn", true);
    store->setBoolForKey("MusicOn", true);
    store->setBoolForKey("First_Time", true);
    // One flush replaces the file whole: every default is saved with "First_Time" or none is, so a
    // first run that is cut short simply runs again.
    store->flush();
}

void Apply_Saved_Music_Volume()
{
    bool music = Director::getInstance()->getStore()->getBoolForKey("MusicOn");
    SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(music ? 0.1f : 0.0f);
}

void Apply_Saved_Volumes()
{
    Apply_Saved_Music_Volume();
    bool sound = Director::getInstance()->getStore()->getBoolForKey("SoundOn");
    SimpleAudioEngine::getInstance()->setEffectsVolume(sound ? 1.0f : 0.001f);
}
