// The real main window, created in the test process on the X display and
// driven with FLTK events; dialogs are answered by a RecordingResponder.
#pragma once

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui_test.h"
#include "main_form.h"
#include "main_unit.h"
#include "platform/d3d8/direct3d_settings.h"
#include "recording_responder.h"
#include "ui/application.h"

class MainWindowTest : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the window and runs FormCreate, and has the device keep the
    // pictures it presents. Tests that check what FormCreate shows set
    // startLater in their constructor.
    void Start();

    // Handles what is waiting, then lets the application go idle once,
    // which draws a frame.
    void Idle();

    // Chooses a menu entry ("File/Open Source").
    bool Choose(const std::string& path);
    // Opens the file through File > Open Source, the dialog answered with it.
    void OpenThroughMenu(const std::string& path);

    // Clicks entry `index` of a list, as the user does with the left button.
    void ClickEntry(ui::ListBox& list, int index);
    // Sends a pointer move over Panel1 with the FLTK state word (buttons,
    // modifiers), at panel coordinates.
    void MoveOverPanel(int x, int y, int state);
    void PressOnPanel(int x, int y, int state, int button);
    void ReleaseOnPanel(int x, int y, int button);

    // Types text into Edit1 in place of what it holds.
    void TypeIntoEdit(const std::string& text);
    // Types text where Edit1's cursor is, key by key.
    void TypeKeys(const std::string& text);

    // The picture shown by the last present, 0xAARRGGBB per pixel; empty
    // without a device.
    std::vector<uint32_t> PanelPixels();
    static int CountNotWhite(const std::vector<uint32_t>& pixels);

    std::vector<std::string> MessageTexts() const;

    bool startLater = false;
    // What d3dMain's Direct3D object is made with; set in the constructor.
    Direct3DSettings direct3dSettings;
    RecordingResponder responder;
    std::unique_ptr<ui::Application> app;
    std::unique_ptr<TForm1> form;

private:
    void SendToForm(int event, int windowX, int windowY, int state, int button);
};
