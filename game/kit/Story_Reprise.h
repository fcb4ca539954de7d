// A later story text of a level, told through the scene's own thought
// popup: it opens with the next text, holds for a while (3 s in every
// scene that does this) and closes again, as steps of a sequence that the
// scene runs. The popup is read through its global when each step runs,
// and a scene without one simply waits.
#pragma once

namespace tf {
class FiniteTimeAction;
}
class Thought_popup;

tf::FiniteTimeAction* Story_Reprise(Thought_popup* const& popup, float hold = 3);
