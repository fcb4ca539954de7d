// Particle systems: what the file gives, emission over whole frames, stop and reset,
// position types, repeatable runs, and broken files.
#include <algorithm>
#include <random>

#include "engine/base/random.h"
#include "engine/math/mat4.h"
#include "engine/media/particle_system.h"
#include "engine/media/texture.h"
#include "engine/render/draw_list.h"
#include "media_fx_env.h"

using namespace tf;

namespace {

// Draws the node with the identity in place of its parents' transforms, so a test that moves a
// parent has to draw from above it.
DrawList drawn(Node* node)
{
    DrawList list;
    node->visit(list, Mat4::identity());
    return list;
}

// The mean of all corners moves by exactly as much as the particles do when they move together. An
// empty list gives 0 instead of a division by zero.
float meanX(const DrawList& list)
{
    float sum = 0;
    for (const auto& v : list.vertices()) sum += v.x;
    return list.vertices().empty() ? 0 : sum / static_cast<float>(list.vertices().size());
}

} // namespace

TEST_F(MediaFx, ParticleFileGivesDurationRateAndLookAndEmissionEndsOnTime)
{
    auto* sparks = ParticleSystem::create("fx_sparks.plist");
    auto* glow = ParticleSystem::create("fx_glow.plist");
    ASSERT_TRUE(sparks->isLoaded());
    ASSERT_TRUE(glow->isLoaded());
    EXPECT_FLOAT_EQ(sparks->getDuration(), 0.5f);
    EXPECT_EQ(sparks->getTotalParticles(), 50);
    EXPECT_FLOAT_EQ(sparks->getEmissionRate(), 50 / 0.4f);  // maximum over life when the file names no rate
    EXPECT_EQ(sparks->getTextureName(), "fx_dot.png");
    EXPECT_FLOAT_EQ(glow->getDuration(), -1);
    EXPECT_FLOAT_EQ(glow->getEmissionRate(), 20);
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);

    scene_->addChild(sparks);
    scene_->addChild(glow);
    // Frame 29 ends at about 0.483 s, still inside the duration of 0.5 s, so this and the next
    // frame pin the end of emission to the exact frame.
    host_->runFrames(29);
    EXPECT_TRUE(sparks->isActive());
    EXPECT_GT(sparks->getParticleCount(), 0u);
    host_->runFrames(1);  // 0.5 s is 30 frames
    EXPECT_FALSE(sparks->isActive());
    EXPECT_TRUE(glow->isActive());

    // The scene draws its children in the order they were added, so the first command belongs to
    // sparks and the last to glow.
    DrawList list = drawn(scene_);
    ASSERT_FALSE(list.commands().empty());
    EXPECT_EQ(list.commands().front().blend, BlendMode::Additive);
    EXPECT_EQ(list.commands().back().blend, BlendMode::Alpha);
    EXPECT_NE(list.commands().back().texture, nullptr);  // a file without a picture draws the built-in dot

    host_->runFrames(31);  // the longest life is 0.5 s
    EXPECT_EQ(sparks->getParticleCount(), 0u);
    EXPECT_FALSE(sparks->isActive());

    // A system that has run out starts over on reset, without being created or added again.
    sparks->resetSystem();
    EXPECT_TRUE(sparks->isActive());
    host_->runFrames(5);
    EXPECT_GT(sparks->getParticleCount(), 0u);
    glow->stopSystem();
    std::size_t live = glow->getParticleCount();
    host_->runFrames(1);
    EXPECT_LE(glow->getParticleCount(), live);  // nothing new once stopped
    // Together with the frame above this is 1.6 s without new particles, enough for those still
    // alive to die.
    host_->runFrames(95);
    EXPECT_EQ(glow->getParticleCount(), 0u);
}

TEST_F(MediaFx, ParticlesRunTheSameWithTheSameSeed)
{
    // Seeds before the system is created, so whatever it draws at random, at creation or later,
    // follows from the seed. The system is removed afterwards so that it takes no random numbers
    // during the next run.
    auto run = [this](uint64_t seed) {
        seedRandom(seed);
        auto* sparks = ParticleSystem::create("fx_sparks.plist");
        scene_->addChild(sparks);
        host_->runFrames(20);
        DrawList list = drawn(sparks);
        sparks->removeFromParent();
        std::vector<float> out;
        for (const auto& v : list.vertices()) out.insert(out.end(), {v.x, v.y, float(v.r), float(v.g), float(v.a)});
        return out;
    };
    std::vector<float> first = run(7);
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, run(7));
    EXPECT_NE(first, run(8));
}

// How far the mean x of the live particles should move when the emitter, or its parent, moves 200
// to the right.
struct PositionCase {
    ParticleSystem::PositionType type;
    float shiftWhenEmitterMoves;
    float shiftWhenParentMoves;
};

