// Thread-kept small blocks for SQLite; see SQLiteMemory.h.
#include "platform/SQLiteMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KEPT_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KEPT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KEPT_POISON(p, n) ((void)(p), (void)(n))
#define KEPT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace morvane::sqlitememory {

namespace {

// Each block starts with a head that holds its usable size, so that a block freed on any thread
// is known; the head keeps the block's 16-byte alignment.
struct alignas(16) THead {
    std::size_t Size;
};
constexpr std::size_t HeadSize = sizeof(THead);

// Small blocks come in sizes of 16-byte steps; a thread keeps at most this many bytes of them.
constexpr std::size_t Step = 16;
constexpr std::size_t Classes = 64; // up to 1,024 bytes
constexpr std::size_t Largest = Step * Classes;
constexpr std::size_t KeptLimit = std::size_t(1) << 20;

// Plain data, so that it stays usable while the thread's other objects are destroyed after
// `Leaving` has given the blocks back: from then on every block goes to the heap.
struct TThreadBlocks {
    void* Free[Classes]; // each kept block's first word names the next
    std::size_t Kept;
    bool Gone;
};
thread_local TThreadBlocks Blocks{};

THead* HeadOf(void* block) {
    return reinterpret_cast<THead*>(static_cast<char*>(block) - HeadSize);
}

void GiveAllBack() {
    for (std::size_t c = 0; c < Classes; ++c) {
        for (void* p = Blocks.Free[c]; p;) {
            KEPT_UNPOISON(p, HeadOf(p)->Size);
            void* const next = *static_cast<void**>(p);
            std::free(HeadOf(p));
            p = next;
        }
        Blocks.Free[c] = nullptr;
    }
    Blocks.Kept = 0;
}

// Gives the thread's kept blocks back to the heap when the thread ends.
struct TLeaving {
    bool Armed = false;
    ~TLeaving() {
        GiveAllBack();
        Blocks.Gone = true;
    }
};
thread_local TLeaving Leaving;

std::size_t ClassOf(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / Step;
}

void* FromHeap(std::size_t size) {
    auto* const head = static_cast<THead*>(std::malloc(HeadSize + size));
    if (!head) return nullptr;
    head->Size = size;
    return reinterpret_cast<char*>(head) + HeadSize;
}

} // namespace

void* Take(int n) {
    if (n <= 0) return nullptr;
    const auto bytes = static_cast<std::size_t>(n);
    if (bytes > Largest) return FromHeap((bytes + 7) & ~std::size_t(7));
    const std::size_t c = ClassOf(bytes);
    if (void* const p = Blocks.Free[c]) {
        KEPT_UNPOISON(p, (c + 1) * Step);
        Blocks.Free[c] = *static_cast<void**>(p);
        Blocks.Kept -= (c + 1) * Step;
        return p;
    }
    // Touching `Leaving` registers its clean-up for this thread; only then may the thread keep blocks.
    if (!Blocks.Gone && !Leaving.Armed) Leaving.Armed = true;
    return FromHeap((c + 1) * Step);
}

void Give(void* block) {
    if (!block) return;
    const std::size_t size = HeadOf(block)->Size;
    if (size <= Largest && !Blocks.Gone && Leaving.Armed && Blocks.Kept + size <= KeptLimit) {
        const std::size_t c = ClassOf(size);
        *static_cast<void**>(block) = Blocks.Free[c];
        KEPT_POISON(block, size);
        Blocks.Free[c] = block;
        Blocks.Kept += size;
        return;
    }
    std::free(HeadOf(block));
}

int SizeOf(void* block) {
    return block ? static_cast<int>(HeadOf(block)->Size) : 0;
}

int RoundUp(int n) {
    if (n <= 0) return n;
    const auto bytes = static_cast<std::size_t>(n);
    return static_cast<int>(bytes > Largest ? (bytes + 7) & ~std::size_t(7) : (ClassOf(bytes) + 1) * Step);
}

void* Resize(void* block, int n) {
    if (!block) return Take(n);
    if (n <= 0) return nullptr; // SQLite never asks for this; its own methods give no block
    const std::size_t size = HeadOf(block)->Size;
    const auto wanted = static_cast<std::size_t>(RoundUp(n));
    if (wanted == size) return block;
    if (size > Largest && wanted > Largest) {
        auto* const head = static_cast<THead*>(std::realloc(HeadOf(block), HeadSize + wanted));
        if (!head) return nullptr;
        head->Size = wanted;
        return reinterpret_cast<char*>(head) + HeadSize;
    }
    void* const moved = Take(n);
    if (!moved) return nullptr;
    std::memcpy(moved, block, size < wanted ? size : wanted);
    Give(block);
    return moved;
}

namespace {

int Init(void*) {
    return SQLITE_OK;
}
void Shutdown(void*) {}

} // namespace

bool InstallThreadBlocks() {
    static const sqlite3_mem_methods methods = {Take, Give, Resize, SizeOf, RoundUp, Init, Shutdown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}

std::size_t KeptByThisThread() {
    return Blocks.Kept;
}

} // namespace morvane::sqlitememory
