/*
 * Carries advertisement events from the SDK's threads to the game through one locked queue. Each
 * JNI entry point at the end records a kind and a slot number and returns. Once a frame, deliver()
 * takes the entries out one by one and uses the slot as an index into that kind's table of
 * listener calls. The lock is held only while the queue or its drop counter is touched, not while
 * a listener runs, so a listener may itself call back into this code.
 */
#include "game/bridge/QuorvexCallbacks.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

#include "engine/base/log.h"
#include "engine/jni/jni_types.h"

#include "game/bridge/Quorvex.h"

namespace QuorvexCallbacks {
namespace {

// The slot is a position in the table of its kind, so the same number means different events: slot
// 2 is an earned reward for Reward but a click for Banner.
struct Callback {
    Kind kind;
    int slot;
};

// At most this many callbacks wait for the next frame. A host that sends more between two
// frames is flooding: what comes past the cap is counted and dropped, not kept.
constexpr std::size_t kMostWaiting = 1024;

// The mutex guards both the queue and the count of dropped callbacks, so whoever touches either
// must hold it.
struct Waiting {
    std::mutex mutex;
    std::deque<Callback> queue;
    std::size_t dropped = 0;
};

// Never destroyed: a host thread may still call in while the program exits, after the
// library's static objects are gone.
Waiting& waiting()
{
    // The language makes the first initialization of a local static thread-safe, so two host
    // threads calling in together still share one queue.
    static Waiting* const instance = new Waiting();
    return *instance;
}

// Copies the entry out and releases the lock on return, before the caller hands it on. Were the
// lock still held, a listener that calls setRewardListener() would reach dropPending() and block
// on the same non-recursive mutex.
bool takeOldest(Callback& oldest)
{
    Waiting& w = waiting();
    std::lock_guard<std::mutex> lock(w.mutex);
    if (w.queue.empty()) return false;
    oldest = w.queue.front();
    w.queue.pop_front();
    return true;
}

// How many callbacks wait now, and how many were dropped since the last call.
std::size_t queuedCount(std::size_t& dropped)
{
    Waiting& w = waiting();
    std::lock_guard<std::mutex> lock(w.mutex);
    // Reading and zeroing happen under one lock, so a drop counted by another thread is neither
    // lost nor reported twice.
    dropped = std::exchange(w.dropped, 0);
    return w.queue.size();
}

// Each kind's listener operations, by slot.
template <typename Listener>
using Slot = void (*)(Listener&);
// The order is a contract with the numbers passed to record() by the JNI functions below. Moving
// or inserting an entry here without renumbering them would call the wrong listener method.
// Lambdas without captures convert to plain function pointers, so the tables need no set-up at run
// time.
constexpr Slot<RewardListener> kRewardSlots[] = {
    [](RewardListener& l) { l.onRewardAdLoaded(); },
    [](RewardListener& l) { l.onRewardAdFailedToLoad(); },
    [](RewardListener& l) { l.onUserEarnedReward(); },
    [](RewardListener& l) { l.onRewardAdClosed(); },
};
constexpr Slot<BannerListener> kBannerSlots[] = {
    [](BannerListener& l) { l.onBannerAdLoaded(); },
    [](BannerListener& l) { l.onBannerAdFailedToLoad(); },
    [](BannerListener& l) { l.onBannerAdClicked(); },
};
constexpr Slot<InterstitialListener> kInterstitialSlots[] = {
    [](InterstitialListener& l) { l.onInterstitialAdLoaded(); },
    [](InterstitialListener& l) { l.onInterstitialAdFailedToLoad(); },
    [](InterstitialListener& l) { l.onInterstitialAdClicked(); },
    [](InterstitialListener& l) { l.onInterstitialAdOpened(); },
    [](InterstitialListener& l) { l.onInterstitialAdClosed(); },
};
constexpr Slot<RectangleListener> kRectangleSlots[] = {
    [](RectangleListener& l) { l.onRectangleAdLoaded(); },
    [](RectangleListener& l) { l.onRectangleAdFailedToLoad(); },
    [](RectangleListener& l) { l.onRectangleAdClicked(); },
};

// The slot is not range-checked, so it must be below N. A new entry point needs its table entry as
// well.
template <typename Listener, std::size_t N>
void hand(const std::atomic<Listener*>& registration, const Slot<Listener> (&slots)[N], int slot)
{
    // The registration is loaded once into a local, so the null test and the call use the same
    // pointer.
    if (Listener* listener = registration.load()) slots[slot](*listener);
}

// A new Kind needs a case here. Without one its callbacks would be taken from the queue and reach
// nobody.
void hand(Callback callback)
{
    switch (callback.kind) {
    case Kind::Reward: hand(rewardListener, kRewardSlots, callback.slot); break;
    case Kind::Banner: hand(bannerListener, kBannerSlots, callback.slot); break;
    case Kind::Interstitial: hand(interstitialListener, kInterstitialSlots, callback.slot); break;
    case Kind::Rectangle: hand(rectangleListener, kRectangleSlots, callback.slot); break;
    }
}

} // namespace

void record(Kind kind, int slot)
{
    Waiting& w = waiting();
    std::lock_guard<std::mutex> lock(w.mutex);
    // When the queue is full the newest callback is refused and the older ones keep their places.
    // Of 1030 arriving between two frames, the first 1024 wait and 6 are counted.
    if (w.queue.size() < kMostWaiting)
        w.queue.push_back({kind, slot});
    else
        ++w.dropped;
}

// Removes entries of one kind and keeps the others in their order. An entry that deliver() has
// already taken out is beyond its reach.
void dropPending(Kind kind)
{
    Waiting& w = waiting();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.queue.erase(std::remove_if(w.queue.begin(), w.queue.end(), [kind](const Callback& c) { return c.kind == kind; }),
                  w.queue.end());
}

void deliver()
{
    // Only what was queued when delivery began: callbacks arriving meanwhile
    // wait for the next frame. One at a time, so that a listener that
    // registers or drops listeners is obeyed by the callbacks after it.
    std::size_t dropped = 0;
    std::size_t budget = queuedCount(dropped);
    if (dropped > 0)
        tf::logWarning("the advertisement SDK sent %zu callbacks more than the %zu that may wait for a frame; "
                       "they were dropped",
                       dropped, kMostWaiting);
    // The budget also bounds the loop: a host that keeps recording during delivery cannot hold the
    // frame here forever.
    for (; budget > 0; --budget) {
        Callback callback{};
        // The queue can be shorter than the budget, because a listener may have dropped entries.
        // With two rewards and a banner waiting, a first reward that registers a new listener
        // removes the second, so the third round finds nothing and ends.
        if (!takeOldest(callback)) return;
        hand(callback);
    }
}

} // namespace QuorvexCallbacks

