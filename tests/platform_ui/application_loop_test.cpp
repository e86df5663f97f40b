/*
 * Tests the application loop with one main form: how often the idle handler runs, how little CPU
 * the loop uses while idle, the reporting of exceptions thrown from the idle handler, closing the
 * form, and when paint runs. FLTK timeouts wake the loop and, in the end, close the form, and that
 * ends Run. TearDown removes any timeout still pending, so none fires into the next test's form.
 * RecordingResponder captures the message boxes the loop shows.
 */
#include <FL/Fl.H>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <stdexcept>

#include "gui_test.h"
#include "recording_responder.h"
#include "ui/application.h"
#include "ui/exception_report.h"
#include "ui/form.h"

namespace {

// Adds user and system time in seconds; for example 1 s plus 250000 µs gives 1.25.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Used as a timeout callback only to wake the loop.
void DoNothing(void*) {}
// The data pointer must be the ui::Form to close.
void CloseForm(void* form) {
    static_cast<ui::Form*>(form)->Close();
}

class ApplicationLoopTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // A skipped test creates no form, and each test body is then skipped as well.
        if (IsSkipped()) return;
        form = std::make_unique<ui::Form>(100, 100, 200, 150, "loop");
        app.CreateForm(*form);
    }
    void TearDown() override {
        Fl::remove_timeout(DoNothing);
        Fl::remove_timeout(CloseForm);
    }

    ui::Application app;
    std::unique_ptr<ui::Form> form;
};

TEST_F(ApplicationLoopTest, IdleFiresOncePerWakeAndTheLoopSleepsWhenDone) {
    int idleCalls = 0;
    app.OnIdle = [&](bool& done) {
        // Setting done asks for no more idle calls until the loop is woken again.
        done = true;
        ++idleCalls;
    };
    // Three wake-ups, then the form closes after a second.
    Fl::add_timeout(0.2, DoNothing);
    Fl::add_timeout(0.4, DoNothing);
    Fl::add_timeout(0.6, DoNothing);
    // Closing the main form is what makes Run return.
    Fl::add_timeout(1.0, CloseForm, form.get());
    const double cpuBefore = ProcessCpuSeconds();
    app.Run();
    const double cpuUsed = ProcessCpuSeconds() - cpuBefore;

    EXPECT_FALSE(form->shown());
    EXPECT_GE(idleCalls, 4);   // at start and after each wake-up
    EXPECT_LE(idleCalls, 60);  // window system events, but no spinning
    // Under a quarter of a CPU second over a run of about one second.
    EXPECT_LT(cpuUsed, 0.25) << "the loop kept the processor busy while idle";
}

TEST_F(ApplicationLoopTest, IdleFiresAgainAndAgainWhileNotDone) {
    int idleCalls = 0;
    app.OnIdle = [&](bool& done) {
        // With done false, the test expects idle calls to keep coming, more than 100 within 0.2 s.
        done = false;
        ++idleCalls;
    };
    Fl::add_timeout(0.2, CloseForm, form.get());
    app.Run();
    EXPECT_GT(idleCalls, 100);
}

TEST_F(ApplicationLoopTest, ExceptionsFromTheIdleHandlerAreReportedAndTheLoopGoesOn) {
    // A std::exception is reported with its message; any other thrown value is reported with empty
    // text.
    const struct {
        const char* name;
        void (*raise)();
        const char* message;
    } cases[] = {
        {"exception", [] { throw std::runtime_error("boom"); }, "boom"},
        {"other value", [] { throw 42; }, ""},
    };
    // Reported message boxes use this title as their caption.
    ui::SetApplicationTitle("loop test");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case closed the form, and Run needs a shown main form to wait on.
        if (!form->shown()) form->show();
        RecordingResponder responder;
        int idleCalls = 0;
        app.OnIdle = [&](bool& done) {
            done = true;
            // Throws only on the first call; the later calls, woken by DoNothing, show that the
            // loop went on.
            if (++idleCalls == 1) c.raise();
        };
        Fl::add_timeout(0.1, DoNothing);
        Fl::add_timeout(0.3, CloseForm, form.get());
        app.Run();
        ASSERT_EQ(responder.messages.size(), 1u);
        EXPECT_EQ(responder.messages[0].text, c.message);
        EXPECT_EQ(responder.messages[0].caption, "loop test");
        EXPECT_GE(idleCalls, 2) << "the loop stopped after the exception";
    }
    // Cleared so that other tests see no title.
    ui::SetApplicationTitle("");
}

TEST_F(ApplicationLoopTest, CloseBoxClosesOnceAndEscapeDoesNot) {
    int closes = 0;
    form->OnClose = [&](ui::CloseAction&) { ++closes; };

    // Fills in the event fields FLTK reads for a key press of Escape.
    Fl::e_keysym = FL_Escape;
    Fl::e_text = const_cast<char*>("\x1b");
    Fl::e_length = 1;
    Fl::handle(FL_KEYBOARD, form.get());
    EXPECT_TRUE(form->shown());
    EXPECT_EQ(closes, 0);

    EXPECT_EQ(Fl::handle(FL_CLOSE, form.get()), 1);
    EXPECT_FALSE(form->shown());
    EXPECT_EQ(closes, 1);
    // Closing a form that is already closed does not run OnClose again.
    form->Close();
    EXPECT_EQ(closes, 1);
    app.Run();  // returns at once: the main form is closed
}

TEST_F(ApplicationLoopTest, CloseActionNoneKeepsTheFormOpen) {
    form->OnClose = [](ui::CloseAction& action) { action = ui::CloseAction::None; };
    Fl::handle(FL_CLOSE, form.get());
    EXPECT_TRUE(form->shown());
}

TEST_F(ApplicationLoopTest, PaintFiresAfterTheFormIsDrawn) {
    int paints = 0;
    form->OnPaint = [&] { ++paints; };
    form->redraw();
    Fl::flush();
    EXPECT_EQ(paints, 0) << "paint must not run inside FLTK's drawing";
    // Paint is expected to run here, after FLTK's drawing has finished.
    app.ProcessMessages();
    EXPECT_EQ(paints, 1);
}

}  // namespace
