// Frames, list selection and mouse input of the main window.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "main_form.h"
#include "main_unit.h"
#include "objects/selected_object_frame.h"
#include "render/standard_view.h"
#include "ui/exception_report.h"
#include "ui/message_box.h"
#include "ui/text_conversion.h"

namespace {

// Truncation toward zero that stays defined for any float: values beyond
// the 32-bit range stop at its ends and NaN gives 0.
int32_t TruncateToInt32(float value) {
    if (std::isnan(value)) return 0;
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated <= kLowest) return std::numeric_limits<int32_t>::min();
    if (truncated >= kHighest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(truncated);
}

void ResetCameraForSelection() {
    if (mouseCamera) {
        mouseCamera->ResetCamera();
        mouseCamera->SetZoom(6.0f);
    }
    cameraState = CameraState{0.0f, 0.0f, 6.0f, 0.0f, 0.0f};
}

}  // namespace

void TForm1::MyIdleHandler(Fl_Widget* Sender, bool& Done) {
    Done = true;
    FormPaint(Sender);
}

bool TForm1::ReadSpinFactor() {
    const std::string spinText = Edit1.Text();
    try {
        spinFactor_ = static_cast<float>(ui::StrToFloat(spinText));
        Edit1.MarkValid();
        reportedSpinText_.reset();
    } catch (const ui::ConvertError& error) {
        Edit1.MarkInvalid(error.what());
        if (!Edit1.HasFocus()) {
            // The frame ends here; the standard report shows the error once.
            if (reportedSpinText_ == spinText) return false;
            reportedSpinText_ = spinText;
            throw;
        }
        // Still being typed ("", "-", "1e"): shown in the box, and the last
        // number stays in use. Leaving the box with it brings the report.
        reportedSpinText_.reset();
    }
    if (mouseCamera) mouseCamera->SetSpinFactor(spinFactor_);
    return true;
}

void TForm1::FormPaint([[maybe_unused]] Fl_Widget* Sender) {
    if (!ReadSpinFactor()) return;
    if (!DeviceReady()) return;

    const CameraValues camera{TruncateToInt32(cameraState.rotY), TruncateToInt32(cameraState.rotX),
                              TruncateToInt32(cameraState.zoom), TruncateToInt32(cameraState.panX),
                              TruncateToInt32(cameraState.panY)};
    FrameWorkBudget budget;
    if (DrawSelectedObjectFrame(d3dDevice.get(), selectedMoveable, selectedStaticMesh, camera, &budget) < 0) {
        // The device is lost: reset it and set up what the reset dropped.
        // This frame is not shown again; the next one draws normally.
        d3dDevice->ResetDevice(d3dMain->FillPresentParameters(true));
        standard_view::SetUp(d3dDevice.get(), AspectRatio());
    }
    if (budget.Exhausted()) ReportHeavyObject(budget);
}

void TForm1::ReportHeavyObject(const FrameWorkBudget& budget) {
    if (heavyObjectReported_) return;
    heavyObjectReported_ = true;  // before the box: frames drawn while it is up say nothing
    std::string name;
    for (size_t k = 0; k < moveableObjects.size() && name.empty(); ++k) {
        if (moveableObjects[k].get() == selectedMoveable) name = "Moveable:" + ui::IntToStr(static_cast<long long>(k));
    }
    for (size_t k = 0; k < staticMeshObjects.size() && name.empty(); ++k) {
        if (staticMeshObjects[k].get() == selectedStaticMesh) {
            name = "Static Mesh:" + ui::IntToStr(static_cast<long long>(k));
        }
    }
    const size_t drawn = budget.PolygonsDrawn();
    const size_t all = drawn + budget.PolygonsLeftOut();
    ui::ShowMessageBox(name + " is too heavy to draw in full: only its first " +
                           ui::IntToStr(static_cast<long long>(drawn)) + " of " +
                           ui::IntToStr(static_cast<long long>(all)) + " polygons are shown.",
                       ui::ApplicationTitle(), this);
}

void TForm1::ListBox1Click([[maybe_unused]] Fl_Widget* Sender) {
    const int k = ListBox1.ItemIndex();
    if (opening_ || k < 0 || static_cast<size_t>(k) >= moveableObjects.size()) return;
    selectedStaticMesh = nullptr;
    ResetCameraForSelection();
    selectedMoveable = moveableObjects[static_cast<size_t>(k)].get();
    heavyObjectReported_ = false;
}

void TForm1::ListBox2Click([[maybe_unused]] Fl_Widget* Sender) {
    const int k = ListBox2.ItemIndex();
    if (opening_ || k < 0 || static_cast<size_t>(k) >= staticMeshObjects.size()) return;
    selectedMoveable = nullptr;
    ResetCameraForSelection();
    selectedStaticMesh = staticMeshObjects[static_cast<size_t>(k)].get();
    heavyObjectReported_ = false;
}

void TForm1::Panel1MouseMove([[maybe_unused]] Fl_Widget* Sender, ui::ShiftState Shift, int X, int Y) {
    if (!Shift.Contains(ui::ssRight) || !mouseCamera) return;
    if (Shift.Contains(ui::ssCtrl)) {
        cameraState.zoom = mouseCamera->DragZoom(Y);
    } else if (Shift.Contains(ui::ssShift)) {
        cameraState.panX = 20.0f * mouseCamera->DragPanX(X);
        cameraState.panY = 20.0f * mouseCamera->DragPanY(Y);
    } else {
        cameraState.rotY = mouseCamera->DragRotY(X);
        cameraState.rotX = mouseCamera->DragRotX(Y);
    }
}

void TForm1::Panel1MouseUp([[maybe_unused]] Fl_Widget* Sender, [[maybe_unused]] ui::MouseButton Button,
                           [[maybe_unused]] ui::ShiftState Shift, [[maybe_unused]] int X, [[maybe_unused]] int Y) {
    if (mouseCamera) mouseCamera->EndDrag();
}
