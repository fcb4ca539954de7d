// The front screens that the HUD panel and the result popups lead back to.
#include "game/app/LevelRouting.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/MainScreen.h"

tf::Scene* Title_Screen_Scene() { return MainScreen::createScene(); }
tf::Scene* Level_Select_Scene() { return LevelScreen::createScene(); }
