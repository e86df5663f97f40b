/*
 * Writes a level's texture pages as PNG files through ExportIntoFolder. The plan chooses the
 * 32-bit and 16-bit page sets and numbers the 32-bit pages first and the 16-bit ones after them in
 * one run of indices. Each page is encoded only when the folder export asks for its bytes.
 */
#include "app/command_line/export_pages_command.h"

#include <cstdint>
#include <string>
#include <vector>

#include "file_output/png_file.h"
#include "world/page_pixels.h"
#include "world/page_set.h"

namespace command_line {

void DeclareExportPagesOptions(OptionParser& parser) {
    DeclareFolderExportOptions(
        parser, "write every texture page as page_NNN.png (16-bit ones as page16_NNN.png) into the folder --out DIR");
}

int RunExportPagesCommand(const FolderExportOptions& options, std::ostream& err) {
    // Both sets of pages live as long as the export.
    world::PageSet pages32, pages16;
    return ExportIntoFolder(options, err, [&](const trLevel& level, ProblemList&) {
        // The whole pages of each set: 32-bit ones as "page_NNN.png", and
        // the 16-bit ones apart as "page16_NNN.png", alpha kept.
        pages32 = world::ChoosePages(level, 0, false);
        pages16 = world::ChoosePages(level, 0, true);
        // A 32-bit choice that came back sixteen-bit is emptied, so no page_NNN file is written
        // from a sixteen-bit set.
        if (pages32.sixteenBit) pages32 = world::PageSet{};
        // Integer division keeps only whole pages: bytes holding two and a half pages give a count
        // of 2.
        pages32.pageCount = static_cast<std::uint32_t>(pages32.bytes / pages32.PageBytes());
        pages16.pageCount = static_cast<std::uint32_t>(pages16.bytes / pages16.PageBytes());
        const std::size_t first16 = pages32.pageCount;
        return FolderFiles{
            "pages", first16 + pages16.pageCount,
            [first16](std::size_t i) {
                // One index runs over both sets. With three 32-bit pages and two 16-bit ones, i
                // from 0 to 2 gives page_000 to page_002, and i = 4 gives page16_001.
                return i < first16 ? Numbered("page", i, "png") : Numbered("page16", i - first16, "png");
            },
            [first16, &pages32, &pages16](std::size_t i, std::vector<std::uint8_t>* encoded, std::string* error) {
                const world::PageSet& pages = i < first16 ? pages32 : pages16;
                const auto page = static_cast<std::uint32_t>(i < first16 ? i : i - first16);
                return file_output::EncodePng(world::kPageSide, world::kPageSide, world::PagePixels(pages, page),
                                              file_output::PngAlpha::Kept, encoded, error);
            }};
    });
}

}  // namespace command_line
