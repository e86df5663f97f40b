/*
 * Runs numbered jobs on up to one thread per usable core and writes their lines to standard output
 * in job order. Finished lines wait in a map until every earlier line is written. A window stops
 * threads from taking jobs too far ahead of the line being written. The exit code is the largest
 * of the jobs' codes and a failed write. A job's exception stops new work and is rethrown once
 * every thread has joined.
 */
#include "app/command_line/many_levels.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <ostream>
#include <system_error>
#include <thread>
#include <vector>

#include "app/command_line/exit_codes.h"
#include "app/command_line/info_report.h"
#include "app/command_line/opening_failure.h"
#include "document/open_level_document.h"
#include "text_output/program_message.h"
#include "text_output/progress_bar.h"
#include "text_output/standard_output.h"

namespace command_line {

namespace {

// Jobs each thread may run ahead of the line being written.
constexpr std::size_t kAheadPerThread = 2;

}  // namespace

// Counts the cores this process may run on. If the affinity cannot be read, it falls back to the
// hardware count, and it never returns less than 1.
unsigned UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

int RunJobLines(std::size_t jobs, const std::function<JobLine(std::size_t job)>& job, std::ostream& err,
                const std::string& label) {
    const std::size_t threads = std::max<std::size_t>(1, std::min<std::size_t>(UsableCores(), jobs));
    const std::size_t window = threads * kAheadPerThread;
    const bool barShown = text_output::ProgressBar::StandardErrorIsATerminal();
    // The bar is hidden before each line only when it and the output share a terminal, so lines
    // don't mix with it.
    const bool outputShared = barShown && isatty(STDOUT_FILENO) == 1;
    text_output::ProgressBar bar(err, barShown, label, jobs);
    bar.ShowTimeLeft();
    bar.Show(0);

    std::mutex lock;
    std::condition_variable written;
    std::size_t next = 0;     // the next job to take
    std::size_t writing = 0;  // the next line to write
    std::map<std::size_t, JobLine> done;
    int exitCode = kExitSuccess;
    bool writeFailed = false;
    std::exception_ptr failure;

    // Writes the lines that are next in order; called with the lock held.
    const auto writeReady = [&] {
        for (auto ready = done.find(writing); ready != done.end(); ready = done.find(writing)) {
            JobLine& line = ready->second;
            if (outputShared) bar.Hide();
            if (!line.error.empty()) text_output::PrintError(err, line.error);
            std::string error;
            // After the first failed write, later lines are not written, but their error messages
            // and exit codes still count.
            if (!writeFailed && !text_output::WriteStandardOutput(line.line + '\n', &error)) {
                writeFailed = true;
                if (outputShared) bar.Hide();
                text_output::PrintError(err, "cannot write to standard output: " + error);
            }
            exitCode = std::max(exitCode, line.exitCode);
            done.erase(ready);
            ++writing;
            bar.Show(writing);
        }
        // Wakes the threads waiting for the window to move.
        written.notify_all();
    };

    const auto work = [&] {
        std::unique_lock<std::mutex> held(lock);
        while (true) {
            // Waits until all jobs are taken, a job has thrown, or the window has room.
            written.wait(held, [&] { return next >= jobs || failure || next < writing + window; });
            if (next >= jobs || failure) return;
            const std::size_t mine = next++;
            // The job runs without the lock, so other threads can take jobs and write lines
            // meanwhile.
            held.unlock();
            JobLine line;
            std::exception_ptr thrown;
            try {
                line = job(mine);
            } catch (...) {
                thrown = std::current_exception();
            }
            held.lock();
            // Only the first exception is kept. The failed job's line never arrives, so writing
            // stops there, and the other threads return at their next wait check.
            if (thrown) {
                if (!failure) failure = thrown;
                written.notify_all();
                return;
            }
            done.emplace(mine, std::move(line));
            writeReady();
        }
    };

    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // A thread that cannot be started is not fatal: the threads already running and the
            // calling thread take the jobs.
            break;  // no more threads to be had: the others do the work
        }
    }
    // The calling thread works too, so at least one thread always runs the jobs.
    work();
    for (std::thread& helper : helpers) helper.join();
    // Rethrown only after every helper has joined, so no thread still uses these locals.
    if (failure) std::rethrow_exception(failure);
    return writeFailed ? std::max(exitCode, kExitCannotOpen) : exitCode;
}

std::string FileErrorLine(const std::string& path, const std::string& message) {
    // Both strings go through JsonString for quoting, so the line stays one valid JSON object.
    return "{\"file\":" + JsonString(path) + ",\"error\":" + JsonString(message) + "}";
}

// Any std::exception thrown while opening or inside `use` becomes this file's error line with
// kExitCannotOpen, rather than stopping the other jobs.
JobLine LevelJob(const std::string& path, const std::function<JobLine(CommandLevel& level)>& use) {
    std::string message;
    try {
        base::Result<CommandLevel> opened = document::OpenLevelDocument(path);
        if (opened) return use(*opened);
        message = opened.error();
    } catch (const std::exception&) {
        message = OpeningFailureMessage(path);
    }
    return JobLine{FileErrorLine(path, message), kExitCannotOpen, message};
}

}  // namespace command_line
