#include "tools/autoplay/scene_aims.h"

#include "tools/autoplay/balloon_aim.h"
#include "tools/autoplay/dressup_aim.h"
#include "tools/autoplay/fishing_aim.h"
#include "tools/autoplay/garage_aim.h"
#include "tools/autoplay/tea_aim.h"
#include "tools/autoplay/video_confirm_aim.h"

namespace tf::autoplay {
namespace {

// The next shot as one gesture: down, every drawing move, then the release.
std::optional<Gesture> Balloon_Shot(Node* scene)
{
    const std::optional<Balloon_Drag> drag = Next_Balloon_Drag(scene);
    if (!drag) return std::nullopt;
    Gesture shot;
    shot.Add({Touch_Step::Kind::Down, drag->down});
    for (Vec2 p : drag->moves) shot.Add({Touch_Step::Kind::Move, p});
    shot.Add({Touch_Step::Kind::Up, drag->up});
    return shot;
}

// A scene whose aim is one tap at the point its reader finds.
template <std::optional<Vec2> (*Next_Tap)(Node*)>
std::optional<Gesture> Tap_At(Node* scene)
{
    const std::optional<Vec2> tap = Next_Tap(scene);
    if (!tap) return std::nullopt;
    return Gesture::Tap(*tap);
}

// A scene that offers rewarded videos: the question before a video is answered first.
template <Scene_Aim Scene_Own>
std::optional<Gesture> Video_Question_First(Node* scene)
{
    const Confirm_Answer answer = Answer_Video_Confirm(scene);
    if (!answer.open) return Scene_Own(scene);
    if (!answer.tap) return std::nullopt;
    return Gesture::Tap(*answer.tap);
}

struct Aim_Row {
    const char* sceneClass;
    Scene_Aim aim;
};

const Aim_Row kAims[] = {
    {"Balloon_Popup", &Balloon_Shot},
    {"Dressup_View", &Video_Question_First<&Tap_At<&Next_Dressup_Tap>>},
    {"FIshCathching_View", &Video_Question_First<&Tap_At<&Next_Fishing_Tap>>},
    {"Garage_View", &Next_Garage_Gesture},
    {"TeaMaking_View", &Next_Tea_Gesture},
};

} // namespace

Scene_Aim Aim_Of(const std::string& sceneClass)
{
    for (const Aim_Row& row : kAims)
        if (sceneClass == row.sceneClass) return row.aim;
    return nullptr;
}

} // namespace tf::autoplay
