/*
 * Declares the options that choose one object of a level and reads the choice back after parsing.
 * TakeObject works only on a parser that went through DeclareObjectOptions, since it asks Given of
 * those options.
 */
#include "app/command_line/object_arguments.h"

namespace command_line {

void DeclareObjectOptions(OptionParser& parser, const std::string& moveable, const std::string& staticMesh,
                          const std::optional<std::string>& wholeLevel) {
    if (wholeLevel) parser.Flag("--level", *wholeLevel);
    parser.Value("--moveable", "N", moveable);
    parser.Value("--static", "N", staticMesh);
    // CLI11 refuses these pairs while parsing, so TakeObject sees at most one of the options.
    parser.Excludes("--moveable", "--static");
    if (wholeLevel) {
        parser.Excludes("--level", "--moveable");
        parser.Excludes("--level", "--static");
    }
}

base::Result<std::optional<ObjectChoice>> TakeObject(const OptionParser& parser) {
    using Taken = base::Result<std::optional<ObjectChoice>>;
    // Given is asked of --level only when it was declared, and the refusal below names --level
    // only for commands that take it.
    const bool levelTaken = parser.Declares("--level");
    if (levelTaken && parser.Given("--level")) return std::optional<ObjectChoice>();
    const bool moveable = parser.Given("--moveable");
    if (!moveable && !parser.Given("--static"))
        return Taken::Failure(parser.Command() + " needs " + (levelTaken ? "--level, " : "") +
                              "--moveable N or --static N");
    // When neither option was given the refusal above has returned, so the option read here is the
    // one given. Its index may be negative here.
    const base::Result<std::int64_t> index = parser.WholeNumber(moveable ? "--moveable" : "--static");
    if (!index) return Taken::Failure(index.error());
    return std::optional<ObjectChoice>(
        ObjectChoice{moveable ? world::LevelPart::Kind::Moveable : world::LevelPart::Kind::Static, *index});
}

}  // namespace command_line
