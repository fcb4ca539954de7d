/*
 * Loads a particle effect from a plist and runs it: emission, motion, fading and drawing. create()
 * reads the file once into base values and variances; emitOne() rolls these into a particle with a
 * start state and per-second changes, and update() then only adds those changes until the
 * particle's time is up. draw() turns the survivors into textured squares. The particles_ list
 * links these steps, while active_ governs emission alone, so particles already out live on after
 * stopSystem().
 */
#include "engine/media/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/files/file_utils.h"
#include "engine/media/asset_limits.h"
#include "engine/media/embedded_picture.h"
#include "engine/media/plist_reader.h"
#include "engine/media/texture.h"
#include "engine/render/draw_list.h"

namespace tf {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Slack for the end of the emission time, since summed frame times can fall a hair short of the
// exact duration.
constexpr double kFrameEpsilon = 1e-6;
// A DrawList call takes 16-bit indices: at most this many particles per call.
constexpr std::size_t kParticlesPerBatch = 16000;
constexpr int kBlendOne = 1;

// Spreads a 0 to 1 roll over -1 to 1, so 0.75 becomes 0.5; a variance times this goes either way
// from the base value.
float randomMinus1To1() { return random01() * 2.0f - 1.0f; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A soft round dot for files that name no picture (or a missing one).
Texture* builtInDot()
{
    // Made on the first call and then kept by this reference, so the systems that need it share
    // one texture.
    static RefPtr<Texture> dot;
    if (!dot) {
        constexpr int kSide = 32;
        // Filled with 255, so the dot is white throughout and only its alpha is shaped below; the
        // particle's own colour then shows unchanged.
        std::vector<uint8_t> rgba(kSide * kSide * 4, 255);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Takes the pixel's centre into the range -1 to 1: x = 0 gives 0.5 / 32 * 2 - 1 =
                // -0.96875. Alpha falls with the square of the distance left to the rim, so
                // halfway out it is 255 * 0.25, cut to 63, and the corners are 0.
                float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
                float fall = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                rgba[static_cast<std::size_t>(y * kSide + x) * 4 + 3] = static_cast<uint8_t>(255 * fall * fall);
            }
        dot = Texture::createFromPixels("<particle dot>", kSide, kSide, std::move(rgba));
    }
    return dot.get();
}

// Clamps before rounding, so a tinted or drifting colour outside 0 to 1 cannot wrap round as a
// byte; 0.5 gives 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255)); }

} // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* system = makeAutoreleased<ParticleSystem>();
    system->init();
    system->loaded_ = system->initWithFile(plistFile);
    // A failed load still returns a node, one that emits nothing. The fields are reset here
    // because initWithFile() writes them as it reads, so a bad key late in the table leaves the
    // earlier ones set.
    if (!system->loaded_) {
        system->duration_ = 0;
        system->maxParticles_ = 0;
        system->emissionRate_ = 0;
        system->active_ = false;
    }
    system->scheduleUpdate();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    auto text = FileUtils::instance().readText(plistFile);
    if (!text) {
        FileUtils::instance().reportMissingAsset(plistFile);
        return false;
    }
    std::string error;
    auto dict = parsePlistDict(*text, error);
    if (!dict) {
        logError("particle file \"%s\" is malformed: %s", plistFile.c_str(), error.c_str());
        return false;
    }

    using Field = float& (*)(ParticleSystem&);
    // Maps each plist key to the member it fills. The lambdas capture nothing, so they convert to
    // plain function pointers and the table can be static while serving any system.
    static const std::pair<const char*, Field> kNumbers[] = {
        {"particleLifespan", [](ParticleSystem& p) -> float& { return p.life_; }},
        {"particleLifespanVariance", [](ParticleSystem& p) -> float& { return p.lifeVar_; }},
        {"speed", [](ParticleSystem& p) -> float& { return p.speed_; }},
        {"speedVariance", [](ParticleSystem& p) -> float& { return p.speedVar_; }},
        {"angle", [](ParticleSystem& p) -> float& { return p.angle_; }},
        {"angleVariance", [](ParticleSystem& p) -> float& { return p.angleVar_; }},
        {"gravityx", [](ParticleSystem& p) -> float& { return p.gravity_.x; }},
        {"gravityy", [](ParticleSystem& p) -> float& { return p.gravity_.y; }},
        {"radialAcceleration", [](ParticleSystem& p) -> float& { return p.radialAccel_; }},
        {"radialAccelVariance", [](ParticleSystem& p) -> float& { return p.radialAccelVar_; }},
        {"tangentialAcceleration", [](ParticleSystem& p) -> float& { return p.tangentialAccel_; }},
        {"tangentialAccelVariance", [](ParticleSystem& p) -> float& { return p.tangentialAccelVar_; }},
        {"sourcePositionVariancex", [](ParticleSystem& p) -> float& { return p.posVar_.x; }},
        {"sourcePositionVariancey", [](ParticleSystem& p) -> float& { return p.posVar_.y; }},
        {"startParticleSize", [](ParticleSystem& p) -> float& { return p.startSize_; }},
        {"startParticleSizeVariance", [](ParticleSystem& p) -> float& { return p.startSizeVar_; }},
        {"finishParticleSize", [](ParticleSystem& p) -> float& { return p.endSize_; }},
        {"finishParticleSizeVariance", [](ParticleSystem& p) -> float& { return p.endSizeVar_; }},
        {"rotationStart", [](ParticleSystem& p) -> float& { return p.startSpin_; }},
        {"rotationStartVariance", [](ParticleSystem& p) -> float& { return p.startSpinVar_; }},
        {"rotationEnd", [](ParticleSystem& p) -> float& { return p.endSpin_; }},
        {"rotationEndVariance", [](ParticleSystem& p) -> float& { return p.endSpinVar_; }},
        {"startColorRed", [](ParticleSystem& p) -> float& { return p.startColor_.r; }},
        {"startColorGreen", [](ParticleSystem& p) -> float& { return p.startColor_.g; }},
        {"startColorBlue", [](ParticleSystem& p) -> float& { return p.startColor_.b; }},
        {"startColorAlpha", [](ParticleSystem& p) -> float& { return p.startColor_.a; }},
        {"startColorVarianceRed", [](ParticleSystem& p) -> float& { return p.startColorVar_.r; }},
        {"startColorVarianceGreen", [](ParticleSystem& p) -> float& { return p.startColorVar_.g; }},
        {"startColorVarianceBlue", [](ParticleSystem& p) -> float& { return p.startColorVar_.b; }},
        {"startColorVarianceAlpha", [](ParticleSystem& p) -> float& { return p.startColorVar_.a; }},
        {"finishColorRed", [](ParticleSystem& p) -> float& { return p.endColor_.r; }},
        {"finishColorGreen", [](ParticleSystem& p) -> float& { return p.endColor_.g; }},
        {"finishColorBlue", [](ParticleSystem& p) -> float& { return p.endColor_.b; }},
        {"finishColorAlpha", [](ParticleSystem& p) -> float& { return p.endColor_.a; }},
        {"finishColorVarianceRed", [](ParticleSystem& p) -> float& { return p.endColorVar_.r; }},
        {"finishColorVarianceGreen", [](ParticleSystem& p) -> float& { return p.endColorVar_.g; }},
        {"finishColorVarianceBlue", [](ParticleSystem& p) -> float& { return p.endColorVar_.b; }},
        {"finishColorVarianceAlpha", [](ParticleSystem& p) -> float& { return p.endColorVar_.a; }},
        {"duration", [](ParticleSystem& p) -> float& { return p.duration_; }},
        {"emissionRate", [](ParticleSystem& p) -> float& { return p.emissionRate_; }},
    };
    for (const auto& [key, field] : kNumbers) {
        auto it = dict->find(key);
        // A key that is absent leaves the member's default in place, whereas one of the wrong type
        // fails the whole load.
        if (it == dict->end()) continue;
        if (!it->second.isNumber()) {
            logError("particle file \"%s\" is malformed: \"%s\" is not a number", plistFile.c_str(), key);
            return false;
        }
        field(*this) = static_cast<float>(it->second.number);
    }
    auto number = [&](const char* key, double fallback) {
        auto it = dict->find(key);
        return it != dict->end() && it->second.isNumber() ? it->second.number : fallback;
    };
    double asked = number("maxParticles", 0);
    if (asked > kMaxParticles)
        logError("particle file \"%s\" asks for %g particles; cut to %d", plistFile.c_str(), asked, kMaxParticles);
    // Clamped while still a double, because converting one outside the int range is undefined. A
    // negative count becomes 0.
    maxParticles_ = static_cast<int>(std::clamp(asked, 0.0, static_cast<double>(kMaxParticles)));
    // Without a given rate, the full count is spread over one lifespan: 100 particles living 2
    // seconds give 50 a second. This needs life_ and maxParticles_ to be set already.
    if (!dict->count("emissionRate")) emissionRate_ = life_ > 0 ? static_cast<float>(maxParticles_) / life_ : 0;
    // A blend factor is a whole number; one past the int range is simply not the additive one.
    additive_ = std::trunc(number("blendFuncDestination", 771)) == kBlendOne;
    // Room for the full count up front, so emitting does not reallocate the list.
    particles_.reserve(static_cast<std::size_t>(maxParticles_));

    auto textureName = dict->find("textureFileName");
    if (textureName != dict->end()) textureName_ = textureName->second.text;
    // Must follow the assignment of textureName_, which pictureFor() reads.
    texture_ = pictureFor(plistFile, *dict);
    if (!texture_) texture_ = builtInDot();
    return true;
}

