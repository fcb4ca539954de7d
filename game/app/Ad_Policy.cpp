/*
 * Decides whether an advertisement may be asked for at a given place, from one process-wide
 * setting. Under the default setting every place passes at once. Under the family-safe one the
 * quiet start is tested first, then the place, and for a banner also the class of the visible
 * scene.
 */
#include "game/app/Ad_Policy.h"

#include "engine/director/director.h"
#include "engine/nodes/scene.h"

namespace {

Ad_Setting setting = Ad_Setting::Default;

// The scenes where the child drags a tool, a thing or a finger across the screen: a banner above
// them turns a drag that starts on it into an ad click.
const char* const kDragScenes[] = {
    "Wakeup_View",  "Day_Activity",    "Washbasin_View", "Bath_View",      "Shopping_View", "Garage_View",
    "Bonet_View",   "BagPacking_View", "CarPuncher_View", "Tent_Making",   "TeaMaking_View", "Tea_Serve_View",
    "Balloon_Popup",
};

double Game_Seconds()
{
    // Time is counted in frames, 60 to the second, so it stands still while no frames run. Without
    // a director it is 0, which falls inside the quiet start.
    tf::Director* director = tf::Director::peekInstance();
    return director ? static_cast<double>(director->getFrameCount()) / 60.0 : 0;
}

bool Visible_Scene_Has_Drags()
{
    tf::Director* director = tf::Director::peekInstance();
    const tf::Scene* scene = director ? director->getVisibleScene() : nullptr;
    return scene && Scene_Has_Drags(scene->contentClassName());
}

} // namespace

void Set_Ad_Setting(Ad_Setting chosen) { setting = chosen; }
Ad_Setting Current_Ad_Setting() { return setting; }
bool Family_Safe() { return setting == Ad_Setting::Family_Safe; }

void Adopt_Host_Ad_Policy(const std::string& answer)
{
    // The answer can only switch family-safe on; no answer returns the setting to default.
    if (answer == "family-safe") setting = Ad_Setting::Family_Safe;
}

bool Scene_Has_Drags(const std::string& sceneClass)
{
    for (const char* name : kDragScenes)
        if (sceneClass == name) return true;
    return false;
}

bool Ad_Allowed(Ad_Place place)
{
    if (!Family_Safe()) return true;
    // Frame 3599 is still refused; frame 3600 gives exactly 60 and passes on to the place.
    if (Game_Seconds() < Quiet_Start_Seconds) return false;
    switch (place) {
    case Ad_Place::Replay:
    case Ad_Place::Result_To_Levels:
    case Ad_Place::Rewarded_Video:
        return true;
    case Ad_Place::Scene_Banner:
        return !Visible_Scene_Has_Drags();
    case Ad_Place::Title_Entrance:
    case Ad_Place::Level_Start:
    case Ad_Place::Exit_To_Levels:
    case Ad_Place::Popup_Rectangle:
        return false;
    }
    return false;
}

bool Video_Needs_Confirmation() { return Family_Safe(); }
