/*
 * Holds the fixed table of levels and answers lookups on it by level number and by finishing
 * scene. Each lookup walks the rows in table order and returns the address of a static row, so the
 * pointer stays valid for the whole run and belongs to no caller. The number of rows is small
 * enough that a plain scan serves. Restarting the stories leaves the table alone: it resets the
 * shared counters in Text_Sequence, which select among a row's story texts.
 */
#include "game/app/LevelTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "game/app/Globals.h"
#include "game/levels/bagpacking/BagPacking_View.h"
#include "game/levels/balloon/Balloon_Popup.h"
#include "game/levels/dressup/Dressup_View.h"
#include "game/levels/fishing/FIshCathching_View.h"
#include "game/levels/garage/Garage_View.h"
#include "game/levels/morning/Wakeup_View.h"
#include "game/levels/roadtrip/Car_View.h"
#include "game/levels/shopping/ShoppingCar_View.h"
#include "game/levels/teaparty/TeaMaking_View.h"
#include "game/levels/tent/Tent_Making.h"

namespace {

// Texts are the game's own, with their spaces, curly apostrophes and ellipses. Level 7's second
// text depends on how the fishing went, so the story popup chooses it (its cell here is none).
const Level_Row kLevels[] = {
    {1, "Wakeup_View", &Wakeup_View::createScene,
     {"GOOD MORNING!!! \n It’s already 7’o \n clock", "Tap on clock \n to wakeup", "HURRAYY!!! \n It’s Camping Day",
      "Time to get ready"},
     {{2, "Wakeup_View"}, {}},
     "Day_Activity", "Unlock_2", 102},
    {2, "ShoppingCar_View", &ShoppingCar_View::createScene,
     {"Let’s go Shopping", "WUHOO!! \n It’s SALE here….", "Let’s go Camping", nullptr},
     {{1, "ShoppingCar_View"}, {2, "MallIndside_View"}},
     "ShoppingCar_View", "Unlock_3", 103},
    {3, "Dressup_View", &Dressup_View::createScene,
     {"Help me choosing \n my outfit", "Ready for Camping", nullptr, nullptr},
     {{1, "Dressup_View"}, {}},
     "Dressup_View", "Unlock_4", 104},
    {4, "Garage_View", &Garage_View::createScene,
     {"Let’s \n clean this mess", "Let’s renovate car", "YEAHH!!!! \n Car is ready", nullptr},
     {{1, "Garage_View"}, {}},
     "Garage_View", "Unlock_5", 105},
    {5, "BagPacking_View", &BagPacking_View::createScene,
     {"Let’s pack bag", "EXCITED for camp!!!!", "Let’s GO…..", nullptr},
     {{1, "BagPacking_View"}, {}},
     "BagPacking_View", "Unlock_6", 106},
    {6, "Car_View", &Car_View::createScene,
     {"My friend is \n joining us for Camp", "Let’s go camping", "OH NOO!!! \n Let's fix \n this puncture.",
      "HURRAAYY!!! \n Camping is ON.."},
     {{1, "Car_View"}, {3, "CarPuncher_View"}},
     "Car_View", "Unlock_7", 107},
    {7, "FIshCathching_View", &FIshCathching_View::createScene,
     {"let’s have \n fishing fun", nullptr, nullptr, nullptr},
     {{1, "FIshCathching_View"}, {}},
     "FIshCathching_View", "Unlock_8", 108},
    {8, "Tent_Making", &Tent_Making::createScene,
     {"   Reached Camping site.. \n Let’s arrange tent", "Tent is ready \n and so are we!!!", nullptr, nullptr},
     {{1, "Tent_Making"}, {}},
     "Tent_Making", "Unlock_9", 109},
    {9, "TeaMaking_View", &TeaMaking_View::createScene,
     {"It’s tea time", "Help me to \n light up fire", "Join for Tea Party… \n YEAH!!!!!", nullptr},
     {{1, "TeaMaking_View"}, {}},
     "Tea_Serve_View", "Unlock_10", 110},
    {10, "Balloon_Popup", &Balloon_Popup::createScene,
     {"Let’s play \n some Fun Games", "Camping Is \n Real Fun!!!", nullptr, nullptr},
     {{1, "Balloon_Popup"}, {}},
     "Balloon_Popup", "Unlock_11", 111},
};

// The build stops when the number of rows and Level_Count differ. The numbers inside the rows are
// not checked here: they must stay distinct, since a lookup returns the first match.
static_assert(std::size(kLevels) == Level_Count);

// The story counters that a restart clears: every level's (1 to 10) and the title screen's (11).
constexpr int kLastRestartedStory = 13;

} // namespace

// Compares the number field instead of indexing, so no row's position matters to it: 1 gives the
// "Wakeup_View" row, while 0 and 11 match nothing and give null.
const Level_Row* Level_Of(int n)
{
    for (const Level_Row& row : kLevels)
        if (row.number == n) return &row;
    return nullptr;
}

// Keeps table order, so the rows must stay sorted by number for the result to be ascending. A row
// with a null factory is passed over, which leaves a gap: with no factory in row 4 the list would
// read 3, 5.
std::vector<int> Levels_In_Game()
{
    std::vector<int> levels;
    for (const Level_Row& row : kLevels)
        if (row.create) levels.push_back(row.number);
    return levels;
}

// Compares the text, not the pointer, so an equal name from another buffer matches.
// "Tea_Serve_View" gives row 9, but "TeaMaking_View" gives null, because it opens level 9 without
// completing it. The argument must not be null, as strcmp reads it at once.
const Level_Row* Level_Finished_By(const char* sceneClass)
{
    for (const Level_Row& row : kLevels)
        if (std::strcmp(row.finishingScene, sceneClass) == 0) return &row;
    return nullptr;
}

// The end of std::fill is exclusive, hence the + 1: entries 0 to 13, fourteen in all, become 0, so
// Text_Sequence needs at least that many.
void Restart_Stories() { std::fill(std::begin(Text_Sequence), std::begin(Text_Sequence) + kLastRestartedStory + 1, 0); }
