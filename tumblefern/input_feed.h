// Hands input and life events to the game, and records them on the way.
//
// Guarantees: every event is stamped with the director's frame count when
// it arrives and written to the recording (when one is open) before it is
// applied, so a recording holds exactly what the game received. Touches and
// the back key reach the game in the next frame; background and foreground
// call the application's callbacks and the director's hooks at once.
#pragma once

#include "engine/app/application.h"
#include "tumblefern/recording.h"

namespace tf {

class InputFeed {
public:
    InputFeed(Application& application, RecordingWriter* recorder) : application_(application), recorder_(recorder) {}

    void send(InputEvent event);

private:
    void apply(const InputEvent& event);

    Application& application_;
    RecordingWriter* recorder_;
};

} // namespace tf
