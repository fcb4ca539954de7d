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
#include <string>

#include "tumblefern/session.h"

namespace tf::web {

// Starts the run: false when it cannot (the page then says why, as failed() does).
bool startRun(std::unique_ptr<Session> session);
// The run cannot be: the reason on the console and on the page (tfPage.failed).
void failed(const std::string& why);
// The page's back button.
void pressBack();
// The bot from now on (level 0: every level).
void startAutoplay(int level);
// For the page's tests, through the engine's inspector: the class of the scene the player sees
// ("" when no run is on), and where the first visible node showing a picture stands, as
// {"x":..,"y":..} in the page's CSS pixels ("null" when none shows it).
std::string visibleSceneClass();
std::string locatePicture(const std::string& picture);
// What each animation frame that ran the game cost, by the scene then showing, as JSON:
// {"<scene>": {"draws": N, "mean_ms": .., "max_ms": ..}, ...} (the page's performance figures).
std::string frameTimes();

} // namespace tf::web
