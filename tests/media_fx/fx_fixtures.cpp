/*
 * Copies the fixture files from the source tree into an asset folder, then builds particles and a
 * skeleton from them by file name, so the copy has to come first.
 */
#include "fx_fixtures.h"

#include <filesystem>

#include "engine/media/particle_system.h"
#include "engine/media/skeleton_animation.h"

void copyFxFixtures(const std::string& assetFolder)
{
    namespace fs = std::filesystem;
    // Overwriting lets the same folder be filled twice; without it copy_file would throw on a file
    // already there.
    for (const auto& entry : fs::directory_iterator(fs::path(TF_SOURCE_DIR) / "tests/media_fx/fixtures"))
        fs::copy_file(entry.path(), fs::path(assetFolder) / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
}

void addFxToScene(tf::Node* parent)
{
    constexpr float kFrame = 1.0f / 60.0f;
    tf::Node* holder = tf::Node::create();
    holder->setName("fx_holder");
    holder->setPosition(850, 450);
    holder->setOpacity(0);
    parent->addChild(holder);

    auto* particles = tf::ParticleSystem::create("fx_glow.plist");
    particles->setName("fx_particles");
    particles->setScale(2);
    holder->addChild(particles);
    // Thirty steps of 1/60 s make the half second, emitted bit by bit as in real frames.
    for (int i = 0; i < 30; ++i) particles->update(kFrame);

    auto* skeleton = tf::SkeletonAnimation::createWithJsonFile("fx_hero.json", "fx_hero.atlas");
    skeleton->setName("fx_skeleton");
    skeleton->setPosition(1000, 120);
    skeleton->setScale(3);
    skeleton->setAnimation(0, "Wave", true);
    skeleton->update(0.25f);
    parent->addChild(skeleton);
}
