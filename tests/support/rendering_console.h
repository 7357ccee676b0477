#pragma once
// A console that shows every frame through the terminal renderer, as the
// real console does, and keeps what each frame cost: the bytes a terminal
// would be sent and the cells whose picture changed.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/frame_renderer.h"
#include "support/scripted_console.h"

namespace dovudir::test {

struct FrameCost {
    std::size_t bytes = 0;
    std::size_t changedCells = 0;
};

class RenderingConsole : public Console {
public:
    explicit RenderingConsole(const KeyScript& script = {}, ColourMode mode = ColourMode::palette256)
        : keys_(script.keys().begin(), script.keys().end()), renderer_(mode) {}

    void addKeys(const KeyScript& script) { keys_.insert(keys_.end(), script.keys().begin(), script.keys().end()); }

    void present() override {
        const std::string out = renderer_.render(screen_, screen_.takeWrittenRows());
        FrameCost cost{out.size(), countCells_ ? countChangedCells() : 0};
        if (keepFrames_) frames_.push_back(cost);
        last_ = cost;
        bytes_ += out.size();
    }
    bool keyWaiting() override { return !keys_.empty(); }
    Key readKey() override {
        present();
        if (keys_.empty()) throw ScriptEnded{};
        const Key key = keys_.front();
        keys_.pop_front();
        return key;
    }
    void beep() override {}

    // The terminal's picture is lost, as after a resize: the next frame repaints everything.
    void forgetPicture() {
        renderer_.forget();
        known_ = false;
    }
    void keepFrames(bool keep = true) { keepFrames_ = keep; }
    // Without counting the changed cells a frame costs what it costs the real console.
    void countCells(bool count) { countCells_ = count; }
    const std::vector<FrameCost>& frames() const { return frames_; }
    void clearFrames() { frames_.clear(); }
    const FrameCost& lastFrame() const { return last_; }
    std::size_t bytesSent() const { return bytes_; }

private:
    // What a cell shows: a blank shows no foreground colour.
    struct Shown {
        unsigned char ch = 0;
        std::uint32_t fg = 0, bg = 0;
        bool operator==(const Shown&) const = default;
    };

    std::size_t countChangedCells() {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            const Cell& cell = screen_.cells()[i];
            const bool blank = cell.ch == ' ' || cell.ch == 0;
            Shown now{cell.ch, blank ? 0 : screen_.colourOf(cell.fg), screen_.colourOf(cell.bg)};
            if (!known_ || now != shown_[i]) ++changed;
            shown_[i] = now;
        }
        known_ = true;
        return changed;
    }

    std::deque<Key> keys_;
    FrameRenderer renderer_;
    std::array<Shown, Screen::kRows * Screen::kCols> shown_{};
    bool known_ = false;
    bool keepFrames_ = false;
    bool countCells_ = true;
    std::vector<FrameCost> frames_;
    FrameCost last_;
    std::size_t bytes_ = 0;
};

}  // namespace dovudir::test
