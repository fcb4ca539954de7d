/*
 * Plays the dress-up level as a player would, by pressing points on the screen and running frames,
 * and reads the outcome from the live scene. The scene is found again in the node tree on each
 * use, so a test that restarts the level holds no old pointer. Start has to come before the first
 * tap, and a tap through Tap returns after Settle has waited for the movement to end.
 */
#include "tests/dressup/dressup_fixture.h"

#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/bridge/Quorvex.h"
#include "game/levels/dressup/Dressup_View.h"

using namespace tf;

void DressupLevel::SetUp()
{
    Quorvex::installFrameHook();
    Run_First_Scene();
}

Dressup_View* DressupLevel::scene() const
{
    return dynamic_cast<Dressup_View*>(query::firstByClass(Root(), "Dressup_View"));
}

void DressupLevel::Start()
{
    Close_Story(DV_THINK);
    ASSERT_TRUE(Wait_Until(
        [this] {
            const Node* picture = scene()->categoryPicture(5);
            return picture->isVisible() && !query::runsAction(picture) && !query::runsAction(scene());
        },
        5));
}

void DressupLevel::Settle()
{
    // The result is dropped, so a wait that reaches its limit of 3 does not fail the test here.
    Wait_Until(
        [this] {
            Dressup_View* view = scene();
            if (query::runsAction(view->sidePanel()) || query::runsAction(view->categoryPicture(1)->getParent()))
                return false;
            for (int n = 1; n <= Dressup_View::kItems; ++n)
                if (view->thumbnail(n)->isVisible() && query::runsAction(view->thumbnail(n))) return false;
            return true;
        },
        3);
}

void DressupLevel::Tap(const Node* node)
{
    const Vec2 centre = query::worldBox(node).center();
    Press(centre);
    Lift(centre);
    Settle();
}

void DressupLevel::Open_Category(int category) { Tap(scene()->categoryPicture(category)); }

void DressupLevel::Tap_Item(int item) { Tap(scene()->thumbnail(item)); }

float DressupLevel::Slot_Alpha(const std::string& slot) const
{
    const SkeletonSlot* s = scene()->boy()->findSlot(slot);
    // A missing slot gives -1, which matches neither 0 nor 1, so a misspelt name fails both kinds
    // of check.
    return s ? s->color.a : -1;
}

bool DressupLevel::Shown_Locked(int item) const
{
    const Sprite* thumb = scene()->thumbnail(item);
    const Node* badge = thumb->getChildren().front();
    return badge->isVisible() && thumb->getColor().r < 255;
}
