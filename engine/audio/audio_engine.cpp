/*
 * Turns asset names into full paths and hands playback to the backend, if one is set. The engine
 * keeps the volumes, the current music name and the next effect id itself, so these work without a
 * backend. Missing files are reported and never reach it.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>

#include "engine/files/file_utils.h"

namespace tf {

SimpleAudioEngine* SimpleAudioEngine::getInstance()
{
    static SimpleAudioEngine engine;
    return &engine;
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    // Stored before the file check, so currentMusic names the requested track even if it is
    // missing.
    music_ = file;
    FileUtils& files = FileUtils::instance();
    if (!files.fileExists(file)) {
        files.reportMissingAsset(file);
        // The earlier track must not play on under the new name.
        if (backend_) backend_->stopMusic();
        return;
    }
    if (backend_) backend_->playMusic(files.fullPath(file), loop);
}

void SimpleAudioEngine::stopBackgroundMusic()
{
    music_.clear();
    if (backend_) backend_->stopMusic();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

unsigned SimpleAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    unsigned id = nextId_++;
    // The counter wraps to 0 after the largest unsigned value, and 0 is not a valid id.
    if (nextId_ == 0) nextId_ = 1;
    FileUtils& files = FileUtils::instance();
    if (!files.fileExists(file)) {
        files.reportMissingAsset(file);
        return id;
    }
    if (backend_) backend_->playEffect(id, files.fullPath(file), loop, pitch, pan, gain);
    return id;
}

void SimpleAudioEngine::stopEffect(unsigned id)
{
    if (backend_) backend_->stopEffect(id);
}

void SimpleAudioEngine::stopAllEffects()
{
    if (backend_) backend_->stopAllEffects();
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (backend_) backend_->setEffectsVolume(effectsVolume_);
}

} // namespace tf
