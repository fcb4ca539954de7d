/*
 * Turns tool and marker together by a fixed step per accepted move.
 */
#include "game/kit/Ring_Turn.h"

#include "engine/nodes/node.h"
#include "game/kit/Rub_Sound.h"

bool Ring_Turn::Turn(tf::Vec2 point)
{
    if (!area || !tool || !marker) return false;
    if (!area->getBoundingBox().containsPoint(point) || tool->getNumberOfRunningActions() > 0) return false;
    tool->setRotation(tool->getRotation() + kStep);
    marker->setRotation(marker->getRotation() + kStep);
    // The returned id is kept, so a throttled move leaves the last started sound's id in place.
    soundId = Rub_Sound(throttle, sound, soundEvery, soundId);
    return true;
}

float Ring_Turn::angle() const
{
    return marker ? marker->getRotation() : 0;
}
