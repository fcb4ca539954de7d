/*
 * Works out the next bow shot by simulating it over a range of rotations and returns the drag that
 * makes it. The scene is first read into a snapshot of nodes and hit boxes, then checked for being
 * ready to shoot. Each candidate rotation is flown frame by frame against the rising balloons, and
 * the best one becomes points on a line through the bow. Nothing is kept between calls, and no
 * drag is returned when a node is missing, the bow is busy or no rotation hits.
 */
#include "tools/autoplay/balloon_aim.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/query/scene_query.h"
#include "engine/nodes/node.h"
#include "game/levels/balloon/Balloon_Rules.h"

namespace tf::autoplay {

namespace {

// Height per second divided by 60 frames, so the simulation advances in the same unit as its
// flight frames.
constexpr float kRisePerFrame = balloon::kRiseHeight / balloon::kRiseSeconds / 60.0f;
constexpr int kFlightFrames = 60;
// Where the drag starts and how far each of its six moves goes, along the line of the shot.
constexpr float kGripDistance = 200;
constexpr float kMoveLength = 10;
constexpr float kAngleStep = 0.25f;

bool Starts_With(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The number after a counter's name ("Arrow:7" gives 7), or -1 when no label has that name.
int Counter(Node* root, const char* name)
{
    // The first matching label wins. A label with no digits after the name gives 0, so -1 means
    // just that the label is absent.
    for (const std::string& text : query::texts(root))
        if (Starts_With(text, name)) return std::atoi(text.c_str() + std::string(name).size());
    return -1;
}

Node* Child_With_Picture(Node* parent, const char* picture)
{
    for (Node* child : parent->getChildren())
        if (query::pictureOf(child) == picture) return child;
    return nullptr;
}

// A node's point in its parent's space, as it would be with another rotation.
Vec2 Turned(const Node* node, float rotation, Vec2 local)
{
    // The rightmost transform applies first: the anchor moves to the origin, then come scale,
    // rotation and the node's position. In another order the point would not turn about the
    // anchor.
    const Vec2 anchor = node->getAnchorPointInPoints();
    const Vec2& at = node->getPosition();
    return (AffineTransform::translation(at.x, at.y) * AffineTransform::rotationDegrees(rotation) *
            AffineTransform::scaling(node->getScaleX(), node->getScaleY()) *
            AffineTransform::translation(-anchor.x, -anchor.y))
        .apply(local);
}

struct Target {
    Rect hitBox;  // in the layer's space, now
    // The node's own height, kept beside the box because the height limits are tested on it and
    // not on the box.
    float y;
};

// Borrowed node pointers, good for one reading of the scene. When Read returns a view, all of them
// are set; targets may still be empty.
struct Scene_View {
    Node* layer = nullptr;
    Node* bow = nullptr;
    Node* nocked = nullptr;
    Node* aim = nullptr;
    Node* flying = nullptr;
    Node* tip = nullptr;
    std::vector<Target> targets;
};

std::optional<Scene_View> Read(Node* scene)
{
    Scene_View view;
    view.layer = query::firstByClass(scene, "Balloon_Popup");
    if (!view.layer) return std::nullopt;
    for (Node* node : query::byPicture(scene, "Black_Screen.png"))
        if (query::effectivelyVisible(node)) return std::nullopt;
    for (Node* child : view.layer->getChildren()) {
        const std::string picture = query::pictureOf(child);
        if (Starts_With(picture, "Balloon_bow_")) view.bow = child;
        // The nocked and the flying arrow share one picture. They are told apart by parent: this
        // one hangs on the layer, the nocked one on the bow.
        if (picture == "Balloon_Arrow.png") view.flying = child;
        if (Starts_With(picture, "Balloon_balloon_") && child->isVisible() && child->getOpacity() == 255)
            view.targets.push_back({balloon::Balloon_Hit_Box(child->getBoundingBox()), child->getPositionY()});
    }
    if (!view.bow || !view.flying) return std::nullopt;
    view.nocked = Child_With_Picture(view.bow, "Balloon_Arrow.png");
    view.aim = Child_With_Picture(view.bow, "Balloon_Dot.png");
    view.tip = Child_With_Picture(view.flying, "Balloon_Dot.png");
    if (!view.nocked || !view.aim || !view.tip) return std::nullopt;
    return view;
}

bool Ready_To_Shoot(const Scene_View& view, Node* scene)
{
    if (query::pictureOf(view.bow) != "Balloon_bow_1.png") return false;
    if (query::runsAction(view.bow) || query::runsAction(view.nocked) || !view.nocked->isVisible()) return false;
    if (view.flying->isVisible() || query::runsAction(view.flying)) return false;
    // A missing counter gives -1 and fails this test: arrows must be above 0, score at least 0,
    // and a target of -1 is never above such a score.
    const int arrows = Counter(scene, "Arrow:");
    const int score = Counter(scene, "Score:");
    const int target = Counter(scene, "Target:");
    return arrows > 0 && score >= 0 && score < target;
}

// How many balloons a shot at this rotation would burst.
int Hits(const Scene_View& view, float rotation)
{
    // The arrow leaves from its fully drawn place, so the pull is subtracted in the bow's own
    // space before the bow is turned.
    const Vec2 pulled = view.nocked->getPosition() - Vec2(balloon::kArrowPullPerStage * (balloon::kLastStage - 1), 0);
    const Vec2 start = Turned(view.bow, rotation, pulled);
    const Vec2 end = Turned(view.bow, rotation, view.aim->getPosition());
    const Size& tipSize = view.tip->getContentSize();
    std::vector<bool> burst(view.targets.size(), false);
    int count = 0;
    // The game looks for hits in the frames the arrow is under way, not in the one it lands.
    for (int n = 1; n < kFlightFrames; ++n) {
        Node* arrow = view.flying;
        // The arrow moves evenly along a straight line: at n = 30 of 60 it is halfway.
        const Vec2 centre = start + (end - start) * (static_cast<float>(n) / kFlightFrames);
        const Vec2 anchor = arrow->getAnchorPointInPoints();
        const Vec2 tip = (AffineTransform::translation(centre.x, centre.y) * AffineTransform::rotationDegrees(rotation) *
                          AffineTransform::scaling(arrow->getScaleX(), arrow->getScaleY()) *
                          AffineTransform::translation(-anchor.x, -anchor.y))
                             .apply(view.tip->getPosition());
        const Rect tipBox(tip.x - tipSize.width / 2, tip.y - tipSize.height / 2, tipSize.width, tipSize.height);
        // Balloons also rise while the bow is being drawn, so the frames up to the release are
        // added to the n frames of flight.
        const float rise = kRisePerFrame * static_cast<float>(kBalloonReleaseFrame + n);
        for (std::size_t i = 0; i < view.targets.size(); ++i) {
            const Target& t = view.targets[i];
            // A balloon counts once per shot, and only at frames where its predicted height is
            // within the limits.
            if (burst[i] || !balloon::Within_Height_Limits(t.y + rise, 0)) continue;
            Rect box = t.hitBox;
            box.origin.y += rise;
            if (box.intersectsRect(tipBox)) {
                burst[i] = true;
                ++count;
            }
        }
    }
    return count;
}

// The middle of the widest run of rotations that burst the most balloons; nothing when none bursts any.
std::optional<float> Best_Rotation(const Scene_View& view)
{
    int best = 0;
    float bestMiddle = 0, bestWidth = -1;
    float runStart = 0;
    int runHits = -1;
    const float first = balloon::kMinRotation + 1, last = balloon::kMaxRotation - 1;
    // One extra pass beyond the last rotation uses -1 hits, which differs from every real count
    // and so closes the final run.
    for (float r = first;; r += kAngleStep) {
        const bool ended = r > last;
        const int hits = ended ? -1 : Hits(view, r);
        if (hits != runHits) {
            const float width = r - runStart;
            // More hits win whatever the width; with equal hits the wider run wins, as it leaves
            // more room for a small aiming error. The starting -1 run never qualifies.
            if (runHits > best || (runHits == best && runHits > 0 && width > bestWidth)) {
                best = runHits;
                bestWidth = width;
                // The width includes the step to the first rotation outside the run, so one step
                // is taken off. Hits at 10, 10.25 and 10.5 end at 10.75: width 0.75, middle 10 +
                // 0.5 / 2 = 10.25.
                bestMiddle = runStart + (width - kAngleStep) / 2;
            }
            runStart = r;
            runHits = hits;
        }
        if (ended) break;
    }
    if (best <= 0) return std::nullopt;
    return bestMiddle;
}

} // namespace

std::optional<Balloon_Drag> Next_Balloon_Drag(Node* scene)
{
    if (!scene) return std::nullopt;
    const std::optional<Scene_View> view = Read(scene);
    if (!view || !Ready_To_Shoot(*view, scene)) return std::nullopt;
    const std::optional<float> rotation = Best_Rotation(*view);
    if (!rotation) return std::nullopt;

    // The bow turns to point at the finger: a finger on the line of the shot gives that rotation.
    const double radians = -*rotation * balloon::kPi / 180.0;
    // Node rotation runs opposite to the angle of cosine and sine, hence the minus above: a
    // rotation of 30 gives about (0.87, -0.5), right and down.
    const Vec2 direction(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians)));
    const Vec2 bow = view->bow->getPosition();
    const auto onLine = [&](float distance) { return view->layer->convertToWorldSpace(bow + direction * distance); };
    Balloon_Drag drag;
    drag.down = onLine(kGripDistance);
    // Distances are 210, 220 and so on along one line, so the pull grows while the rotation stays
    // the same.
    for (int k = 1; k < balloon::kLastStage; ++k) drag.moves.push_back(onLine(kGripDistance + kMoveLength * k));
    // Lifting at the last move's point keeps the bow from turning at release.
    drag.up = drag.moves.back();
    return drag;
}

} // namespace tf::autoplay
