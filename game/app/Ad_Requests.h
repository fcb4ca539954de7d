// Every advertisement the game asks the host to show, told to whoever listens
// (the program's run summary, tests), so that a run's placements can be
// audited from outside.
//
// Guarantees: one listener at a time (a new one replaces the old, an empty
// one removes it); it hears each request as it is made, with its kind
// ("interstitial", "rewarded_video", "banner_top", "rectangle", "overlay")
// and the game second (frames since launch / 60), also without a Java VM
// (the game asked, whether or not a host answered); main thread only.
#pragma once

#include <functional>

using Ad_Request_Listener = std::function<void(const char* kind, double second)>;

void Set_Ad_Request_Listener(Ad_Request_Listener listener);
void Ad_Requested(const char* kind);
