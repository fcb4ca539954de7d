// Screen fit: the values every scene uses to hold its art in proportion on
// screens of other shapes than 1136:640 (exact fit stretches the design area
// unevenly; scenes scale themselves back by these factors).
#pragma once

#include "engine/math/geometry.h"

// Writes Max_ScaleX, Max_ScaleY, Max_Gap_WIDTH and Max_Gap_HEIGHT for a surface of that many pixels.
void Compute_Screen_Fit(tf::Size devicePixels);