TEST_F(MediaFx, PositionTypesDecideWhetherLiveParticlesFollowAndOpacityDoesNotCascade)
{
    const PositionCase cases[] = {
        {ParticleSystem::PositionType::Free, 0, 0},
        {ParticleSystem::PositionType::Relative, 0, 200},
        {ParticleSystem::PositionType::Grouped, 200, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Node* holder = Node::create();
        holder->setOpacity(0);
        scene_->addChild(holder);
        auto* glow = ParticleSystem::create("fx_glow.plist");
        glow->setPositionType(c.type);
        glow->setPosition(100, 100);
        holder->addChild(glow);
        host_->runFrames(30);

        // No frame runs from here to the last comparison, so the particles neither age nor move by
        // themselves and any difference comes from the changed positions alone.
        float before = meanX(drawn(scene_));
        glow->setPosition(300, 100);
        EXPECT_NEAR(meanX(drawn(scene_)) - before, c.shiftWhenEmitterMoves, 0.01f);
        // The emitter goes back first, so the next difference measures the parent's move alone
        // against the same starting value.
        glow->setPosition(100, 100);
        holder->setPosition(200, 0);
        EXPECT_NEAR(meanX(drawn(scene_)) - before, c.shiftWhenParentMoves, 0.01f);

        DrawList list = drawn(scene_);
        // The holder has opacity 0, so a single corner with alpha left is enough to show that it
        // does not reach the particles.
        auto brightest = std::max_element(list.vertices().begin(), list.vertices().end(),
                                          [](const DrawVertex& a, const DrawVertex& b) { return a.a < b.a; });
        ASSERT_NE(brightest, list.vertices().end());
        EXPECT_GT(brightest->a, 0);
        holder->removeFromParent();
    }
}

// The inputs are a good file cut short at three places, an empty file, plain words, random bytes,
// and well-formed files with a wrong or absent value. create() still returns a node for each, and
// that node has to stand being added, reset, run and drawn.
TEST_F(MediaFx, BrokenParticleFilesGiveOneLoggedErrorAndAnEmptySystem)
{
    std::string good = readFixture("fx_sparks.plist");
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 bytes(3);
    std::string noise(300, '\0');
    for (char& ch : noise) ch = static_cast<char>(bytes() & 0xff);
    const std::string contents[] = {
        good.substr(0, good.size() / 4),
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 10),
        "",
        "just some words <<< >>>",
        noise,
        "<plist><dict><key>speed</key><real>fast</real></dict></plist>",
        "<plist><dict><key>duration</key></dict></plist>",
        "<plist><dict><key>speed</key><dict></dict></dict></plist>",
        "<plist><dict><key>duration</key><string>long</string></dict></plist>",
    };
    int n = 0;
    for (const auto& content : contents) {
        // Each content gets its own file name, so the log lines counted by name belong to this
        // case alone.
        std::string name = "broken_" + std::to_string(n++) + ".plist";
        SCOPED_TRACE(name);
        writeAsset(name, content);
        auto* system = ParticleSystem::create(name);
        EXPECT_FALSE(system->isLoaded());
        EXPECT_EQ(logsMentioning(name), 1);
        scene_->addChild(system);
        // A reset starts a loaded system, but one whose file failed has to stay inactive.
        system->resetSystem();
        host_->runFrames(10);
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->getParticleCount(), 0u);
        EXPECT_TRUE(drawn(system).vertices().empty());
    }
    // Broken files were found, so they do not count as missing; only the name below, which has no
    // file, does.
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);

    auto* missing = ParticleSystem::create("no_such_file.plist");
    EXPECT_FALSE(missing->isLoaded());
    EXPECT_EQ(FileUtils::instance().missingAssets().count("no_such_file.plist"), 1u);
}

TEST_F(MediaFx, ParticleCountsPastWhatTheGameCanUseAreCutWithOneLogLine)
{
    // 2e9 still fits a 32-bit int, 1e19 is past a signed 64-bit one, and 10001 is just one over
    // the limit of 10000.
    const char* asks[] = {"2e9", "1e7", "1e19", "10001"};
    int n = 0;
    for (const char* ask : asks) {
        std::string name = "crowd_" + std::to_string(n++) + ".plist";
        SCOPED_TRACE(ask);
        writeAsset(name, std::string("<plist><dict><key>maxParticles</key><integer>") + ask +
                             "</integer><key>particleLifespan</key><real>100</real>"
                             "<key>emissionRate</key><real>1e9</real><key>duration</key><real>-1</real></dict></plist>");
        auto* system = ParticleSystem::create(name);
        EXPECT_TRUE(system->isLoaded());
        EXPECT_EQ(system->getTotalParticles(), 10000);
        EXPECT_EQ(logsMentioning(name), 1);
        scene_->addChild(system);
        // At 1e9 a second, one frame asks for over 16 million particles, so the limit is reached
        // at once. With a life of 100 s none dies before the count is read.
        host_->runFrames(2);
        EXPECT_EQ(system->getParticleCount(), 10000u);
        system->removeFromParent();
    }
}

