/*
 * Runs a program in a child process, captures its output in files in a scratch directory, and
 * reports how it ended. RunProgram builds argv and an environment, dropping DISPLAY when asked,
 * then forks. The child redirects stderr and stdout, applies the requested file-size and
 * address-space limits, may change into the scratch directory, and then execs. The parent retries
 * the wait through interruptions, then reads both files. Exit code 127 with an empty stderr is
 * taken as a failure to start and throws.
 */
#include "run_program.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

// A file that cannot be opened yields an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void StartChild(char** argv, char** environment, const char* outPath, const char* errPath,
                             const char* scratchDir, const RunOptions& options) {
    // stderr is redirected first and truncated, so an exec failure leaves it empty. RunProgram
    // uses that empty file to tell such a failure from the program's own exit code 127.
    const int err = open(errPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err < 0 || dup2(err, 2) < 0) _exit(127);
    close(err);
    if (options.closedStandardOutput) {
        close(1);
    } else {
        const int out = options.standardOutputPath.empty() ? open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0644)
                                                           : open(options.standardOutputPath.c_str(), O_WRONLY);
        if (out < 0 || dup2(out, 1) < 0) _exit(127);
        close(out);
    }
    if (options.fileSizeLimit >= 0) {
        // Soft and hard limits are equal, so the program cannot raise its own limit.
        const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
        // Ignored, it stays so across exec: writes fail with EFBIG.
        signal(SIGXFSZ, options.fileSizeLimitKills ? SIG_DFL : SIG_IGN);
    }
    if (options.addressSpaceLimit >= 0) {
        const rlimit limit{static_cast<rlim_t>(options.addressSpaceLimit),
                           static_cast<rlim_t>(options.addressSpaceLimit)};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
    }
    if (options.startsInScratchDir && chdir(scratchDir) != 0) _exit(127);
    // execve does not search PATH, so the program must be named by its path.
    execve(argv[0], argv, environment);
    _exit(127);
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& scratchDir, const RunOptions& options) {
    const std::string outPath = scratchDir + "/stdout.txt";
    const std::string errPath = scratchDir + "/stderr.txt";
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) {
        // The pointers point into all, which outlives the fork and exec.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> environment;
    // Entries are shared pointers into environ, not copies.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (options.withoutDisplay && std::strncmp(*entry, "DISPLAY=", 8) == 0) continue;
        environment.push_back(*entry);
    }
    environment.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot start " + program);
    }
    if (pid == 0) {
        StartChild(argv.data(), environment.data(), outPath.c_str(), errPath.c_str(), scratchDir.c_str(), options);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("lost track of " + program);
        }
    }
    ProgramResult result;
    result.exited = WIFEXITED(status);
    // A run ended by a signal reports exit code -1; an exit reports signal 0.
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (result.exited && result.exitCode == 127 && ReadAll(errPath).empty()) {
        throw std::runtime_error("cannot start " + program);
    }
    // When stdout was closed or sent to another file, out stays empty.
    result.out = options.closedStandardOutput || !options.standardOutputPath.empty() ? "" : ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
}
