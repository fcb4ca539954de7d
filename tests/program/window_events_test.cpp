// The window's SDL events as the game sees them: the mouse is one touch,
// Esc and Backspace are the back key, minimising and restoring are one move
// each to the background and back, a press is never left half-way.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/desktop/window_events.h"

namespace {

// Turns each callback into a short entry in one line of text, so that a case can check which calls
// came, how often and in what order with a single string comparison.
class Log : public tf::WindowEventSink {
public:
    void touch(tf::Director::TouchPhase phase, int id, tf::Vec2 p) override
    {
        // Indexed by the phase's numeric value, so the order of these words must follow that of
        // the enumerators in TouchPhase.
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        add(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(id) + " " +
            std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    }
    void backReleased() override { add("back"); }
    void enteredBackground() override { add("background"); }
    void enteringForeground() override { add("foreground"); }
    void resized(tf::Size s) override { add("resized " + std::to_string(static_cast<int>(s.width))); }
    void fullscreenToggled() override { add("full screen"); }
    void closeRequested() override { add("close"); }
    std::string text;

private:
    // The separator goes only between entries: two calls give "back; back", and no call leaves the
    // empty string that the silent cases expect.
    void add(const std::string& s) { text += (text.empty() ? "" : "; ") + s; }
};

SDL_Event button(Uint32 type, Uint8 which, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}
// SDL marks the key-down events of a held key with a nonzero repeat. The F11 case puts one between
// a real press and its release and expects no second toggle from it.
SDL_Event repeated(SDL_Keycode sym)
{
    SDL_Event e = key(SDL_KEYDOWN, sym);
    e.key.repeat = 1;
    return e;
}
// `a` lands in data1, which for SDL_WINDOWEVENT_SIZE_CHANGED is the new width; the other window
// events used here leave it at 0.
SDL_Event window(Uint8 what, int a = 0)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    return e;
}
SDL_Event quit()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

TEST(WindowEvents, EachSequenceReachesTheGameAsExpected)
{
    // When the focus is lost, the press is cancelled at the last position seen, (6, 7), and the
    // later release at (8, 8) adds nothing. When the window is minimised mid-press, the cancel has
    // to come before the background. Restored followed by shown gives one foreground, shown alone
    // gives none.
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        const char* expected;
    } cases[] = {
        {"press, drag, release",
         {motion(1, 1), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), motion(15, 25),
          button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40), motion(50, 50)},
         "began 0 10,20; moved 0 15,25; ended 0 30,40"},
        {"other buttons",
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), motion(2, 2), button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 3, 3)},
         ""},
        {"focus lost mid-press",
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5), motion(6, 7), window(SDL_WINDOWEVENT_FOCUS_LOST),
          button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 8, 8)},
         "began 0 5,5; moved 0 6,7; cancelled 0 6,7"},
        {"back keys on release only",
         {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_BACKSPACE),
          key(SDL_KEYUP, SDLK_SPACE)},
         "back; back"},
        {"minimise, hide, restore, show",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_RESTORED),
          window(SDL_WINDOWEVENT_SHOWN)},
         "background; foreground"},
        {"shown at start is no foreground", {window(SDL_WINDOWEVENT_SHOWN)}, ""},
        {"minimised mid-press",
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5), window(SDL_WINDOWEVENT_MINIMIZED)},
         "began 0 5,5; cancelled 0 5,5; background"},
        {"F11 on press, once however long it is held",
         {key(SDL_KEYDOWN, SDLK_F11), repeated(SDLK_F11), key(SDL_KEYUP, SDLK_F11), key(SDL_KEYDOWN, SDLK_F11)},
         "full screen; full screen"},
        {"resize and close", {window(SDL_WINDOWEVENT_SIZE_CHANGED, 1920), window(SDL_WINDOWEVENT_CLOSE), quit()},
         "resized 1920; close; close"},
    };
    for (const auto& c : cases) {
        // The handler remembers things between events, so each case gets a new one: a press or a
        // background left over from one case would change the result of the next.
        tf::WindowEvents events;
        Log log;
        for (const SDL_Event& e : c.events) events.handle(e, log);
        EXPECT_EQ(log.text, c.expected) << c.what;
    }
}

} // namespace