// Any blend factor the file holds reads without fault, one far past the int range included (found
// by fuzzing: it was converted to an int), and only 1 makes the particles additive.
TEST_F(MediaFx, AnyBlendFactorReadsAndOnlyOneIsAdditive)
{
    const struct {
        const char* factor;
        BlendMode blend;
    } cases[] = {{"1", BlendMode::Additive}, {"771", BlendMode::Alpha}, {"1e300", BlendMode::Alpha},
                 {"-1e300", BlendMode::Alpha}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        std::string name = "blend_" + std::to_string(n++) + ".plist";
        writeAsset(name, std::string("<plist><dict><key>maxParticles</key><integer>5</integer>"
                                     "<key>particleLifespan</key><real>1</real><key>duration</key><real>-1</real>"
                                     "<key>blendFuncDestination</key><real>") +
                             c.factor + "</real></dict></plist>");
        auto* system = ParticleSystem::create(name);
        ASSERT_TRUE(system->isLoaded());
        scene_->addChild(system);
        // The file names no rate, so it is 5 particles over a life of 1 s, or 5 a second. 20
        // frames are a third of a second, time for at least one particle, without which there
        // would be no command to read the blend from.
        host_->runFrames(20);
        DrawList list = drawn(system);
        ASSERT_FALSE(list.commands().empty());
        EXPECT_EQ(list.commands().front().blend, c.blend);
        system->removeFromParent();
    }
}

TEST_F(MediaFx, APictureTheParticleFileCarriesIsUsedWhenTheAssetsLackTheNamedOne)
{
    // A 6 by 4 red PNG, as editors embed it: gzip-compressed, zlib-compressed or as it is.
    const char* carried[] = {
        "H4sICAAAAAAC/3NwYXJrLnBuZwDrDPBz5+WS4mJgYOD19HAJAtJsQMzCASLXsvg5AykhTxfHkIo5yT/OH/ggL522YB4LQ3i3/sWsW5/agbIM"
        "nq5+LuucEpoAz96MOEsAAAA=",
        "eJzrDPBz5+WS4mJgYOD19HAJAtJsQMzCASLXsvg5AykhTxfHkIo5yT/OH/ggL522YB4LQ3i3/sWsW5/agbIMnq5+LuucEpoAR2oTzQ==",
        "iVBORw0KGgoAAAANSUhEUgAAAAYAAAAECAYAAACtBE5DAAAAEklEQVR4nGP4z8DwHxtmoJ4EAFeLL9Fq2vKHAAAAAElFTkSuQmCC",
        "H4sICAAAAAAC/3NwYXJrLnBuZwDrDPBz5+WS4mJgYOD19HAJAtJsQMzCASLX",
        "bm90IGEgcGljdHVyZQ==",
    };
    struct Expect {
        int width;
        bool logged;
    };
    // Paired with carried by position, so a new string needs an entry here and a higher loop
    // bound. The last two strings give no usable picture: the system still loads, logs one line
    // and draws with a texture 32 pixels wide instead of 6.
    const Expect expects[] = {{6, false}, {6, false}, {6, false}, {32, true}, {32, true}};
    for (int i = 0; i < 5; ++i) {
        std::string name = "carried_" + std::to_string(i) + ".plist";
        SCOPED_TRACE(name);
        // The line breaks and spaces around the data are part of the test: the reader has to get
        // past them to the picture.
        writeAsset(name, std::string("<plist><dict><key>maxParticles</key><integer>5</integer>"
                                     "<key>particleLifespan</key><real>5</real><key>duration</key><real>-1</real>"
                                     "<key>startParticleSize</key><real>10</real><key>emissionRate</key><real>60</real>"
                                     "<key>startColorAlpha</key><real>1</real>"
                                     "<key>textureFileName</key><string>spark.png</string>"
                                     "<key>textureImageData</key><string>\n    ") +
                             carried[i] + "\n</string></dict></plist>");
        auto* system = ParticleSystem::create(name);
        EXPECT_TRUE(system->isLoaded());
        EXPECT_EQ(logsMentioning(name), expects[i].logged ? 1 : 0) << ::testing::PrintToString(logs_);
        scene_->addChild(system);
        // Half a second at 60 a second would give 30 particles, but the maximum holds them at 5,
        // and their life of 5 s keeps them there to be drawn.
        host_->runFrames(30);
        DrawList list = drawn(system);
        ASSERT_FALSE(list.commands().empty());
        ASSERT_NE(list.commands()[0].texture, nullptr);
        EXPECT_EQ(list.commands()[0].texture->pixelsWide(), expects[i].width);
        system->removeFromParent();
    }
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u) << "the carried picture stands in for spark.png";
}
