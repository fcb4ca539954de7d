/*
 * Turns seeded dice into touches and back-key presses, one step for each act(), and lets such a
 * child interrupt the autoplay bot. Interrupted_Bot draws the start and length of its bursts from
 * the child's own dice, so the moments and the moves come from one sequence. The bot does not act
 * during a burst, which ends with the finger lifted and a new bot in place.
 */
#include "tests/support/wild_child.h"

#include <utility>

#include "engine/nodes/scene.h"
#include "engine/query/scene_query.h"

namespace tf::autoplay {

std::vector<Vec2> Corner_Buttons()
{
    std::vector<Vec2> points;
    for (const char* picture : {"BT_SETTING.png", "BT_Level.png"}) {
        for (Node* node : query::byPicture(query::visibleScene(), picture)) {
            const Rect box = query::worldBox(node);
            if (box.size.width > 0) points.push_back({box.getMidX(), box.getMidY()});
        }
    }
    return points;
}

void Wild_Child::act()
{
    // One roll decides the frame. With the finger up, 0-5 touches down and 6-47 taps a corner;
    // with it down, 0-35 moves and 36-43 lifts. 97-99 sends the back key either way, and the rest
    // do nothing.
    const uint32_t roll = dice_.next() % 100;
    if (!down_ && roll < 6) {
        finger_ = {dice_.within(-40, 1176), dice_.within(-40, 680)};
        host_.touchDown(finger_, kFinger);
        down_ = true;
    } else if (down_ && roll < 36) {
        finger_ += Vec2(dice_.within(-30, 30), dice_.within(-30, 30));
        host_.touchMove(finger_, kFinger);
    } else if (down_ && roll < 44) {
        lift();
    } else if (!down_ && roll < 48) {
        const std::vector<Vec2> corners = Corner_Buttons();
        if (!corners.empty()) {
            const Vec2 corner = corners[dice_.next() % corners.size()];
            host_.touchDown(corner, kFinger);
            host_.touchUp(corner, kFinger);
        }
    } else if (roll >= 97) {
        host_.releaseKey(KeyCode::Back);
    }
}

void Wild_Child::lift()
{
    if (down_) host_.touchUp(finger_, kFinger);
    down_ = false;
}

Interrupted_Bot::Interrupted_Bot(HeadlessHost& host, std::vector<int> levels, uint64_t seed, Bursts bursts)
    : host_(host), input_(host), levels_(std::move(levels)), plan_(bursts), child_(host, seed),
      bot_(std::make_unique<Autoplay_Bot>(Autoplay_Bot::Options{levels_}))
{
}

void Interrupted_Bot::act()
{
    if (burstLeft_ == 0 && (plan_.most < 0 || bursts_ < plan_.most) &&
        child_.dice().next() % 1000 < plan_.chancePerMille) {
        host_.touchUp({0, 0});
        // Seconds to frames at 60 a second: the default 0.3 to 4 gives 18 to 240, and this frame
        // is already the first of them.
        burstLeft_ = static_cast<long>(child_.dice().within(plan_.shortest, plan_.longest) * 60);
        ++bursts_;
    }
    if (burstLeft_ > 0) {
        child_.act();
        if (--burstLeft_ == 0) {
            child_.lift();
            bot_ = std::make_unique<Autoplay_Bot>(Autoplay_Bot::Options{levels_});
        }
    } else {
        bot_->Act(input_);
    }
}

} // namespace tf::autoplay
