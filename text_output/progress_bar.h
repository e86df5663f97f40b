// A progress bar on standard error for long work, only when standard error
// is a terminal (never on a pipe or a file, where it would be noise):
// "label [=======>      ] 1234 of 10000", redrawn in place on its own line
// a few times a second at most, and wiped when the work ends. Optionally
// it says the time left, from the time the steps done took.
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace text_output {

class ProgressBar {
public:
    // Drawn on `err` when `shown` (see StandardErrorIsATerminal); `total`
    // steps make the whole.
    ProgressBar(std::ostream& err, bool shown, std::string label, std::size_t total);
    // Wipes the bar.
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Says ", 12 s left" after the count from now on.
    void ShowTimeLeft() { timeLeft_ = true; }
    // `done` steps of the total are done.
    void Show(std::size_t done);
    // Wipes the bar until the next Show: before a line is written to a
    // terminal that the bar shares.
    void Hide();

    static bool StandardErrorIsATerminal();

private:
    void Draw(std::size_t done);

    std::ostream& err_;
    bool shown_;
    bool drawn_ = false;
    std::string label_;
    std::size_t total_;
    bool timeLeft_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastDrawn_{};
};

// ", 12 s left" (", 3 min 5 s left") when `done` of `total` steps took
// `taken`; empty before the first step and after the last.
std::string TimeLeftText(std::chrono::steady_clock::duration taken, std::size_t done, std::size_t total);

}  // namespace text_output
