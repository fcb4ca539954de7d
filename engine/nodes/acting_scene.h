// Which scene's code runs now.
//
// Guarantees: while the engine calls into a node's code (the steps of its
// actions, its timers and per-frame update, its event listeners), current()
// is the scene that node belongs to, found when the call starts (a node that
// belongs to no scene gives null). Outside any node's code (the host, the
// start-up, a test driving the director) current() is null. Scopes nest and
// put back what was there before. Main thread only.
#pragma once

namespace tf {

class Node;
class Scene;

class ActingScene {
public:
    explicit ActingScene(const Node* node);
    ~ActingScene();
    ActingScene(const ActingScene&) = delete;
    ActingScene& operator=(const ActingScene&) = delete;

    static Scene* current();
    // The scene a node belongs to: the root of its tree when that is a scene.
    static Scene* sceneOf(const Node* node);

private:
    Scene* previous_;
};

} // namespace tf
