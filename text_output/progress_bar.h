// A progress bar on standard error for long work, only when standard error
// is a terminal (never on a pipe or a file, where it would be noise):
// "label [=======>      ] 1234 of 10000", redrawn in place on its own line
// a few times a second at most, and wiped when the work ends.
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

    // `done` steps of the total are done.
    void Show(std::size_t done);

    static bool StandardErrorIsATerminal();

private:
    void Draw(std::size_t done);

    std::ostream& err_;
    bool shown_;
    bool drawn_ = false;
    std::string label_;
    std::size_t total_;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace text_output
