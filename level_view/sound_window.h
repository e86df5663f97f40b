// The level's sound samples (View > Sounds): listed with their length and
// size, and played on a click through the system's audio. Without an
// audio device the status line says so; nothing fails.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>

#include <cstdint>
#include <string>
#include <vector>

#include "sound/sample_player.h"

namespace level_view {

class SoundWindow : public Fl_Double_Window {
public:
    SoundWindow();

    // Lists `samples` (each a whole WAVE file's bytes; kept), with what
    // listing them found wrong in `problems` (may be empty).
    void ShowSamples(std::vector<std::vector<std::uint8_t>> samples, const std::vector<std::string>& problems,
                     const std::string& title);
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
    std::vector<std::vector<std::uint8_t>> samples_;
    sound::SamplePlayer player_;
};

}  // namespace level_view
