// Which application the program runs: the game's, or the engine's demo.
//
// Guarantees: startGame() is the one place where the game's start hook is
// called; chooseApplication() takes the application the hook made, or makes
// the demo application when the demo is asked for.
#pragma once

#include <memory>

#include "engine/app/application.h"

namespace tf {

struct ChosenApplication {
    Application* application = nullptr;
    // Set when the demo runs (the program owns it).
    std::unique_ptr<Application> demo;
    bool isDemo() const { return demo != nullptr; }
};

// Calls the game library's start hook, which makes the game's one application.
void startGame();
ChosenApplication chooseApplication(bool demo);

} // namespace tf
