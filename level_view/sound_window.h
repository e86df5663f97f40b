// The level's sound samples (View > Sounds): listed with their length and
// size, and played on a click through the system's audio. Without an
// audio device the status line says so; nothing fails.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sound/sample_player.h"

namespace level_view {

// The samples a window lists: views of a level's sample block, never
// copies (a sparse block of gigabytes costs nothing until a sample is
// played).
struct SampleViews {
    std::shared_ptr<const void> owner;                   // keeps the bytes viewed
    std::vector<std::span<const std::uint8_t>> samples;  // each a whole sound file's bytes
    // Why the bytes can no longer be trusted (the file they are mapped from
    // changed on disk), or "" while they can.
    std::function<std::string()> changed;
};

class SoundWindow : public Fl_Double_Window {
public:
    SoundWindow();

    // Lists the samples, with what listing them found wrong in `problems`
    // (may be empty); lists none and says why when they changed.
    void ShowSamples(SampleViews samples, const std::vector<std::string>& problems, const std::string& title);
    // Plays sample `index` as a click on its row does.
    void PlaySample(std::size_t index);

    std::vector<std::string> Rows() const;
    std::string StatusText() const { return statusText_; }
    void hide() override;

private:
    static void RowPicked(Fl_Widget* widget, void* data);
    void SetStatus(std::string text);

    Fl_Hold_Browser* list_;
    Fl_Box* status_;
    std::string statusText_;
    std::string title_;
    SampleViews samples_;
    sound::SamplePlayer player_;
};

}  // namespace level_view
