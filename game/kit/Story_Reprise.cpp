/*
 * Builds an action that opens the story popup, holds it and closes it.
 */
#include "game/kit/Story_Reprise.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "game/furniture/Thought_popup.h"

using namespace tf;

FiniteTimeAction* Story_Reprise(Thought_popup* const& popup, float hold)
{
    // The pointer's address is kept and read at each step, so the variable must outlive the
    // action.
    Thought_popup* const* global = &popup;
    return Sequence::create({
        CallFunc::create([global] {
            if (*global) (*global)->Open_Popup_Effect();
        }),
        DelayTime::create(hold),
        CallFunc::create([global] {
            if (*global) (*global)->Close_Popup_Effect();
        }),
    });
}
