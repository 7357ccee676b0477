#pragma once
// How a loader ends early when the signal that ends the run comes while it
// reads a long run of lines.

#include <csignal>

namespace dovudir {

// Thrown by a loader that found stopSignal set: the run ends by that signal.
struct LoadingStopped {
    int signal = 0;
};

// Lines a loader reads between two looks at the stop signal: a look costs
// next to nothing, and a few thousand lines take well under a millisecond.
inline constexpr unsigned kLinesBetweenStopLooks = 4096;

inline void stopIfSignalled(const volatile std::sig_atomic_t* stopSignal) {
    if (stopSignal && *stopSignal != 0) [[unlikely]]
        throw LoadingStopped{static_cast<int>(*stopSignal)};
}

// Counts the lines a loop reads and looks at the stop signal at every
// kLinesBetweenStopLooks-th.
class StopLooks {
public:
    explicit StopLooks(const volatile std::sig_atomic_t* stopSignal) : stopSignal_(stopSignal) {}
    void lineRead() {
        if (--untilLook_ != 0) [[likely]]
            return;
        untilLook_ = kLinesBetweenStopLooks;
        stopIfSignalled(stopSignal_);
    }

    // The same for n lines read in one go.
    void linesRead(unsigned n) {
        if (n < untilLook_) [[likely]] {
            untilLook_ -= n;
            return;
        }
        untilLook_ = kLinesBetweenStopLooks;
        stopIfSignalled(stopSignal_);
    }

private:
    const volatile std::sig_atomic_t* stopSignal_;
    unsigned untilLook_ = kLinesBetweenStopLooks;
};

}  // namespace dovudir
