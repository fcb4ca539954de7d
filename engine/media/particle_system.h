// Particle systems from the key/value plist files of common particle editors.
//
// Guarantees: the file gives duration (-1 for endless), maximum particles,
// emission rate (maximum / life unless the file says otherwise), gravity
// mode, life, speed, angle, start and end size and colour with variance,
// and the texture file name (or the picture the file carries, when the
// assets have no picture of that name); at most kMaxParticles live at once
// (a larger maximum is cut, with a log line); the simulation steps once per frame with the
// node (it pauses when the node does) and draws from the seeded random
// source, so runs repeat exactly. stopSystem() emits nothing new (live
// particles fade out their life); resetSystem() starts again from nothing;
// isActive() is true while emitting. Free particles stay where they were
// emitted in the world, relative ones stay in the parent's space, grouped
// ones move with the emitter. The node's own colour and opacity tint its
// particles (neither cascades from a parent). A missing or malformed file is a clear
// logged error and an empty system that emits nothing, never a crash.
#pragma once

#include <string>
#include <vector>

#include "engine/media/plist_reader.h"
#include "engine/nodes/node.h"

namespace tf {

class Texture;

class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };

    static ParticleSystem* create(const std::string& plistFile);

    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    int getTotalParticles() const { return maxParticles_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    float getEmissionRate() const { return emissionRate_; }
    // Whether the file was read (a malformed or missing file gives an empty system).
    bool isLoaded() const { return loaded_; }
    const std::string& getTextureName() const { return textureName_; }

    void update(float dt) override;
    void onEnter() override;
    void draw(DrawList& list, const Mat4& transform) override;
    const char* className() const override { return "ParticleSystem"; }

    ParticleSystem();

private:
    struct Particle {
        Vec2 pos;
        Vec2 startPos;
        Vec2 dir;
        float radialAccel, tangentialAccel;
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
    };
    bool initWithFile(const std::string& plistFile);
    Texture* pictureFor(const std::string& plistFile, const PlistDict& dict) const;
    void emitOne();

    bool loaded_ = false;
    std::string textureName_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    PositionType positionType_ = PositionType::Free;
    bool active_ = true;
    bool autoRemove_ = false;
    double elapsed_ = 0;
    float emitCounter_ = 0;

    float duration_ = -1;
    int maxParticles_ = 0;
    float emissionRate_ = 0;
    float life_ = 1, lifeVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    Vec2 gravity_;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    Vec2 posVar_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = -1, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    bool additive_ = false;
};

using ParticleSystemQuad = ParticleSystem;

} // namespace tf
