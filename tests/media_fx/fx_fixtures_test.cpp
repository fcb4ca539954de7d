// The fx fixtures other tests draw: particles under a fully transparent holder and a posed skeleton both show.
#include "engine/math/mat4.h"
#include "engine/media/particle_system.h"
#include "engine/media/skeleton_animation.h"
#include "engine/render/draw_list.h"
#include "media_fx_env.h"

using namespace tf;

// No frames are run here: what shows comes from the time addFxToScene() has already advanced both
// effects by.
TEST_F(MediaFx, FxFixturesShowParticlesUnderATransparentParentAndAPosedSkeleton)
{
    addFxToScene(scene_);
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);
    Node* holder = scene_->getChildByName("fx_holder");
    // Checked before the holder is used to look up its child.
    ASSERT_NE(holder, nullptr);
    auto* particles = static_cast<ParticleSystem*>(holder->getChildByName("fx_particles"));
    auto* skeleton = static_cast<SkeletonAnimation*>(scene_->getChildByName("fx_skeleton"));
    ASSERT_NE(particles, nullptr);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_GT(particles->getParticleCount(), 5u);
    EXPECT_EQ(skeleton->getCurrentAnimation(), "Wave");

    DrawList list;
    scene_->visit(list, Mat4::identity());
    int visibleParticleCorners = 0;
    // Counts corners near the holder at (850, 450) with some alpha left, which the holder's
    // opacity of 0 would have removed had it cascaded.
    for (const auto& v : list.vertices()) visibleParticleCorners += v.x > 800 && v.y > 400 && v.a > 0;
    EXPECT_GT(visibleParticleCorners, 0);
    EXPECT_EQ(skeleton->getBoundingBox().getMinY(), 120);
}
