// The tea party's sky: two clouds that drift across it one after the other, the
// same over the camp fire and over the table.
#pragma once

#include "game/kit/Drifting_Clouds.h"

inline Cloud_Sky Tea_Party_Sky()
{
    return Cloud_Sky{"TMK_Cloud_%d.png", {{-100, 1, false, 0}, {-100, 1, false, 15}}, 225, 550, 650, 1200, true, 50, 0,
                     false};
}
