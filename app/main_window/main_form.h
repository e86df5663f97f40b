// The main window "PROTOTIPO": the source and target groups with their
// lists, the spin factor box, the 3D panel and the File menu; its handlers
// open a level, draw frames and turn mouse drags into camera values.
#pragma once

#include <FL/Fl_Widget.H>

#include <optional>
#include <string>

#include "render/frame_work_budget.h"
#include "render_panel.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/main_menu.h"
#include "ui/mouse_events.h"
#include "ui/open_dialog.h"

class TForm1 : public ui::Form {
public:
    TForm1();
    ~TForm1() override;

    ui::MainMenu MainMenu1;
    ui::MenuItem File1;
    ui::MenuItem Open1;
    ui::MenuItem N1;
    ui::MenuItem Exit1;
    ui::MenuItem View1;
    ui::MenuItem Level1;
    RenderPanel Panel1;
    ui::ProgressBar ProgressBar1;
    ui::ProgressBar ProgressBar2;
    ui::GroupBox GroupBox1;
    ui::GroupBox GroupBox2;
    ui::ListBox ListBox1;
    ui::ListBox ListBox2;
    ui::ListBox ListBox3;
    ui::ListBox ListBox4;
    ui::OpenDialog OpenDialog1;
    ui::Edit Edit1;
    ui::Label Label1;

    void FormCreate(Fl_Widget* Sender);
    void FormPaint(Fl_Widget* Sender);
    void Open1Click(Fl_Widget* Sender);
    void MyIdleHandler(Fl_Widget* Sender, bool& Done);
    void ListBox1Click(Fl_Widget* Sender);
    void Exit1Click(Fl_Widget* Sender);
    void FormClose(Fl_Widget* Sender, ui::CloseAction& Action);
    void Panel1MouseMove(Fl_Widget* Sender, ui::ShiftState Shift, int X, int Y);
    void Panel1MouseUp(Fl_Widget* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void ListBox2Click(Fl_Widget* Sender);

    // Opens the level at path as if it had been chosen in the Open Source
    // dialog.
    void OpenLevel(const std::string& path);

    // The projection's aspect ratio from the window's current size.
    float AspectRatio() const;
    // True when there is a device to draw with.
    static bool DeviceReady();

private:
    // Step 1 of a frame: the spin factor from Edit1 to the camera. False
    // when the frame ends there (text that is not a number).
    bool ReadSpinFactor();
    // Tells once per selection that the object was too heavy to draw whole.
    void ReportHeavyObject(const FrameWorkBudget& budget);

    // Set while a level is being opened, so that a second Open Source
    // cannot start inside the first one (e.g. from a nested dialog loop).
    bool opening_ = false;
    // The last spin factor Edit1 held as a number; it stays in use while
    // the box is being typed into and holds something else ("-", "1e").
    float spinFactor_ = 0.0f;
    // The spin factor text whose conversion error was last reported; the
    // same text is not reported again, or the report would come back after
    // every message batch and the user could never reach the box to mend it.
    std::optional<std::string> reportedSpinText_;
    // Whether the selected object was reported as too heavy to draw whole.
    bool heavyObjectReported_ = false;
};