Texture* ParticleSystem::pictureFor(const std::string& plistFile, const PlistDict& dict) const
{
    // The named picture when the assets have it, else the one the file carries, as editors export them.
    auto embedded = dict.find("textureImageData");
    bool carried = embedded != dict.end() && !embedded->second.text.empty();
    // The existence check matters only when a carried picture could step in. With none carried,
    // the name goes to the cache whether or not the file exists.
    if (!textureName_.empty() && (!carried || FileUtils::instance().fileExists(textureName_)))
        return TextureCache::instance().getTexture(textureName_);
    if (!carried) return nullptr;
    // Editors write the picture as a base64 string; a data value is decoded already.
    const PlistValue& value = embedded->second;
    auto bytes = value.type == PlistValue::Type::Data ? std::optional<std::string>(value.text) : decodeBase64(value.text);
    // Preset for the case where decoding the base64 fails, as decodeEmbeddedPicture() is then not
    // called and cannot give a reason.
    std::string problem = "it is not base64";
    Texture* picture = bytes ? decodeEmbeddedPicture("<" + plistFile + " picture>", *bytes, problem) : nullptr;
    if (!picture) logError("particle file \"%s\" carries a picture that cannot be used: %s", plistFile.c_str(), problem.c_str());
    return picture;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // A removal with cleanup drops the per-frame step; coming back brings it back.
    scheduleUpdate();
}

