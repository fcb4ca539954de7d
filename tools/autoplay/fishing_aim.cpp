#include "tools/autoplay/fishing_aim.h"

#include <cstdlib>
#include <string>

#include "engine/nodes/node.h"
#include "engine/query/scene_query.h"

namespace tf::autoplay {

namespace {

// The band a cast reaches in the world layer, kept a little inside its edges.
constexpr float kBandLow = 60;
constexpr float kBandHigh = 370;
constexpr float kScreenMargin = 40;
constexpr float kDesignWidth = 1136;
// Wider nodes of the HUD panel are its boards and dim layers, not buttons.
constexpr float kLargestButton = 400;

bool Starts_With(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// What is worth most comes first.
int Worth(const std::string& picture)
{
    if (picture == "FCV_CoinBox.png") return 3;
    if (Starts_With(picture, "FCV_Fish_")) return 2;
    if (picture == "FCV_Clock.png") return 1;
    return 0;
}

// The time-up popup's close button (the HUD panel has one of its own), when it can be pressed.
std::optional<Vec2> Close_Button(Node* scene)
{
    for (Node* close : query::byPicture(scene, "BT_CLOSE.png")) {
        Node* popup = close->getParent();
        if (!popup || query::pictureOf(popup) != "FCV_Coin_Popup.png") continue;
        if (close->getOpacity() != 255 || popup->getScaleX() < 0.6f || query::runsAction(popup)) return std::nullopt;
        return query::worldPoint(close, {0.5f, 0.5f});
    }
    return std::nullopt;
}

// The number on a score panel, or -1.
int Panel_Number(Node* scene, const char* panel)
{
    Node* board = query::firstByPicture(scene, panel);
    if (!board) return -1;
    for (Node* child : board->getChildren()) {
        const std::string text = query::textOf(child);
        if (!text.empty()) return std::atoi(text.c_str());
    }
    return -1;
}

// Whether a tap there would land on one of the HUD panel's buttons instead of the water.
bool Under_Hud(Node* scene, Vec2 point)
{
    for (Node* panel : query::byClass(scene, "Setting_Panel"))
        for (Node* node : query::allNodes(panel)) {
            if (!query::effectivelyVisible(node) || node->getOpacity() == 0) continue;
            const Rect box = query::worldBox(node);
            if (box.size.width < kLargestButton && box.containsPoint(point)) return true;
        }
    return false;
}

bool Rod_Idle(Node* scene)
{
    Node* rope = query::firstByPicture(scene, "FCV_Fishing_Rope.png");
    if (!rope || !rope->getParent() || query::runsAction(rope->getParent())) return false;
    if (rope->getScaleY() > 1.001f) return false;
    for (Node* hook : rope->getChildren())
        for (Node* display : hook->getChildren())
            if (display->isVisible()) return false;
    return true;
}

} // namespace

std::optional<Vec2> Next_Fishing_Tap(Node* scene)
{
    if (!scene || !query::firstByClass(scene, "FIshCathching_View")) return std::nullopt;
    for (Node* dim : query::byPicture(scene, "Black_Screen.png")) {
        if (!query::effectivelyVisible(dim) || dim->getOpacity() == 0) continue;
        // A dim layer is up: the time-up popup's close button, when it is the one, else wait.
        if (query::runsAction(dim)) return std::nullopt;
        return Close_Button(scene);
    }
    // With the target reached the bot lets the time run out.
    if (!Rod_Idle(scene) || Panel_Number(scene, "FCV_Coin_Panel.png") >= Panel_Number(scene, "FCV_Target_Panel.png"))
        return std::nullopt;
    Node* sea = query::firstByPicture(scene, "FCV_BG1.png");
    if (!sea || !sea->getParent()) return std::nullopt;
    Node* world = sea->getParent();
    std::optional<Vec2> best;
    int bestWorth = 0;
    for (Node* swimmer : world->getChildren()) {
        const int worth = Worth(query::pictureOf(swimmer));
        if (worth <= bestWorth || !swimmer->isVisible() || swimmer->getOpacity() != 255) continue;
        const Rect box = swimmer->getBoundingBox();
        const Vec2 centre(box.getMidX(), box.getMidY());
        if (centre.y < kBandLow || centre.y > kBandHigh) continue;
        const Vec2 onScreen = world->convertToWorldSpace(centre);
        if (onScreen.x < kScreenMargin || onScreen.x > kDesignWidth - kScreenMargin) continue;
        if (Under_Hud(scene, onScreen)) continue;
        best = onScreen;
        bestWorth = worth;
    }
    return best;
}

} // namespace tf::autoplay
