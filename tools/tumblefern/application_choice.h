// Which application the program runs: the game's, when the library has
// one, else the demo.
//
// Guarantees: startGame() is the one place where the game's start hook is
// called; chooseApplication() calls it and takes the application it made,
// or makes the demo application when there is none.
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
ChosenApplication chooseApplication();

} // namespace tf
