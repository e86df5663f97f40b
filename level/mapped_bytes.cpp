#include "mapped_bytes.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <mutex>

namespace {

// The mappings the fault handler may mend. A slot is claimed and given
// back under the mutex; the handler reads it without locking, and takes
// its range only when `changes` is even and the same before and after.
struct GuardSlot {
    std::atomic<unsigned> changes{0};
    std::atomic<std::uintptr_t> begin{0};  // 0: free
    std::atomic<std::size_t> length{0};
    std::atomic<bool> fellShort{false};

    void Set(std::uintptr_t newBegin, std::size_t newLength) {
        changes.fetch_add(1, std::memory_order_acq_rel);
        begin.store(newBegin, std::memory_order_release);
        length.store(newLength, std::memory_order_release);
        changes.fetch_add(1, std::memory_order_acq_rel);
    }

    // The range as one whole; false while it is being changed.
    bool Read(std::uintptr_t* rangeBegin, std::size_t* rangeLength) const {
        const unsigned before = changes.load(std::memory_order_acquire);
        *rangeBegin = begin.load(std::memory_order_acquire);
        *rangeLength = length.load(std::memory_order_acquire);
        return before % 2 == 0 && changes.load(std::memory_order_acquire) == before;
    }
};

constexpr std::size_t kGuardSlots = 256;
std::array<GuardSlot, kGuardSlots> guards;
std::mutex guardsChanging;
struct sigaction previousAction;
std::uintptr_t pageSize = 4096;  // read once, before the handler is installed

void CallPrevious(int signal, siginfo_t* info, void* context) {
    if (previousAction.sa_flags & SA_SIGINFO) {
        if (previousAction.sa_sigaction != nullptr) previousAction.sa_sigaction(signal, info, context);
        return;
    }
    if (previousAction.sa_handler == SIG_IGN) return;
    if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != nullptr) {
        previousAction.sa_handler(signal);
        return;
    }
    // Not ours and no one else's: the process ends as it would have without
    // this handler, once the handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGBUS, &fallback, nullptr);
    raise(SIGBUS);
}

// A read past the end of a guarded mapping's file: the rest of the mapping
// from the faulting page on becomes zeroed memory, and the read goes on.
void OnBusFault(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    // Only a read past the end of a mapped file; a signal sent by kill()
    // or a misaligned access is someone else's.
    for (GuardSlot& slot : guards) {
        if (info->si_code != BUS_ADRERR) break;
        std::uintptr_t begin = 0;
        std::size_t length = 0;
        if (!slot.Read(&begin, &length) || begin == 0 || address < begin || address - begin >= length) continue;
        const std::uintptr_t first = address / pageSize * pageSize;
        void* zeros = mmap(reinterpret_cast<void*>(first), begin + length - first, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0);
        if (zeros == MAP_FAILED) break;
        slot.fellShort.store(true, std::memory_order_release);
        return;
    }
    CallPrevious(signal, info, context);
}

bool InstallHandler() {
    pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = OnBusFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &previousAction) == 0;
}

// The slot claimed for a mapping at `base`; kGuardSlots when none is left.
std::size_t ClaimGuard(std::uint8_t* base, std::size_t length) {
    const std::lock_guard<std::mutex> lock(guardsChanging);
    static const bool installed = InstallHandler();
    if (!installed) return kGuardSlots;
    for (std::size_t i = 0; i < kGuardSlots; ++i) {
        if (guards[i].begin.load(std::memory_order_relaxed) != 0) continue;
        guards[i].fellShort.store(false, std::memory_order_relaxed);
        guards[i].Set(reinterpret_cast<std::uintptr_t>(base), length);
        return i;
    }
    return kGuardSlots;
}

void ReleaseGuard(std::size_t slot) {
    const std::lock_guard<std::mutex> lock(guardsChanging);
    guards[slot].Set(0, 0);
}

}  // namespace

std::shared_ptr<MappedBytes> MappedBytes::Map(int fd, std::size_t length) {
    if (length == 0) return nullptr;
    // Writable but private: a view is an array its users may write, and
    // such a write must never reach the file. No swap is reserved for it,
    // as nothing writes in practice.
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_NORESERVE, fd, 0);
    if (base == MAP_FAILED) return nullptr;
    auto* bytes = static_cast<std::uint8_t*>(base);
    const std::size_t guard = ClaimGuard(bytes, length);
    if (guard == kGuardSlots) {
        munmap(base, length);
        return nullptr;
    }
    try {
        return std::shared_ptr<MappedBytes>(new MappedBytes(bytes, length, guard));
    } catch (...) {
        ReleaseGuard(guard);
        munmap(base, length);
        throw;
    }
}

MappedBytes::~MappedBytes() {
    ReleaseGuard(guard_);
    munmap(base_, length_);
}

LevelArray<std::uint8_t> MappedBytes::View(std::span<const std::uint8_t> part) {
    std::uint8_t* first = base_ + (part.data() - base_);
    return LevelArray<std::uint8_t>::View(first, part.size(), shared_from_this());
}

void MappedBytes::ReleaseBefore(const std::uint8_t* position) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t wholePages = static_cast<std::size_t>(position - base_) / page * page;
    if (wholePages > 0) madvise(base_, wholePages, MADV_DONTNEED);
}

bool MappedBytes::FellShort() const {
    return guards[guard_].fellShort.load(std::memory_order_acquire);
}
