/*
 * Runs --compare. It opens two levels, the second on another thread when one can be started, and
 * gathers each level's problem lines. It then compares their records and writes the result to
 * standard output as text or as one JSON object. With --json and more than two files, each
 * neighbouring pair becomes one JSON line through RunJobLines. The check refuses fewer than two
 * files, and more than two without --json. The exit code is same, different or trouble, and a
 * failed write to standard output outranks the comparison's answer.
 */
#include "app/command_line/compare_command.h"

#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>

#include "app/command_line/command_level.h"
#include "app/command_line/comparison_report.h"
#include "app/command_line/info_report.h"
#include "app/command_line/many_levels.h"
#include "app/command_line/opening_failure.h"
#include "comparison/compare_levels.h"
#include "document/open_level_document.h"
#include "text_output/program_message.h"
#include "text_output/standard_output.h"

namespace command_line {

namespace {

// Any std::exception thrown while opening becomes a failed Result carrying OpeningFailureMessage,
// so one unreadable file gives a message, not an end to the run.
base::Result<CommandLevel> Open(const std::string& path) {
    try {
        return document::OpenLevelDocument(path);
    } catch (const std::exception&) {
        return base::Result<CommandLevel>::Failure(OpeningFailureMessage(path));
    }
}

// Two levels opened at once, and what differs between them; or why not.
struct ComparedFiles {
    // Empty when either file failed to open or memory ran out comparing; `error` then says why.
    std::optional<comparison::LevelComparison> comparison;
    std::string error;
    // Filled only when both levels opened.
    std::vector<std::string> problemsA, problemsB;
};

ComparedFiles CompareFiles(const std::string& fileA, const std::string& fileB, const world::ObjectTypeNames& names) {
    ComparedFiles result;
    std::future<base::Result<CommandLevel>> second;
    try {
        // std::async with launch::async throws system_error when it cannot start a thread;
        // `second` then stays invalid and B is opened after A on this thread.
        second = std::async(std::launch::async, [&fileB] { return Open(fileB); });
    } catch (const std::system_error&) {
        // No thread to be had: one after the other.
    }
    // A is opened here while B may be opening on the other thread.
    base::Result<CommandLevel> a = Open(fileA);
    // get() waits for the other thread's open to finish.
    base::Result<CommandLevel> b = second.valid() ? second.get() : Open(fileB);
    if (!a || !b) {
        // When both fail, only A's error is kept.
        result.error = !a ? a.error() : b.error();
        return result;
    }
    result.problemsA = (*a)->Problems().Lines();
    result.problemsB = (*b)->Problems().Lines();
    try {
        result.comparison = comparison::CompareLevels((*a)->Records(), (*b)->Records(), names);
    } catch (const std::bad_alloc&) {
        result.error = "Cannot compare \"" + fileA + "\" with \"" + fileB + "\": there is not memory enough.";
    }
    return result;
}

std::string ProblemsJson(const std::vector<std::string>& problems) {
    std::string json = "[";
    // Each problem is escaped by JsonString and joined by commas: {"x","y"} gives ["x","y"], and
    // none gives [].
    for (std::size_t p = 0; p < problems.size(); ++p) json += (p > 0 ? "," : "") + JsonString(problems[p]);
    return json + "]";
}

// The pair's JSON line; its problems join the comparison's object.
JobLine PairLine(const std::string& fileA, const std::string& fileB, const world::ObjectTypeNames& names) {
    const ComparedFiles compared = CompareFiles(fileA, fileB, names);
    // A failed pair still yields a line, such as {"a":"A.tr4","b":"B.tr4","error":"..."}, with
    // kCompareTrouble and the error carried for standard error.
    if (!compared.comparison)
        return JobLine{"{\"a\":" + JsonString(fileA) + ",\"b\":" + JsonString(fileB) +
                           ",\"error\":" + JsonString(compared.error) + "}",
                       kCompareTrouble, compared.error};
    std::string line = ComparisonJson(*compared.comparison, fileA, fileB);
    // ComparisonJson strips its trailing newline, so the last character is the object's closing
    // brace; removing it lets the problem arrays join the same object before a brace is added
    // back.
    line.pop_back();  // the closing brace
    line += ",\"problemsA\":" + ProblemsJson(compared.problemsA) +
            ",\"problemsB\":" + ProblemsJson(compared.problemsB) + "}";
    return JobLine{std::move(line), compared.comparison->Same() ? kCompareSame : kCompareDifferent, {}};
}

// kCompareSame here only means the write succeeded; callers treat any other value as trouble.
int Write(const std::string& text, std::ostream& err) {
    std::string error;
    if (text_output::WriteStandardOutput(text, &error)) return kCompareSame;
    text_output::PrintError(err, "cannot write the comparison to standard output: " + error);
    return kCompareTrouble;
}

}  // namespace

void DeclareCompareOptions(OptionParser& parser) {
    parser.CommandTakingLevels(
        "compare two versions of a level, A and B: what was added, removed, moved or changed; exit 0 when they "
        "are the same, 1 when they differ, 2 on trouble");
    parser.Flag("--json",
                "write the comparison as one JSON object; with more than two files, each compared with the one "
                "before it, one object a line");
    DeclareNamesOption(parser);
}

base::Result<CompareOptions> CheckCompareOptions(const OptionParser& parser) {
    using Checked = base::Result<CompareOptions>;
    base::Result<std::vector<std::string>> levels = parser.Levels();
    if (!levels) return Checked::Failure(levels.error());
    base::Result<TypeNames> names = TakeTypeNames(parser);
    if (!names) return Checked::Failure(names.error());
    CompareOptions options{std::move(*levels), parser.Given("--json"), std::move(*names)};
    // Counted after --names is checked, so a bad names table is reported before a wrong number of
    // files.
    if (options.files.size() < 2) return Checked::Failure("--compare needs two levels: --compare A.tr4 B.tr4");
    if (options.files.size() > 2 && !options.json)
        return Checked::Failure("--compare compares two levels, but " + std::to_string(options.files.size()) +
                                " are given; with --json it compares each with the one before it");
    return options;
}

int RunCompareCommand(const CompareOptions& options, std::ostream& err) {
    PrintNameWarnings(options.names, err);
    const world::ObjectTypeNames& names = options.names.names;
    // n files make n-1 pairs, pair i comparing files[i] with files[i+1]: four files give three
    // lines.
    if (options.json && options.files.size() > 2) {
        return RunJobLines(
            options.files.size() - 1,
            [&](std::size_t pair) { return PairLine(options.files[pair], options.files[pair + 1], names); }, err,
            "Comparing levels");
    }
    // Exactly two files reach here, since the check refuses more than two without --json and more
    // than two with --json are handled above.
    const std::string& fileA = options.files[0];
    const std::string& fileB = options.files[1];
    if (options.json) {
        const JobLine line = PairLine(fileA, fileB, names);
        if (!line.error.empty()) text_output::PrintError(err, line.error);
        const int written = Write(line.line + '\n', err);
        // A failed write gives kCompareTrouble even when the levels compared.
        return written != kCompareSame ? written : line.exitCode;
    }
    const ComparedFiles compared = CompareFiles(fileA, fileB, names);
    if (!compared.comparison) {
        text_output::PrintError(err, compared.error);
        return kCompareTrouble;
    }
    // Problems of damaged levels are warned of before the comparison text is written.
    for (const std::string& problem : compared.problemsA) text_output::PrintWarning(err, fileA + ": " + problem);
    for (const std::string& problem : compared.problemsB) text_output::PrintWarning(err, fileB + ": " + problem);
    const int written = Write(ComparisonText(*compared.comparison, fileA, fileB), err);
    if (written != kCompareSame) return written;
    return compared.comparison->Same() ? kCompareSame : kCompareDifferent;
}

}  // namespace command_line
