/*
 * Reports whether the video question is open and, once it has settled, where to tap: the watch
 * button if a video is ready, otherwise the close button.
 */
#include "tools/autoplay/video_confirm_aim.h"

#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/furniture/Video_Confirm_Popup.h"

namespace tf::autoplay {

Confirm_Answer Answer_Video_Confirm(Node* scene)
{
    auto* popup = dynamic_cast<Video_Confirm_Popup*>(query::firstByClass(scene, "Video_Confirm_Popup"));
    if (!popup || !popup->isOpen()) return {};
    if (!popup->isSettled()) return {true, std::nullopt};
    const Sprite* button = popup->watchReady() ? popup->watchButton() : popup->closeButton();
    return {true, query::worldBox(button).center()};
}

} // namespace tf::autoplay
