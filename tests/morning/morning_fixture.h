// Level 1 in the headless host, and the moves a child makes in its scenes:
// each scene played by its hints, the bath's tools rubbed over their points.
#pragma once

#include "tests/support/level_fixture.h"

class Morning_Test : public Level_Test {
protected:
    Morning_Test() : Level_Test(1) {}

    // Level 1 played scene by scene, by the hints, from the moment each scene is shown;
    // the pushed scenes are played until they have popped.
    void Play_Wakeup();
    void Play_Hub_To_Washbasin();
    void Play_Washbasin();
    void Play_Hub_To_Bath();
    void Play_Bath();
    void Play_Towel();

    // Bath helpers.
    void Bath_Pour();
    // Waits for the rubbing hint and for the progress panel, which slides in meanwhile.
    void Wait_Rub_Ready();
    void Bath_Rub_All();
    void Bath_Rinse(const char* bubblePicture, const tf::Vec2* points, int count);
    // Picks the shower up and sprays over each point for a few frames, then puts it down.
    void Spray_Over(const tf::Vec2* points, int count);
    void Bath_Soap_All();
};
