/*
 * Shows one wish at a time from a shuffled list and tells whether a named thing is the one wished
 * for. Open advances the position in the list and dresses the wish picture, while wanted and wants
 * read that position and Close leaves it unchanged. Set_Up must come first, as the other calls use
 * its sprites.
 */
#include "game/kit/Wish_Bubble.h"

#include <numeric>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/media/sprite.h"

using namespace tf;

std::vector<int> Random_Order(int count)
{
    std::vector<int> left(static_cast<std::size_t>(count > 0 ? count : 0));
    std::iota(left.begin(), left.end(), 1);
    std::vector<int> order;
    while (!left.empty()) {
        const std::size_t pick = random32() % left.size();
        // Swapping with the last entry lets the pick be removed without shifting the rest: from
        // {1, 2, 3}, picking index 0 gives {3, 2, 1} and takes the 1.
        std::swap(left[pick], left.back());
        order.push_back(left.back());
        left.pop_back();
    }
    return order;
}

void Wish_Bubble::Set_Up(Sprite* bubble, Sprite* wish, std::vector<int> order, Wish_Look look)
{
    bubble_ = bubble;
    wish_ = wish;
    order_ = std::move(order);
    look_ = std::move(look);
    bubble_->setName("CLOSE");
    bubble_->setScale(0);
}

bool Wish_Bubble::isOpen() const
{
    return bubble_->getName() == "OPEN";
}

int Wish_Bubble::wanted() const
{
    // Entry 0 is never asked, because Open counts up first. With the order {4, 2, 5} the openings
    // ask 2, then 5, then nothing.
    if (asked_ <= 0 || asked_ >= static_cast<int>(order_.size())) return 0;
    return order_[static_cast<std::size_t>(asked_)];
}

bool Wish_Bubble::wants(const std::string& name) const
{
    // The picture keeps its last name after the order ends, so the name alone is not enough.
    return wanted() != 0 && wish_->getName() == name;
}

void Wish_Bubble::Open(std::function<void()> shown)
{
    ++asked_;
    bubble_->setName("OPEN");
    if (const int thing = wanted()) {
        const std::string picture = formatString(look_.pattern, thing);
        wish_->setTexture(picture);
        wish_->setName(picture);
        wish_->setScale(look_.thingScale ? look_.thingScale(thing) : 1);
    }
    SimpleAudioEngine::getInstance()->playEffect("PanelIn.mp3");
    bubble_->runAction(Sequence::create({EaseBackOut::create(ScaleTo::create(0.5f, look_.openScale)),
                                         CallFunc::create(shown ? std::move(shown) : [] {})}));
}

void Wish_Bubble::Close()
{
    bubble_->setName("CLOSE");
    SimpleAudioEngine::getInstance()->playEffect("PanelOut.mp3");
    bubble_->runAction(EaseBackIn::create(ScaleTo::create(0.5f, 0)));
}
