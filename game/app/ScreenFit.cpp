#include "game/app/ScreenFit.h"

#include "game/app/Globals.h"

void Compute_Screen_Fit(tf::Size device)
{
    // The ratio of the horizontal stretch to the vertical one that exact fit applies.
    float r = (device.height * 1136.0f) / (device.width * 640.0f);
    Max_ScaleX = r;
    if (r > 1) {
        Max_ScaleX = 1;
        Max_ScaleY = 1 / r;
    }
    Max_Gap_HEIGHT = (1 / Max_ScaleY - 1) * 640 * 0.5f;
    Max_Gap_WIDTH = (1 / Max_ScaleX - 1) * 1136 * 0.5f;
}
