// The squash-and-stretch wobble of the morning's props (the alarm clock, the
// toothpaste, the glass), all drawn at Item_Scale: six scale steps of 0.1 s.
#pragma once

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"

inline tf::Sequence* Morning_Wobble()
{
    return tf::Sequence::create({tf::ScaleTo::create(0.1f, 0.48f, 0.6f), tf::ScaleTo::create(0.1f, 0.6f, 0.48f),
                                 tf::ScaleTo::create(0.1f, 0.6f, 0.6f), tf::ScaleTo::create(0.1f, 0.66f, 0.54f),
                                 tf::ScaleTo::create(0.1f, 0.54f, 0.6f), tf::ScaleTo::create(0.1f, 0.6f, 0.6f)});
}
