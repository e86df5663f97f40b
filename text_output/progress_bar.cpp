/*
 * Draws a one-line progress bar on a stream and redraws it in place with a carriage return and an
 * erase-to-end-of-line escape. Show limits how often it redraws and calls Draw, which builds the
 * bar and, when enabled, appends TimeLeftText. Hide and the destructor erase the line only if
 * something was drawn.
 */
#include "text_output/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <utility>

namespace text_output {

namespace {

constexpr int kBarWidth = 30;
// Often enough to show that the work goes on, seldom enough to cost
// nothing beside it.
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

}  // namespace

ProgressBar::ProgressBar(std::ostream& err, bool shown, std::string label, std::size_t total)
    : err_(err), shown_(shown), label_(std::move(label)), total_(total) {}

ProgressBar::~ProgressBar() {
    if (!drawn_) return;
    // Back to the start of the line, blanked.
    err_ << "\r\x1b[K" << std::flush;
}

bool ProgressBar::StandardErrorIsATerminal() {
    return isatty(STDERR_FILENO) == 1;
}

void ProgressBar::Show(std::size_t done) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // Redraws at most every 100 ms. The first draw and any call with done at or past the total
    // always go through, so the final count appears.
    if (drawn_ && now - lastDrawn_ < kRedrawEvery && done < total_) return;
    lastDrawn_ = now;
    Draw(done);
}

void ProgressBar::Hide() {
    if (!drawn_) return;
    err_ << "\r\x1b[K" << std::flush;
    drawn_ = false;
}

std::string TimeLeftText(std::chrono::steady_clock::duration taken, std::size_t done, std::size_t total) {
    if (done == 0 || done >= total) return {};
    const double seconds =
        std::chrono::duration<double>(taken).count() / static_cast<double>(done) * static_cast<double>(total - done);
    // Rounds to whole seconds. For example, 10 s taken for 100 of 400 steps gives 10 / 100 * 300 =
    // 30 s left.
    const auto whole = static_cast<long long>(seconds + 0.5);
    if (whole < 60) return ", " + std::to_string(whole) + " s left";
    return ", " + std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s left";
}

void ProgressBar::Draw(std::size_t done) {
    done = std::min(done, total_);
    // With a total of 0 the bar is full. Otherwise, for example, 250 of 1000 gives 0.25 * 30 = 7
    // filled cells, followed by a '>' in cell 7.
    const int filled =
        total_ == 0 ? kBarWidth : static_cast<int>(static_cast<double>(done) / static_cast<double>(total_) * kBarWidth);
    std::string bar(static_cast<std::size_t>(kBarWidth), ' ');
    std::fill(bar.begin(), bar.begin() + filled, '=');
    if (filled < kBarWidth) bar[static_cast<std::size_t>(filled)] = '>';
    const std::string left = timeLeft_ ? TimeLeftText(lastDrawn_ - started_, done, total_) : std::string();
    err_ << '\r' << label_ << " [" << bar << "] " << done << " of " << total_ << left << "\x1b[K" << std::flush;
    drawn_ = true;
}

}  // namespace text_output
