/*
 * Hands back one application pointer for either choice; the demo is owned by the result, so keep
 * the result alive while that pointer is used.
 */
#include "tumblefern/application_choice.h"

#include "game/app/AppDelegate.h"
#include "tumblefern/demo/demo_application.h"

namespace tf {

void startGame() { tumblefern_start(); }

ChosenApplication chooseApplication(bool demo)
{
    ChosenApplication chosen;
    if (demo) {
        chosen.demo = std::make_unique<DemoApplication>();
        chosen.application = chosen.demo.get();
        return chosen;
    }
    startGame();
    chosen.application = Application::getInstance();
    return chosen;
}

} // namespace tf
