/*
 * Picks one tap per call from the current state of the dress-up view and keeps no state of its
 * own. Next_Dressup_Tap first rules out the moments to wait, then prefers Done, then an item for
 * the open category through Item_Tap, then the picture of the first category not done. An empty
 * result means the caller asks again later.
 */
#include "tools/autoplay/dressup_aim.h"

#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/levels/dressup/Dressup_View.h"

namespace tf::autoplay {

namespace {

// The locked item the bot watches a video for, once per scene: the second top.
constexpr int kVideoCategory = 1;
constexpr int kVideoItem = 2;

bool Ready(const Node* node) { return query::effectivelyVisible(node) && !query::runsAction(node); }

std::optional<Vec2> Centre_If_Ready(const Node* node)
{
    if (!Ready(node)) return std::nullopt;
    return query::worldBox(node).center();
}

std::optional<Vec2> Item_Tap(const Dressup_View& view)
{
    if (view.currentCategory() == kVideoCategory && !view.videoAsked() && !view.itemUnlocked(kVideoItem))
        return Centre_If_Ready(view.thumbnail(kVideoItem));
    // Page 1 starts at item 1 and any other page at kPageItems + 1. The first unlocked item
    // decides: if its thumbnail is not ready, the result is a wait, not the next item.
    const int first = view.page() == 1 ? 1 : Dressup_View::kPageItems + 1;
    for (int n = first; n < first + Dressup_View::kPageItems; ++n)
        if (view.itemUnlocked(n)) return Centre_If_Ready(view.thumbnail(n));
    const Sprite* turn = view.page() == 1 ? view.downButton() : view.upButton();
    return Centre_If_Ready(turn);
}

} // namespace

std::optional<Vec2> Next_Dressup_Tap(Node* scene)
{
    auto* view = dynamic_cast<Dressup_View*>(query::firstByClass(scene, "Dressup_View"));
    if (!view || PopupOpen || Introduction || query::runsAction(view)) return std::nullopt;
    const Sprite* done = view->doneButton();
    if (done->getTag() != -1) return std::nullopt;
    // While Done is still fading in, this falls through to the checks below.
    if (done->isVisible() && done->getOpacity() == 255) return query::worldBox(done).center();

    const Node* mainPanel = view->categoryPicture(1)->getParent();
    if (query::runsAction(mainPanel) || query::runsAction(view->sidePanel())) return std::nullopt;
    if (view->sidePanel()->isVisible() && !view->categoryDone(view->currentCategory())) return Item_Tap(*view);
    for (int c = 1; c <= Dressup_View::kCategories; ++c)
        if (!view->categoryDone(c)) return Centre_If_Ready(view->categoryPicture(c));
    return std::nullopt;
}

} // namespace tf::autoplay
