/*
 * Turns what plays in the view into a video file: a flyby sequence in the flyby player, or a
 * moveable's animation in object mode. ShowDialog captures that subject and proposes a name beside
 * the level. Save checks the dialog's fields and starts the BackgroundVideo. A repeating FLTK
 * timeout, Poll, shows progress until the work ends, and then Ended finishes it and reports. While
 * a video is being made, opening the tool only reshows its dialog. Hiding the window cancels the
 * video and discards it.
 */
#include "save_video_tool.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "file_output/same_file.h"
#include "flyby_player_tool.h"
#include "object_mode_tool.h"
#include "text_output/terminal_text.h"
#include "ui/save_dialog.h"
#include "video/animation_frames.h"
#include "video/flyby_frames.h"
#include "video/frame_sink.h"

namespace level_view {

namespace {

// Poll reads the background video ten times a second.
constexpr double kPollSeconds = 0.1;

// The whole text must be an int: empty text, trailing characters as in "12px", or a value out of
// int range give nothing.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The whole text must be a finite double: empty text, "1.5x", infinity or NaN give nothing.
std::optional<double> Decimal(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// One decimal: 12.345 gives "12.3 s".
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

}  // namespace

SaveVideoTool::SaveVideoTool(ToolHost& host) : LevelTool(host) {}

// A pending poll would call back into a destroyed tool, so the timeout is removed first.
SaveVideoTool::~SaveVideoTool() {
    Fl::remove_timeout(Poll, this);
}

std::vector<MenuEntry> SaveVideoTool::MenuEntries() const {
    return {{"File/Save video...", 0, FL_MENU_DIVIDER, 0, "", ""}};
}

void SaveVideoTool::Run(int, bool) {
    ShowDialog();
}

// Object mode is checked first: there only a shown moveable counts, and the flyby player is not
// looked at.
std::optional<VideoSubject> SaveVideoTool::Playing(std::string* what) const {
    ToolHost& host = host_;
    LevelSession& session = host.Session();
    if (!session.HasLevel()) return std::nullopt;
    VideoSubject subject;
    subject.document = session.SharedDocument();
    if (host.ObjectMode()) {
        ObjectModeTool* objects = host.Find<ObjectModeTool>();
        // Any shown object that is not a moveable gives nothing.
        if (objects == nullptr || !objects->ShownObject() ||
            objects->ShownObject()->kind != world::ObjectSummary::Kind::Moveable)
            return std::nullopt;
        subject.moveable = objects->ShownObject()->index;
        const AnimationPlayback& playback = objects->Playback();
        // A moveable with no clips keeps no clip and is described as at rest.
        if (playback.ClipCount() > 0) subject.clip = playback.Clip();
        *what = DescribeObject(*objects->ShownObject(), &host.TypeNames()) +
                (subject.clip ? ", animation " + std::to_string(*subject.clip) : ", at rest");
        return subject;
    }
    FlybyPlayerTool* player = host.Find<FlybyPlayerTool>();
    // The player must be shown, with a non-empty playback and a chosen sequence. That sequence's
    // place indexes the level's flybys to name its number.
    if (player == nullptr || !player->Shown() || player->Playback().Empty() || !player->Playback().Sequence())
        return std::nullopt;
    subject.path = player->Playback().Path();
    const std::size_t place = *player->Playback().Sequence();
    *what = "Flyby sequence " + std::to_string(session.Hidden().flybys[place].sequence) + ", " +
            Seconds(subject.path->Duration());
    return subject;
}

bool SaveVideoTool::ShowDialog() {
    // A video in progress keeps the subject it started with, so its dialog is only brought back.
    if (Making()) {
        dialog_->show();
        return true;
    }
    std::string what;
    // The subject is captured here. Changes to what plays afterwards reach a video only when the
    // dialog is opened again.
    subject_ = Playing(&what);
    if (!subject_) {
        host_.ShowNotice(
            "Save video: play a flyby (View > Flyby player) or show a moveable in object mode (Tab) first.");
        return false;
    }
    // The dialog is built once. Its callbacks capture this tool, which owns the dialog.
    if (!dialog_) {
        dialog_ = std::make_unique<VideoDialog>();
        dialog_->onSave = [this] { Save(); };
        // During a video, Cancel stops the work and leaves the dialog open to report how it ended;
        // otherwise Cancel closes the dialog.
        dialog_->onCancel = [this] {
            if (Making())
                Cancel();
            else
                dialog_->hide();
        };
        dialog_->onChoose = [this] {
            ui::SaveDialog choose;
            choose.Title = "Save video";
            choose.Filter = "MP4 video (*.mp4)|*.mp4|WebM video (*.webm)|*.webm";
            choose.StartName = std::filesystem::path(dialog_->Fields().name).filename().string();
            if (choose.Execute()) dialog_->SetName(choose.FileName());
        };
    }
    const std::filesystem::path level(host_.Session().Path());
    const std::string stem = level.stem().string();
    // For a level at levels/city.lvl, moveable 5 with clip 2 gives
    // levels/city_moveable_5_animation_2.mp4, and a flyby gives levels/city_flyby.mp4.
    const std::string name = subject_->path
                                 ? stem + "_flyby.mp4"
                                 : stem + "_moveable_" + std::to_string(subject_->moveable) +
                                       (subject_->clip ? "_animation_" + std::to_string(*subject_->clip) : "") + ".mp4";
    dialog_->SetName((level.parent_path() / name).string());
    // The flag is true for a moveable and false for a flyby, which is the only case where the turn
    // is ignored.
    dialog_->SetSubject(what, !subject_->path);
    dialog_->ShowMessage("");
    dialog_->ShowMaking(false);
    dialog_->show();
    return true;
}

bool SaveVideoTool::Save() {
    // Refused while a video is being made, or before ShowDialog has set a subject and built the
    // dialog.
    if (Making() || !subject_ || !dialog_) return false;
    const VideoFields fields = dialog_->Fields();
    const auto refuse = [this](const std::string& why) {
        dialog_->ShowMessage(why);
        return false;
    };
    const std::optional<video::VideoFormat> format = video::FormatOfName(fields.name);
    if (!format) return refuse("The name ends in .mp4 or .webm for a video, or / for a folder of PNG frames.");
    // A name that reaches the open level file, even by another path, is refused.
    if (file_output::IsSameFile(fields.name, host_.Session().Path()))
        return refuse("The video would replace the level itself.");
    const std::optional<int> width = WholeNumber(fields.width), height = WholeNumber(fields.height),
                             fps = WholeNumber(fields.fps);
    if (!width || !height) return refuse("The size is two whole numbers of pixels.");
    if (!fps || *fps < 1 || *fps > video::kMostFps)
        return refuse("The frames a second are a whole number from 1 to " + std::to_string(video::kMostFps) + ".");
    const std::optional<double> turn = Decimal(fields.turn);
    // The turn is checked even for a flyby, though a flyby then drops it.
    if (!turn || std::abs(*turn) > video::kFastestTurn)
        return refuse("The turn is from -" + std::to_string(static_cast<int>(video::kFastestTurn)) + " to " +
                      std::to_string(static_cast<int>(video::kFastestTurn)) + " degrees a second.");
    const video::VideoSettings settings{*width, *height, *fps};
    // SettingsFault adds the format's own limits on these settings; any non-empty text refuses.
    if (const std::string fault = video::SettingsFault(settings, *format); !fault.empty()) return refuse(fault);
    VideoSubject subject = *subject_;
    // A flyby follows its own camera path, so its turn is forced to 0.
    subject.turn = subject.path ? 0.0 : *turn;
    name_ = fields.name;
    making_.Start(std::move(subject), settings, name_);
    dialog_->ShowMaking(true);
    dialog_->ShowProgress(0, 0);
    dialog_->ShowMessage("Making " + text_output::TerminalText(name_) + "...");
    // Progress is read on the window's side by this timeout, which Poll re-arms until the video
    // ends.
    Fl::add_timeout(kPollSeconds, Poll, this);
    return true;
}

void SaveVideoTool::Cancel() {
    if (!Making()) return;
    making_.Cancel();
    // The work ends later. Poll then sees it as ended, and Ended reports the cancel.
    dialog_->ShowMessage("Cancelling...");
}

void SaveVideoTool::Poll(void* data) {
    auto* tool = static_cast<SaveVideoTool*>(data);
    // Once the video has ended no new timeout is armed, so polling stops here.
    if (tool->making_.Ended()) {
        tool->Ended();
        return;
    }
    tool->dialog_->ShowProgress(tool->making_.FramesDone(), tool->making_.FrameCount());
    Fl::repeat_timeout(kPollSeconds, Poll, data);
}

void SaveVideoTool::Ended() {
    ProblemList problems;
    const video::MadeVideo made = making_.Finish(problems);
    dialog_->ShowMaking(false);
    std::string message;
    switch (made.result) {
        case video::Recorded::kDone:
            message = "Saved " + std::to_string(made.frames) + " frames as " + text_output::TerminalText(name_) + " (" +
                      made.encoding + ")";
            if (made.cut) message += "; it plays longer than an hour: the video holds its first hour";
            if (made.framesDrawnInPart > 0)
                message += "; " + std::to_string(made.framesDrawnInPart) + " frames drawn in part";
            // The bar is set to frames of frames so it reads as complete.
            dialog_->ShowProgress(made.frames, made.frames);
            break;
        case video::Recorded::kStopped:
            message = "Cancelled: nothing was saved.";
            break;
        case video::Recorded::kFailed:
            message = "Cannot save the video: " + text_output::TerminalText(made.error);
            break;
    }
    dialog_->ShowMessage(message);
    host_.ShowNotice(message);
}

void SaveVideoTool::LevelShown() {
    // A video being made holds its own document: it goes on.
    if (Making()) return;
    // The captured subject belongs to the old level, so it is dropped and the dialog closed.
    // ShowDialog has to run again.
    subject_.reset();
    if (dialog_) dialog_->hide();
}

void SaveVideoTool::WindowHidden() {
    // A video in progress is cancelled and finished with its problems discarded. The timeout is
    // removed so that Poll never runs after the window is gone.
    if (Making()) {
        making_.Cancel();
        making_.Finish(ProblemList::Discarded());
        Fl::remove_timeout(Poll, this);
    }
    if (dialog_) dialog_->hide();
}

}  // namespace level_view
