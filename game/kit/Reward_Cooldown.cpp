/*
 * Rewards an action with a voice and particles, using a running delay on its own node as the
 * cool-down clock.
 */
#include "game/kit/Reward_Cooldown.h"

#include "engine/actions/interval_actions.h"
#include "engine/nodes/node.h"
#include "game/app/Effects.h"

void Reward_Cooldown::Set_Up(tf::Node* owner, float seconds)
{
    seconds_ = seconds;
    node_ = tf::Node::create();
    owner->addChild(node_, 0);
}

bool Reward_Cooldown::Voice()
{
    // Without Set_Up there is no node, and the voice plays on each call.
    if (node_ && node_->getNumberOfRunningActions() > 0) return false;
    Appriciation();
    if (node_ && seconds_ > 0) node_->runAction(tf::DelayTime::create(seconds_));
    return true;
}

void Reward_Cooldown::Reward(tf::Node* parent, tf::Vec2 point)
{
    Voice();
    Particle(parent, point, 0.1f, false, 2);
}
