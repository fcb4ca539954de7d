// Runs a session in a window a child can play with the mouse.
//
// Guarantees: the window opens at the session's surface (or fills the
// screen) with the application's surface attributes before the launch, and
// the launch's GL view is that window, named by the launch; the first
// scene's pictures decode while the window opens (and the Java VM starts),
// and are on the GPU before the first frame, which only draws; frames are
// paced to the wall clock at 1/60 s; every frame is drawn and shown; mouse,
// keys, minimising, restoring and resizing reach the game through the
// session (and so into a recording), except while a replay feeds the
// input; closing the window ends the main loop. PNG frames, when asked for,
// are read from the window. The sound device opens once the first frame is
// shown and then plays the music the launch started. Returns the exit status (1: no window).
#pragma once

#include <iosfwd>

#include "tumblefern/session.h"

namespace tf {

int runDesktop(Session& session, std::ostream& errors);

} // namespace tf
