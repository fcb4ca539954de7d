// One run of the game in the page: the session of the command line the page
// made from its address, on the canvas, paced by the browser's animation
// frames.
//
// Guarantees:
// - Frames are the fixed 1/60 s steps of every host, paced to the wall clock
//   (a faster display runs no faster; a stall drops the debt, as on the
//   desktop); each animation frame draws once, after the frames it owed.
// - The settings are kept in the page's persistent storage: every write of
//   the settings file is handed to the browser's database before the next
//   animation frame, and again when the run ends.
// - The run ends as the desktop's does; then the summary line is printed,
//   the recording is complete, and the page is told (tfPage.finished).
#pragma once

#include <memory>
#include <ostream>

#include "tumblefern/session.h"

namespace tf::web {

// Starts the run: false (and a message on `errors`) when it cannot.
bool startRun(std::unique_ptr<Session> session, std::ostream& errors);
// The page's back button.
void pressBack();
// The bot from now on (level 0: every level).
void startAutoplay(int level);

} // namespace tf::web
