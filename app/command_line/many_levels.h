// Work over many level files at once (--info, --list, --check and
// --compare with several files): each file's job runs on one of the cores
// the program may use, and its line goes to standard output as JSON Lines,
// in the order of the files, as soon as it and every line before it are
// done. A file that cannot be read gives its own line and the others go
// on. On a terminal, a progress bar on standard error says how many files
// are done, of how many, and the time left; never on a pipe.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/command_line/command_level.h"

namespace command_line {

// What one job gives: its line (without its line end), its exit code, and
// an error to say on standard error (empty for none).
struct JobLine {
    std::string line;
    int exitCode = 0;
    std::string error;
};

// The cores this process may run on (its affinity), at least one.
unsigned UsableCores();

// Runs job(0) ... job(jobs - 1) on up to UsableCores() threads, writes
// their lines in order, and returns the largest exit code of any job, or
// 1 when standard output cannot be written (said on `err`). A job that
// throws ends the run with its exception, after the jobs running finish.
// Jobs may run ahead of the line being written by a few each thread, no
// more: a slow file does not make the others' lines pile up in memory.
int RunJobLines(std::size_t jobs, const std::function<JobLine(std::size_t job)>& job, std::ostream& err,
                const std::string& label);

// The job of one file: `use` of the level opened, or, when it cannot be
// opened (or `use` runs out of memory), the line {"file": ..., "error": ...}
// with exit code 1 and the error said.
JobLine LevelJob(const std::string& path, const std::function<JobLine(CommandLevel& level)>& use);

// The line {"file": "<path>", "error": "<message>"}.
std::string FileErrorLine(const std::string& path, const std::string& message);

}  // namespace command_line
