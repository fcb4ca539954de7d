// The desktop's sound, its library opened by name at run time: on SDL's dummy device the
// game's music and an effect load and play (only a missing file is complained of), and
// stopping, volumes and closing go through.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "platform/desktop/mixer_audio.h"

namespace {

TEST(MixerAudio, OpensItsLibraryAndPlaysTheGamesSoundsOnTheDummyDevice)
{
    std::vector<std::string> warnings;
    tf::setLogSink([&](tf::LogLevel level, const std::string& text) {
        if (level >= tf::LogLevel::Warning) warnings.push_back(text);
    });
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::unique_ptr<tf::MixerAudio> audio = tf::MixerAudio::open();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->driver(), "dummy");
    const std::string assets = TF_ASSET_DIR;
    audio->setMusicVolume(0.5f);
    audio->playMusic(assets + "/MainScreen_Music.mp3", true);
    audio->setEffectsVolume(0.25f);
    audio->playEffect(7, assets + "/AirPump_SFX.mp3", true, 1.0f, -0.5f, 1.0f);
    audio->stopEffect(7);
    audio->stopEffect(7);
    audio->playEffect(8, assets + "/no such sound.mp3", false, 1.0f, 0.0f, 1.0f);
    audio->stopAllEffects();
    audio->stopMusic();
    audio.reset();
    tf::setLogSink(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no such sound"), std::string::npos) << warnings[0];
}

} // namespace
