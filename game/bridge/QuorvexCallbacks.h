// The advertisement SDK's callbacks on their way from the host's threads to
// the main thread.
//
// Guarantees: record() may be called on any thread; it only appends the
// callback to a locked queue and never calls game code. deliver(), on the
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
