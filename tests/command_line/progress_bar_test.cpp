// The progress bar of long exports: drawn in place on a terminal, wiped
// when the work ends, and nothing at all elsewhere.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "text_output/progress_bar.h"

namespace {

TEST(ProgressBar, IsDrawnInPlaceAndWipedOnATerminalAndNeverElsewhere) {
    std::ostringstream terminal;
    {
        text_output::ProgressBar bar(terminal, true, "Writing sound samples", 10);
        bar.Show(0);
        EXPECT_EQ(terminal.str(), "\rWriting sound samples [>                             ] 0 of 10\x1b[K");
        terminal.str("");
        // The end is drawn however soon it comes.
        bar.Show(10);
        EXPECT_EQ(terminal.str(), "\rWriting sound samples [==============================] 10 of 10\x1b[K");
        terminal.str("");
    }
    EXPECT_EQ(terminal.str(), "\r\x1b[K");

    std::ostringstream pipe;
    {
        text_output::ProgressBar bar(pipe, false, "Writing pages", 3);
        for (std::size_t done = 0; done <= 3; ++done) bar.Show(done);
    }
    EXPECT_EQ(pipe.str(), "");
}

// The time left is the time each step took so far, times the steps left;
// nothing before the first step (no rate yet) nor after the last.
TEST(ProgressBar, TimeLeftFromTheStepsDone) {
    using std::chrono::seconds;
    const struct {
        seconds taken;
        std::size_t done, total;
        const char* text;
    } cases[] = {
        {seconds(10), 1, 3, ", 20 s left"},
        {seconds(100), 1, 2, ", 1 min 40 s left"},
        {seconds(3), 2, 3, ", 2 s left"},
        {seconds(0), 5, 10, ", 0 s left"},
        {seconds(10), 0, 3, ""},
        {seconds(10), 3, 3, ""},
        {seconds(7200), 1, 2, ", 120 min 0 s left"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_output::TimeLeftText(c.taken, c.done, c.total), c.text) << c.done << " of " << c.total;
}

}  // namespace
