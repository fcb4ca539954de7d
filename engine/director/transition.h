// Scene transitions: fade through black, clockwise radial wipe, tiles fading
// upwards, tiles fading toward the bottom-left corner.
//
// Guarantees: a transition of d seconds started in frame N ends in the frame
// where (frames since N) / 60 >= d - 1e-6, at the earliest in frame N+1 (a
// 0 s transition). progress() runs from 0 to 1 over that time. The director
// owns the timing; this class holds the two scenes and draws the effect.
#pragma once

#include "engine/nodes/scene.h"

namespace tf {

enum class TransitionKind { Fade, RadialClockwise, TilesUp, TilesBottomLeft };

class TransitionScene : public Scene {
public:
    static TransitionScene* create(TransitionKind kind, float seconds, Scene* incoming);
    bool isTransition() const override { return true; }
    const char* className() const override { return "TransitionScene"; }

    TransitionKind kind() const { return kind_; }
    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    double progress() const;
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }

    // The director's side.
    void begin(Scene* outgoing, bool isPush);
    bool isPush() const { return push_; }
    // Adds dt; returns true once the transition is over.
    bool advance(double dt);
    void releaseScenes();

    void visit(DrawList& list, const Mat4& parentTransform) override;

private:
    TransitionKind kind_ = TransitionKind::Fade;
    double duration_ = 0;
    double elapsed_ = 0;
    bool push_ = false;
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
};

// The factories the game calls, one per look.
struct TransitionFade {
    static TransitionScene* create(float seconds, Scene* scene) { return TransitionScene::create(TransitionKind::Fade, seconds, scene); }
};
struct TransitionProgressRadialCW {
    static TransitionScene* create(float seconds, Scene* scene)
    {
        return TransitionScene::create(TransitionKind::RadialClockwise, seconds, scene);
    }
};
struct TransitionFadeUp {
    static TransitionScene* create(float seconds, Scene* scene) { return TransitionScene::create(TransitionKind::TilesUp, seconds, scene); }
};
struct TransitionFadeBL {
    static TransitionScene* create(float seconds, Scene* scene)
    {
        return TransitionScene::create(TransitionKind::TilesBottomLeft, seconds, scene);
    }
};

} // namespace tf
