/*
 * Starts a sound only when the throttle node is idle, so any other action on that node also holds
 * the sound back.
 */
#include "game/kit/Rub_Sound.h"

#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/nodes/node.h"

unsigned Rub_Sound(tf::Node* throttle, const char* file, float every, unsigned previous)
{
    if (!throttle || throttle->getNumberOfRunningActions() > 0) return previous;
    const unsigned id = tf::SimpleAudioEngine::getInstance()->playEffect(file);
    throttle->runAction(tf::DelayTime::create(every));
    return id;
}
