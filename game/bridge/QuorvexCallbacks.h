// The advertisement SDK's callbacks on their way from the host's threads to
// the main thread.
//
// Guarantees: record() may be called on any thread, also while the program
// exits (the queue is never destroyed); it only appends the callback to a
// locked queue of at most 1024 and never calls game code. Callbacks past that
// cap are dropped and counted; the next deliver() logs one warning with their
// number. deliver(), on the
// main thread, hands the callbacks queued when it starts, oldest first, each
// to the listener of its kind registered at that moment (none: dropped).
// dropPending() forgets the queued callbacks of one kind.
#pragma once

#include <cstdint>

namespace QuorvexCallbacks {

enum class Kind : std::uint8_t { Reward, Banner, Interstitial, Rectangle };

void record(Kind kind, int slot);
void dropPending(Kind kind);
void deliver();

} // namespace QuorvexCallbacks
