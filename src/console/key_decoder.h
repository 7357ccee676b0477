#pragma once
// Turns the bytes a terminal sends into the program's keys. Pure: it never
// reads a clock; the reader tells it how much time passed without a byte,
// which is what separates a lone Esc from Alt + letter.

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/keys.h"

namespace dovudir {

class KeyDecoder {
public:
    // How long an unfinished item (a lone ESC, a partial sequence or UTF-8
    // character) waits for its next byte. Over a slow link one key's bytes
    // can arrive tens of milliseconds apart.
    static constexpr int kEscapeWaitMs = 80;
    // How long a paste may go without a byte before it is taken as ended. A
    // paste lasts until its end marker however long it is; this only keeps a
    // lost end marker from swallowing the keys typed after it.
    static constexpr int kPasteWaitMs = 1000;
    // Longest escape sequence kept; the rest of a longer one is skipped.
    static constexpr std::size_t kMaxSequence = 32;
    // Longest terminal report (OSC, DCS and the like) swallowed before the
    // bytes behind it count as keys again.
    static constexpr std::size_t kMaxStringSequence = 4096;

    // Bytes that have just arrived: they never time out what they follow.
    void feed(std::string_view bytes);
    // Time spent waiting for bytes, with none arriving, since the last feed
    // or elapse. Time the program spent on keys it had read is no such time:
    // the bytes behind them may have been waiting all along.
    void elapse(int milliseconds);

    std::optional<Key> nextKey();
    bool hasKey() const { return !keys_.empty(); }

    // True while the input ends inside an unfinished item or a paste; the
    // reader then waits at most waitMs() for more before calling elapse.
    bool unfinished() const { return !pending_.empty() || pasting_ || inString_ != StringKind::none; }
    int waitMs() const;

private:
    struct Step {
        std::size_t consumed = 0;  // 0: the item is unfinished
        std::optional<Key> key;
    };

    void decode(bool timedOut);
    Step decodeItem(std::string_view b, bool timedOut);
    Step decodeEscape(std::string_view b, bool timedOut);
    Step decodeCsi(std::string_view b, bool timedOut);
    Step decodeSs3(std::string_view b, bool timedOut);
    Step decodePasted(std::string_view b, bool timedOut);
    Step decodeInString(std::string_view b, bool timedOut);
    Step startString(std::string_view b, bool timedOut);
    Step decodeSequence(std::string_view canonical, std::size_t consumed, int modifiers = 0);

    std::string pending_;
    std::deque<Key> keys_;
    int idleMs_ = 0;
    bool pasting_ = false;
    bool afterPastedCr_ = false;   // a pasted CR LF is one line end
    bool skippingSequence_ = false;  // inside an over-long sequence
    // Inside a report that runs to its terminator: OSC also ends at BEL.
    enum class StringKind { none, osc, other };
    StringKind inString_ = StringKind::none;
    std::size_t stringBytes_ = 0;
};

}  // namespace dovudir