// Ends emission only; update() keeps moving the particles already out. Once they are gone, a
// system with autoRemove_ set leaves its parent.
void ParticleSystem::stopSystem()
{
    active_ = false;
    emitCounter_ = 0;
}

// Drops the living particles at once and starts the emission time anew. A system whose file failed
// to load stays inactive, since active_ takes the value of loaded_.
void ParticleSystem::resetSystem()
{
    particles_.clear();
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = loaded_;
}

void ParticleSystem::emitOne()
{
    Particle p{};
    // May come out as 0 when the variance is large; such a particle is erased by the same update()
    // that emitted it.
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
    p.pos = Vec2(posVar_.x * randomMinus1To1(), posVar_.y * randomMinus1To1());
    auto vary = [](const Color4F& base, const Color4F& var) {
        return Color4F{clamp01(base.r + var.r * randomMinus1To1()), clamp01(base.g + var.g * randomMinus1To1()),
                       clamp01(base.b + var.b * randomMinus1To1()), clamp01(base.a + var.a * randomMinus1To1())};
    };
    Color4F start = vary(startColor_, startColorVar_);
    Color4F end = vary(endColor_, endColorVar_);
    // Stands in for a zero lifetime so the divisions below stay finite.
    float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.color = start;
    // Change per second, from start to end over the lifetime: alpha 1 to 0 in 2 seconds gives
    // -0.5. Both ends were clamped first, so the fade stays between valid colours.
    p.deltaColor = Color4F{(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life};
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    // An end size of exactly -1 means the particle keeps its start size, which makes deltaSize 0.
    float endSize = endSize_ == -1 ? p.size : std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = startSpin_ + startSpinVar_ * randomMinus1To1();
    float endSpin = endSpin_ + endSpinVar_ * randomMinus1To1();
    p.deltaRotation = (endSpin - p.rotation) / life;
    // Records where the emitter was at birth, for draw() to undo its later movement: in world
    // space for Free, in the parent's space for Relative. Grouped particles need no record, as
    // they move with the emitter.
    switch (positionType_) {
    case PositionType::Free: p.startPos = convertToWorldSpace(Vec2()); break;
    case PositionType::Relative: p.startPos = position_; break;
    case PositionType::Grouped: break;
    }
    // Degrees to radians, measured counterclockwise from the x axis: 90 sends the particle along
    // positive y.
    double angle = (angle_ + angleVar_ * randomMinus1To1()) * kPi / 180.0;
    float speed = speed_ + speedVar_ * randomMinus1To1();
    p.dir = Vec2(static_cast<float>(std::cos(angle)) * speed, static_cast<float>(std::sin(angle)) * speed);
    p.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
    particles_.push_back(p);
}

// Emits first, then ages and moves, then erases the dead, so a new particle already takes a full
// step of dt in its first frame.
void ParticleSystem::update(float dt)
{
    if (active_ && emissionRate_ > 0) {
        float interval = 1.0f / emissionRate_;
        // Time is not saved up while the list is full; otherwise a burst would follow as soon as
        // places came free.
        if (particles_.size() < static_cast<std::size_t>(maxParticles_)) emitCounter_ += dt;
        // The remainder carries over to the next frame: at 10 a second, a dt of 0.25 emits 2 and
        // keeps about 0.05.
        while (particles_.size() < static_cast<std::size_t>(maxParticles_) && emitCounter_ > interval) {
            emitOne();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        // A duration of -1 never ends. The test follows the emission, so the last frame still
        // emits its share.
        if (duration_ != -1 && elapsed_ >= duration_ - kFrameEpsilon) stopSystem();
    }

    for (auto& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        Vec2 radial;
        float len = p.pos.length();
        // A particle exactly on the emitter has no outward direction; skipping the division avoids
        // dividing by zero.
        if (len > 0) radial = p.pos * (1.0f / len);
        // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1), times
        // the acceleration.
        Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
        Vec2 accel = radial * p.radialAccel + tangential + gravity_;
        // Velocity changes before position, so acceleration counts within the same frame: from
        // rest, gravity -100 and dt 0.1 give speed -10 and a move of -1. Swapping the lines would
        // change every path.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        p.color = Color4F{p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0; }),
                     particles_.end());

    // Kept as the last statement, since leaving the parent may release the final reference and
    // destroy this system.
    if (autoRemove_ && !active_ && particles_.empty() && parent_) removeFromParent();
}

void ParticleSystem::draw(DrawList& list, const Mat4& transform)
{
    if (particles_.empty() || !texture_) return;
    // Worked out once per draw, as it is the same for each particle.
    AffineTransform worldToNode = getWorldToNodeTransform();
    float tintR = color_.r / 255.0f, tintG = color_.g / 255.0f, tintB = color_.b / 255.0f;
    float alpha = opacity_ / 255.0f;
    const float uv[4] = {0, 0, 1, 1};
    BlendMode blend = additive_ ? BlendMode::Additive : BlendMode::Alpha;

    std::vector<DrawVertex> vertices;
    std::vector<uint16_t> indices;
    auto flush = [&] {
        if (!vertices.empty()) list.addTriangles(texture_.get(), vertices, indices, blend);
        vertices.clear();
        indices.clear();
    };
    for (const auto& p : particles_) {
        Vec2 at = p.pos;
        // Puts the birth point into the node's present space. If an unrotated, unscaled emitter
        // has moved 10 right since, the point lands 10 to the left, so the particle stays put in
        // the world.
        if (positionType_ == PositionType::Free) at += worldToNode.apply(p.startPos);
        // Takes off how far the node has moved within its parent since birth, so the particle
        // stays behind there but still follows the parent.
        if (positionType_ == PositionType::Relative) at -= position_ - p.startPos;
        // Clockwise turn, like every node's rotation.
        double rad = -p.rotation * kPi / 180.0;
        float half = p.size * 0.5f;
        // Cosine and sine already carry half the size, so each corner needs only signs: size 10
        // unturned gives c = 5, s = 0 and corners at plus and minus 5.
        float c = static_cast<float>(std::cos(rad)) * half, s = static_cast<float>(std::sin(rad)) * half;
        Color4B colour(toByte(p.color.r * tintR), toByte(p.color.g * tintG), toByte(p.color.b * tintB),
                       toByte(p.color.a * alpha));
        auto base = static_cast<uint16_t>(vertices.size());
        // Bottom-left, bottom-right, top-left, top-right.
        const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (int k = 0; k < 4; ++k) {
            float cx = corners[k][0], cy = corners[k][1];
            Vec4 q = transform.transformPoint(at.x + cx * c - cy * s, at.y + cx * s + cy * c);
            // The lower corners take v = 1 and the upper ones v = 0, as the picture's first row
            // belongs at the top.
            vertices.push_back(DrawVertex{q.x, q.y, q.z, q.w, uv[cx < 0 ? 0 : 2], uv[cy < 0 ? 3 : 1], colour.r,
                                          colour.g, colour.b, colour.a});
        }
        // Two triangles sharing the diagonal from corner 1 to corner 2.
        for (uint16_t k : {0, 1, 2, 1, 3, 2}) indices.push_back(static_cast<uint16_t>(base + k));
        // A full batch has 16000 * 4 = 64000 vertices, within the reach of 16-bit indices; after
        // the flush, base starts again at 0.
        if (vertices.size() >= kParticlesPerBatch * 4) flush();
    }
    flush();
}

} // namespace tf
