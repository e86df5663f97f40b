/*
 * Writes a level's sound samples as WAV files through ExportIntoFolder. The plan lists the samples
 * and reports into the level's problems. Each file's bytes are copied unchanged from the level's
 * sample data, starting at the sample's offset and running for its size.
 */
#include "app/command_line/export_sounds_command.h"

#include <cstdint>
#include <string>
#include <vector>

#include "world/sound_samples.h"

namespace command_line {

void DeclareExportSoundsOptions(OptionParser& parser) {
    DeclareFolderExportOptions(parser,
                               "write every sound sample, as stored, as sample_NNN.wav into the folder --out DIR");
}

int RunExportSoundsCommand(const FolderExportOptions& options, std::ostream& err) {
    std::vector<world::SoundSample> samples;
    return ExportIntoFolder(options, err, [&](const trLevel& level, ProblemList& problems) {
        samples = world::ListSoundSamples(level, problems);
        return FolderFiles{"sound samples", samples.size(), [](std::size_t s) { return Numbered("sample", s, "wav"); },
                           [&level, &samples](std::size_t s, std::vector<std::uint8_t>* bytes, std::string*) {
                               const std::uint8_t* first = level.sampleData.data() + samples[s].offset;
                               bytes->assign(first, first + samples[s].size);
                               // The copy has no failure to report, so the reason string is left
                               // untouched.
                               return true;
                           }};
    });
}

}  // namespace command_line
