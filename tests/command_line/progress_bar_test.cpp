// The progress bar of long exports: drawn in place on a terminal, wiped
// when the work ends, and nothing at all elsewhere.
#include <gtest/gtest.h>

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

}  // namespace
