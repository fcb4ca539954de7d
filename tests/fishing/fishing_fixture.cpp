/*
 * Plays the fishing level through the headless host and reads it back from the scene tree. Taps
 * and time go through the host, while the scene, swimmers and buttons are found by class or
 * picture name at each call, so no pointer is kept between calls. Start_Game has to pass before
 * the countdown is scheduled.
 */
#include "tests/fishing/fishing_fixture.h"

#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/levels/fishing/FIshCathching_View.h"

using namespace tf;

namespace {

bool Any_Dim_Running()
{
    for (Node* dim : query::byPicture(query::visibleScene(), "Black_Screen.png"))
        if (query::runsAction(dim)) return true;
    return false;
}

} // namespace

void FishingLevel::Start_Game()
{
    host->runSeconds(2.5);
    host->tap({900, 100});
    ASSERT_TRUE(Wait_Until([] { return !Introduction; }, 5));
    ASSERT_TRUE(scene()->isScheduled("Time_Counter"));
}

FIshCathching_View* FishingLevel::scene() const
{
    return static_cast<FIshCathching_View*>(query::firstByClass(query::visibleScene(), "FIshCathching_View"));
}

std::vector<Sprite*> FishingLevel::Swimmers(const std::string& prefix) const
{
    // The background picture and the swimmers share a parent, so that parent's children are the
    // ones to search.
    Node* world = query::firstByPicture(scene(), "FCV_BG1.png")->getParent();
    std::vector<Sprite*> found;
    // rfind with position 0 can match at the very start only, so "FCV_Fish_" is tested as a
    // prefix.
    for (Node* child : world->getChildren())
        if (query::pictureOf(child).rfind(prefix, 0) == 0) found.push_back(static_cast<Sprite*>(child));
    return found;
}

void FishingLevel::Park_Swimmers()
{
    for (const char* kind : {"FCV_Fish_", "FCV_Clock.png", "FCV_CoinBox.png"})
        for (Sprite* s : Swimmers(kind)) {
            // Actions stop first, as a move still running would set the position again on the next
            // frame.
            s->stopAllActions();
            s->setPosition(-1000, 200);
        }
}

void FishingLevel::Tap(Vec2 point)
{
    host->tap(point);
    host->runFrames(1);
}

bool FishingLevel::Wait_Rod_Idle()
{
    return Wait_Until([this] { return !scene()->rodBusy(); }, 10);
}

bool FishingLevel::Wait_Time_Up()
{
    // The flag is tested first, so closeButton() is not dereferenced before the popup is flagged
    // open. A popup without actions may also be one that has not begun to grow, hence the scale
    // check.
    return Wait_Until([this] { return FISH_POPUP_OPEN == 1 && !query::runsAction(closeButton()->getParent()) &&
                                      closeButton()->getParent()->getScaleX() >= 0.6f; },
                      200) &&
           Wait_Until([this] { return !Any_Dim_Running(); }, 2);
}

Sprite* FishingLevel::closeButton() const
{
    for (Node* close : query::byPicture(scene(), "BT_CLOSE.png"))
        if (query::pictureOf(close->getParent()) == "FCV_Coin_Popup.png") return static_cast<Sprite*>(close);
    return nullptr;
}

Sprite* FishingLevel::videoButton() const
{
    return static_cast<Sprite*>(query::firstByPicture(scene(), "FCV_Video_button.png"));
}

std::string FishingLevel::Time_Label() const
{
    return std::to_string(scene()->timeLeft());
}
