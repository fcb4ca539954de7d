// Runs a session without a window, on the virtual clock, as fast as it can.
//
// Guarantees: the surface is a plain view of the session's size; nothing is
// drawn unless PNG frames are asked for, and then only the frames the plan
// names, at the surface's size; the run stops when the session is done.
// Returns the exit status (1 when the screenshot folder cannot be made).
#pragma once

#include <iosfwd>

#include "tumblefern/session.h"

namespace tf {

int runHeadless(Session& session, std::ostream& errors);

} // namespace tf
