/*
 * Feeds the bot's touches to the game as ordinary session input. The bot lives as long as the
 * driver and keeps its progress between frames, while the sink that carries its touches is built
 * anew for each beforeFrame() call. Once the bot has finished, further calls do nothing.
 */
#include "tumblefern/autoplay_driver.h"

#include "engine/director/director.h"
#include "game/app/LevelRouting.h"
#include "tools/autoplay/autoplay_bot.h"
#include "tumblefern/session.h"

namespace tf {

namespace {

// The bot's finger as a player's: through the session, in view pixels.
class SessionInput : public autoplay::Input_Sink {
public:
    explicit SessionInput(Session& session) : session_(session) {}
    void Touch_Down(Vec2 design) override { send(InputEvent::Kind::TouchBegan, design); }
    void Touch_Move(Vec2 design) override { send(InputEvent::Kind::TouchMoved, design); }
    void Touch_Up(Vec2 design) override { send(InputEvent::Kind::TouchEnded, design); }

private:
    void send(InputEvent::Kind kind, Vec2 design)
    {
        InputEvent event;
        event.kind = kind;
        event.touchId = 0;
        // The bot aims in design units but the session takes view pixels; without this, touches
        // miss whenever the two sizes differ.
        event.point = Director::getInstance()->convertToUI(design);
        session_.send(event);
    }
    Session& session_;
};

autoplay::Autoplay_Bot::Options botOptions(const ProgramOptions& options)
{
    autoplay::Autoplay_Bot::Options o;
    // Emptied first, so --level 7 gives exactly {7} whatever the options start with.
    o.levels.clear();
    if (options.level) o.levels.push_back(*options.level);
    else o.levels = Levels_In_Game();
    return o;
}

} // namespace

AutoplayDriver::AutoplayDriver(const ProgramOptions& options)
    : bot_(std::make_unique<autoplay::Autoplay_Bot>(botOptions(options)))
{
}

AutoplayDriver::~AutoplayDriver() = default;

void AutoplayDriver::beforeFrame(Session& session)
{
    if (bot_->finished()) return;
    SessionInput input(session);
    bot_->Act(input);
}

bool AutoplayDriver::finished() const { return bot_->finished(); }

std::string AutoplayDriver::failure() const { return bot_->failure(); }

} // namespace tf
