/*
 * Measures peak resident memory on Linux from the kernel's /proc status files. MeasureOpenMemory
 * runs this same program again with kOpenMemoryOption; the child runs RunOpenMemoryChild and
 * writes three numbers to its standard output, which a pipe carries back to the parent for
 * parsing. MeasureProgramRun starts any program under ptrace and reads its VmHWM at the exit stop,
 * while its memory still exists. Any failure of fork, exec, exit code or parsing gives nothing.
 */
#include "peak_memory.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "offscreen_viewer.h"

namespace {

// A "Vm...:  <n> kB" line of a process's status file, in bytes; 0 when
// absent.
std::uint64_t StatusBytes(const std::string& file, const std::string& key) {
    std::ifstream status(file);
    std::string line;
    while (std::getline(status, line)) {
        // A prefix test: rfind from position 0 matches only at the line's start, and the colon
        // keeps one key from matching a longer key.
        if (line.rfind(key + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(key.size() + 1));
        std::uint64_t kilobytes = 0;
        // The figure is in kB; for example, "VmHWM:   2048 kB" gives 2097152 bytes.
        fields >> kilobytes;
        return kilobytes * 1024;
    }
    return 0;
}

// Sets the peak to the current resident size; false on kernels without it.
bool ResetPeak() {
    // Writing 5 to clear_refs makes the kernel reset the peak resident size; the stream's state
    // tells whether the write was accepted.
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return static_cast<bool>(clearRefs);
}

}  // namespace

int RunOpenMemoryChild(const char* path) {
    auto viewer = CreateBenchDevice();
    if (!viewer) return 2;
    LoadedLevel opened;
    // The baseline is taken with the device made, as in the viewer before
    // the first Open Source.
    const std::uint64_t before =
        ResetPeak() ? StatusBytes("/proc/self/status", "VmRSS") : StatusBytes("/proc/self/status", "VmHWM");
    const auto start = std::chrono::steady_clock::now();
    if (!OpenLevel(path, viewer.get(), &opened)) return 3;
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    const std::uint64_t peak = StatusBytes("/proc/self/status", "VmHWM");
    const trLevel& level = opened.level;
    // The sum is made in 64 bits from its first term on.
    const std::uint64_t chunks =
        std::uint64_t{level.tex32Size} + level.tex16Size + level.miscSize + level.levelDataSize;
    // One line, "added chunks seconds", which MeasureOpenMemory parses in that order; the added
    // peak is clamped to 0 when it did not rise.
    std::cout << (peak > before ? peak - before : 0) << ' ' << chunks << ' ' << seconds.count() << '\n';
    return 0;
}

std::optional<OpenMemory> MeasureOpenMemory(const std::string& path) {
    char self[PATH_MAX];
    // readlink does not terminate the path, so one byte is kept for the terminator added below.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return std::nullopt;
    self[length] = '\0';
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        // The child's standard output goes into the pipe; both original ends are closed so only
        // that copy remains.
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(self, self, kOpenMemoryOption, path.c_str(), static_cast<char*>(nullptr));
        // Reached only if exec fails; _exit skips the parent's copied exit handlers and buffers.
        _exit(127);
    }
    // The parent closes its write end, so the read loop sees end of file once the child exits.
    close(pipeEnds[1]);
    std::string output;
    char chunk[256];
    ssize_t got;
    while ((got = read(pipeEnds[0], chunk, sizeof chunk)) > 0) output.append(chunk, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    OpenMemory memory;
    std::istringstream fields(output);
    if (!(fields >> memory.addedPeakBytes >> memory.chunkBytes >> memory.openSeconds)) return std::nullopt;
    return memory;
}

std::optional<std::uint64_t> MeasureProgramPeak(const std::string& program, const std::vector<std::string>& arguments) {
    const std::optional<ProgramRun> run = MeasureProgramRun(program, arguments);
    if (!run) return std::nullopt;
    return run->peakBytes;
}

std::optional<ProgramRun> MeasureProgramRun(const std::string& program, const std::vector<std::string>& arguments,
                                            int exitCode) {
    const auto start = std::chrono::steady_clock::now();
    // execv takes non-const pointers; the strings live in `program` and `arguments` until the
    // exec.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // A child's ru_maxrss would count the pages it shared with this large
    // process before its exec; instead the program is traced and its own
    // peak read as it exits.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        // The output is not wanted, only the run.
        const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nothing >= 0) {
            dup2(nothing, STDOUT_FILENO);
            dup2(nothing, STDERR_FILENO);
        }
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    // Stopped at its exec.
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return std::nullopt;
    // The exit stop comes before the child's memory is freed; EXITKILL kills it should this
    // process end first.
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
    ptrace(PTRACE_CONT, child, nullptr, nullptr);
    std::optional<std::uint64_t> peak;
    while (waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
        int signal = WSTOPSIG(status);
        // The exit event's stop; the trap is not passed on, so 0 replaces it, while every other
        // stop's signal is delivered as it came.
        if (status >> 8 == (SIGTRAP | PTRACE_EVENT_EXIT << 8)) {
            peak = StatusBytes("/proc/" + std::to_string(child) + "/status", "VmHWM");
            signal = 0;
        }
        ptrace(PTRACE_CONT, child, nullptr, signal);
    }
    // A run that never reached the exit stop has no peak and gives nothing.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != exitCode || !peak) return std::nullopt;
    return ProgramRun{*peak, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}
