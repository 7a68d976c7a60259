#include "bench/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

// The C library's own allocator, which every function below hands its work to: the counting
// versions are found first by the program and by every library it loads, so operator new,
// the C++ library, SDL and the drivers are all counted, not only our own `new`.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<long> driverAllocations{0};
std::atomic<long> physicsAllocations{0};
// Set while this thread looks at its own stack, which may allocate the first time.
thread_local bool inspecting = false;

enum class Maker { Game, Driver, Physics };

// Who makes the allocation, from the libraries on the stack: the GL driver (Mesa keeps its
// drivers in a dri folder) and the physics library allocate as they please, and that is not
// the game's to change.
Maker MakerOfThisAllocation() {
    void* frames[32];
    const int count = backtrace(frames, 32);
    for (int i = 0; i < count; ++i) {
        Dl_info info;
        if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr) {
            continue;
        }
        if (std::strstr(info.dli_fname, "/dri/") != nullptr) {
            return Maker::Driver;
        }
        if (std::strstr(info.dli_fname, "libBullet") != nullptr ||
            std::strstr(info.dli_fname, "libLinearMath") != nullptr) {
            return Maker::Physics;
        }
    }
    return Maker::Game;
}

void Count() {
    if (!counting.load(std::memory_order_relaxed) || inspecting) {
        return;
    }
    allocations.fetch_add(1, std::memory_order_relaxed);
    inspecting = true;
    switch (MakerOfThisAllocation()) {
    case Maker::Driver:
        driverAllocations.fetch_add(1, std::memory_order_relaxed);
        break;
    case Maker::Physics:
        physicsAllocations.fetch_add(1, std::memory_order_relaxed);
        break;
    case Maker::Game:
        break;
    }
    inspecting = false;
}

} // namespace

extern "C" {

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) {
    Count();
    return __libc_realloc(memory, size);
}

void* reallocarray(void* memory, std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(memory, count * size);
}

void free(void* memory) {
    __libc_free(memory);
}

void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* memory = memalign(alignment, size);
    if (memory == nullptr) {
        return ENOMEM;
    }
    *out = memory;
    return 0;
}

void* valloc(std::size_t size) {
    return memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size);
}

} // extern "C"

namespace lantern {

void CountAllocations(bool on) {
    static bool unwinderLoaded = false;
    if (on && !unwinderLoaded) {
        // The unwinder loads what it needs on its first use; not inside a counted stretch.
        inspecting = true;
        MakerOfThisAllocation();
        inspecting = false;
        unwinderLoaded = true;
    }
    counting = on;
}

void ResetAllocationCount() {
    allocations = 0;
    driverAllocations = 0;
    physicsAllocations = 0;
}

long AllocationsCounted() {
    return allocations.load();
}

long DriverAllocationsCounted() {
    return driverAllocations.load();
}

long PhysicsAllocationsCounted() {
    return physicsAllocations.load();
}

} // namespace lantern
