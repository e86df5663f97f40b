/*
 * Watches the process's resident memory from a thread of its own and aborts when it passes the
 * limit. ResidentBytes reads the second field of /proc/self/statm, counted in pages, and
 * multiplies it by the page size. stop is declared before watcher, so it is built before the
 * thread starts reading it.
 */
#include "resident_memory_guard.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

std::size_t ResidentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    // An unreadable statm gives 0, which never passes the limit.
    if (statm == nullptr) return 0;
    unsigned long total = 0, resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &total, &resident);
    std::fclose(statm);
    return read == 2 ? resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace

ResidentMemoryGuard::ResidentMemoryGuard(std::size_t limitMiB)
    : watcher([this, limit = limitMiB << 20] {
          while (!stop.load()) {
              const std::size_t resident = ResidentBytes();
              if (resident > limit) {
                  std::fprintf(stderr, "resident memory %zu MiB passed the limit of %zu MiB\n", resident >> 20,
                               limit >> 20);
                  std::abort();
              }
              std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
      }) {}

ResidentMemoryGuard::~ResidentMemoryGuard() {
    stop = true;
    watcher.join();
}