void Quorvex::deliverPendingCallbacks() { QuorvexCallbacks::deliver(); }

using QuorvexCallbacks::Kind;
using QuorvexCallbacks::record;

extern "C" {

// The Java VM finds these functions by name, built from package, class and method, so renaming
// either side breaks the link unless the methods are registered explicitly. extern "C" keeps the
// names unmangled. The numbers are slots in kRewardSlots.
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexRewardedAdmob_QuorVexOnRewardADLoaded(JNIEnv*, jobject) { record(Kind::Reward, 0); }
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexRewardedAdmob_QuorVexOnRewardAdFailedToLoad(JNIEnv*, jobject) { record(Kind::Reward, 1); }
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexRewardedAdmob_QuorVexOnUserEarnedReward(JNIEnv*, jobject) { record(Kind::Reward, 2); }
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexRewardedAdmob_QuorVexOnRewardAdClosed(JNIEnv*, jobject) { record(Kind::Reward, 3); }
// These three index kBannerSlots: loaded 0, failed 1, clicked 2.
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexBannerAdListener_cppBannerADLoaded(JNIEnv*, jobject) { record(Kind::Banner, 0); }
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexBannerAdListener_cppAdFailedToLoad(JNIEnv*, jobject) { record(Kind::Banner, 1); }
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexBannerAdListener_cppAdClicked(JNIEnv*, jobject) { record(Kind::Banner, 2); }
// These five index kInterstitialSlots, where opened and closed follow the click as 3 and 4.
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexInterstitialAdListener_cppInterstitialAdLoaded(JNIEnv*, jobject) { record(Kind::Interstitial, 0); }
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexInterstitialAdListener_cppInterstitialFailedToLoad(JNIEnv*, jobject) { record(Kind::Interstitial, 1); }
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexInterstitialAdListener_cppInterstitialAdClicked(JNIEnv*, jobject) { record(Kind::Interstitial, 2); }
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexInterstitialAdListener_cppInterstitialAdOpened(JNIEnv*, jobject) { record(Kind::Interstitial, 3); }
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexInterstitialAdListener_cppInterstitialAdClosed(JNIEnv*, jobject) { record(Kind::Interstitial, 4); }
// Rectangle events have the same slot order as banner events but go through kRectangleSlots to
// their own listener.
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexRectangleAdListener_cppRectangleAdLoaded(JNIEnv*, jobject) { record(Kind::Rectangle, 0); }
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexRectangleAdListener_cppRectangleAdFailedToLoad(JNIEnv*, jobject) { record(Kind::Rectangle, 1); }
JNIEXPORT void JNICALL Java_com_sdk_quorvex_QuorVexRectangleAdListener_cppRectangleAdClicked(JNIEnv*, jobject) { record(Kind::Rectangle, 2); }

} // extern "C"
