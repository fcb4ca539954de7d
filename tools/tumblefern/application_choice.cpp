#include "tools/tumblefern/application_choice.h"

#include "tools/tumblefern/demo_application.h"

namespace tf {

// The game library exports its start hook, extern "C" void tumblefern_start(),
// once its application shell is in; this is where the program calls it.
void startGame() {}

ChosenApplication chooseApplication()
{
    startGame();
    ChosenApplication chosen;
    if (Application* game = Application::getInstance()) {
        chosen.application = game;
        return chosen;
    }
    chosen.demo = std::make_unique<DemoApplication>();
    chosen.application = chosen.demo.get();
    return chosen;
}

} // namespace tf
