/*
 * Lists a level's sound samples in a browser with a status line under it, and plays the sample
 * whose row is clicked. ShowSamples stops any playback and takes the sample views. It then either
 * fills one row per sample through Describe, or shows only the reason the views' changed hook
 * gives when the mapped file changed. A click reaches RowPicked, which turns the browser's 1-based
 * line into a 0-based index for PlaySample. PlaySample asks the changed hook again before
 * decoding, because the file can change after listing. Status and title text pass through
 * ShownText and are kept in members, because the widgets' labels keep only a pointer to them.
 */
#include "sound_window.h"

#include <cctype>
#include <cstdio>
#include <new>
#include <utility>

#include "shown_text.h"
#include "sound/decoded_sample.h"

namespace level_view {

namespace {

// Height of the status box at the window's bottom; the browser takes the rest of the height.
constexpr int kStatusHeight = 22;

// One row's text: the sample's index, its length in seconds when its format can be read, and its
// size.
std::string Describe(std::size_t index, std::span<const std::uint8_t> bytes) {
    std::string row = "Sample " + std::to_string(index) + " \u00b7 ";
    sound::SampleFormat format;
    std::string error;
    if (sound::ReadSampleFormat(bytes.data(), bytes.size(), &format, &error)) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f s", format.Seconds());
        row += seconds;
    } else {
        row += "not a sound file libsndfile reads";
    }
    char size[32];
    // The size in KiB with one decimal: 1536 bytes shows as " · 1.5 KB".
    std::snprintf(size, sizeof size, " \u00b7 %.1f KB", static_cast<double>(bytes.size()) / 1024.0);
    return row + size;
}

}  // namespace

// The browser is the resizable child, so it alone grows with the window while the status box keeps
// its height. end() closes the group, so later widgets are not added to this window.
SoundWindow::SoundWindow() : Fl_Double_Window(420, 480, "Sounds") {
    list_ = new Fl_Hold_Browser(0, 0, w(), h() - kStatusHeight);
    list_->callback(RowPicked, this);
    status_ = new Fl_Box(0, h() - kStatusHeight, w(), kStatusHeight);
    status_->box(FL_THIN_DOWN_BOX);
    status_->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    status_->labelsize(12);
    end();
    resizable(list_);
    size_range(200, 150);
}

// Playback stops before the samples are replaced, so nothing from the previous list keeps playing
// under the new one.
void SoundWindow::ShowSamples(SampleViews samples, const std::vector<std::string>& problems, const std::string& title) {
    player_.Stop();
    samples_ = std::move(samples);
    // The bounded title is kept in title_ because the window's label keeps a pointer to the text,
    // not a copy of it.
    title_ = ShownText(title);
    label(title_.c_str());
    list_->clear();
    // When the hook reports a change, the views are dropped so no later click decodes them. The
    // reason is shown with its first letter raised, and the list stays empty.
    if (std::string changed = samples_.changed ? samples_.changed() : std::string(); !changed.empty()) {
        samples_.samples.clear();
        changed[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(changed[0])));
        SetStatus(changed);
        show();
        return;
    }
    const std::size_t count = samples_.samples.size();
    for (std::size_t s = 0; s < count; ++s) list_->add(Describe(s, samples_.samples[s]).c_str());
    // A count of 1 reads "1 sample: …" and a count of 3 reads "3 samples: …"; only the first
    // problem is appended.
    std::string text = std::to_string(count) + (count == 1 ? " sample" : " samples") + ": click one to hear it";
    if (!problems.empty()) text += "  |  " + problems.front();
    SetStatus(text);
    show();
}

std::vector<std::string> SoundWindow::Rows() const {
    std::vector<std::string> rows;
    for (int line = 1; line <= list_->size(); ++line) rows.emplace_back(list_->text(line));
    return rows;
}

// An index past the list does nothing, which also covers a list dropped after a change. The hook
// is asked again because the file may have changed since listing.
void SoundWindow::PlaySample(std::size_t index) {
    if (index >= samples_.samples.size()) return;
    if (const std::string changed = samples_.changed ? samples_.changed() : std::string(); !changed.empty()) {
        SetStatus("Sample " + std::to_string(index) + " is not played: " + changed);
        return;
    }
    sound::DecodedSample sample;
    std::string error;
    const std::span<const std::uint8_t> bytes = samples_.samples[index];
    // Decoding a large sample can run out of memory; the bad_alloc is caught and shown in the
    // status line instead of ending the program.
    try {
        if (!sound::DecodeSample(bytes.data(), bytes.size(), &sample, &error)) {
            SetStatus("Sample " + std::to_string(index) + " cannot be read: " + error);
            return;
        }
    } catch (const std::bad_alloc&) {
        SetStatus("Sample " + std::to_string(index) + " is not played: there is not enough memory to decode it");
        return;
    }
    // A failure to play, such as having no audio device, only changes the status line.
    if (!player_.Play(std::move(sample), &error)) {
        SetStatus("Sample " + std::to_string(index) + " is not played: " + error);
        return;
    }
    SetStatus("Playing sample " + std::to_string(index));
}

// Closing the window stops playback before the base class hides it.
void SoundWindow::hide() {
    player_.Stop();
    Fl_Double_Window::hide();
}

void SoundWindow::RowPicked(Fl_Widget*, void* data) {
    auto* window = static_cast<SoundWindow*>(data);
    const int line = window->list_->value();
    if (line > 0) window->PlaySample(static_cast<std::size_t>(line - 1));
}

// The bounded text is kept in statusText_ because the box keeps a pointer to its label, and redraw
// makes the new label show.
void SoundWindow::SetStatus(std::string text) {
    statusText_ = ShownText(text);
    status_->label(statusText_.c_str());
    status_->redraw();
}

}  // namespace level_view
