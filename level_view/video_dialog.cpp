/*
 * Builds the video dialog's widgets and moves values between them and its owner. The constructor
 * lays out the fields, fills the defaults (1280 by 720, 30 fps, no turn) and routes the three
 * buttons and the window's own close to Pressed. Pressed calls onSave, onChoose or onCancel,
 * whichever is set. The owner reads and writes the fields as text, switches the dialog into its
 * making state, and reports progress and messages while frames are written. Label texts live in
 * member strings because FLTK's label() keeps only the pointer.
 */
#include "video_dialog.h"

#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Int_Input.H>

namespace level_view {

namespace {

constexpr int kWidth = 480, kHeight = 230;

}  // namespace

VideoDialog::VideoDialog() : Fl_Double_Window(kWidth, kHeight, "Save video") {
    what_ = new Fl_Box(10, 8, kWidth - 20, 22);
    what_->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_CLIP);
    name_ = new Fl_Input(70, 36, kWidth - 170, 25, "Name");
    name_->tooltip("Ending in .mp4 (H.264), .webm (VP9), or / for a folder of PNG frames");
    choose_ = new Fl_Button(kWidth - 95, 36, 85, 25, "Choose...");
    width_ = new Fl_Int_Input(70, 68, 60, 25, "Size");
    height_ = new Fl_Int_Input(150, 68, 60, 25, "x");
    fps_ = new Fl_Int_Input(270, 68, 50, 25, "fps");
    turn_ = new Fl_Float_Input(70, 100, 60, 25, "Turn");
    turn_->tooltip("Degrees a second the moveable turns about the vertical");
    auto* unit = new Fl_Box(135, 100, 140, 25, "degrees a second");
    unit->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    progress_ = new Fl_Progress(10, 134, kWidth - 20, 22);
    progress_->minimum(0);
    progress_->maximum(1);
    messageBox_ = new Fl_Box(10, 160, kWidth - 20, 30);
    messageBox_->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_WRAP | FL_ALIGN_CLIP);
    messageBox_->labelsize(12);
    save_ = new Fl_Button(kWidth - 190, kHeight - 33, 85, 25, "Save");
    cancel_ = new Fl_Button(kWidth - 95, kHeight - 33, 85, 25, "Close");
    // Closes the window's group so that later widgets are not added to it.
    end();
    width_->value("1280");
    height_->value("720");
    fps_->value("30");
    turn_->value("0");
    for (Fl_Widget* widget :
         {static_cast<Fl_Widget*>(choose_), static_cast<Fl_Widget*>(save_), static_cast<Fl_Widget*>(cancel_)})
        widget->callback(Pressed, this);
    // The window's close box also arrives at Pressed and falls to the cancel branch.
    callback(Pressed, this);
    ShowMaking(false);
}

void VideoDialog::SetSubject(const std::string& what, bool turns) {
    whatText_ = what;
    // whatText_ keeps the text alive for as long as the label points at it.
    what_->label(whatText_.c_str());
    if (turns) {
        turn_->activate();
    } else {
        turn_->deactivate();
    }
}

VideoFields VideoDialog::Fields() const {
    // An inactive turn reads as "0", so a subject that does not turn never passes on a typed turn.
    return VideoFields{name_->value(), width_->value(), height_->value(), fps_->value(),
                       turn_->active() ? turn_->value() : "0"};
}

void VideoDialog::SetFields(const VideoFields& fields) {
    name_->value(fields.name.c_str());
    width_->value(fields.width.c_str());
    height_->value(fields.height.c_str());
    fps_->value(fields.fps.c_str());
    turn_->value(fields.turn.c_str());
}

void VideoDialog::SetName(const std::string& name) {
    name_->value(name.c_str());
}

void VideoDialog::ShowMaking(bool making) {
    // turn_ is not in this list, so its state stays as SetSubject set it. Cancel also stays
    // active, so a video being made can still be stopped.
    for (Fl_Widget* widget :
         {static_cast<Fl_Widget*>(name_), static_cast<Fl_Widget*>(choose_), static_cast<Fl_Widget*>(width_),
          static_cast<Fl_Widget*>(height_), static_cast<Fl_Widget*>(fps_), static_cast<Fl_Widget*>(save_)}) {
        if (making) {
            widget->deactivate();
        } else {
            widget->activate();
        }
    }
    cancel_->label(making ? "Cancel" : "Close");
    // The bar is reset only when making ends; its label is cleared either way.
    if (!making) progress_->value(0);
    progress_->label("");
    redraw();
}

void VideoDialog::ShowProgress(std::size_t done, std::size_t total) {
    // A total of zero gets a maximum of 1, so "0 / 0 frames" shows an empty bar rather than a zero
    // range.
    progress_->maximum(total > 0 ? static_cast<float>(total) : 1.0f);
    progress_->value(static_cast<float>(done));
    progressText_ = std::to_string(done) + " / " + std::to_string(total) + " frames";
    progress_->label(progressText_.c_str());
}

void VideoDialog::ShowMessage(const std::string& message) {
    message_ = message;
    messageBox_->label(message_.c_str());
    redraw();
}

void VideoDialog::Pressed(Fl_Widget* widget, void* data) {
    auto* dialog = static_cast<VideoDialog*>(data);
    // Any widget other than Save or Choose, meaning Cancel or the window itself, goes to onCancel.
    if (widget == dialog->save_) {
        if (dialog->onSave) dialog->onSave();
    } else if (widget == dialog->choose_) {
        if (dialog->onChoose) dialog->onChoose();
    } else if (dialog->onCancel) {
        // Cancel, or the window's close box.
        dialog->onCancel();
    }
}

}  // namespace level_view
