// The process heap in huge pages; see HugePageHeap.h.
#include "app/HugePageHeap.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;

// Whether the heap can grow by `size` now. The heap is grown by that much and given back at once,
// so the kernel itself answers, for the data-size and address-space limits, for its own count of
// committed memory and for whatever is mapped above the heap. Nothing allocates in between: the
// set-up runs before the program starts a thread.
bool HeapCanGrowBy(std::size_t size) {
    if (size > static_cast<std::size_t>(INTPTR_MAX)) return false;
    char* const top = static_cast<char*>(sbrk(0));
    if (top == reinterpret_cast<char*>(-1) ||
        sbrk(static_cast<std::intptr_t>(size)) == reinterpret_cast<void*>(-1))
        return false;
    return sbrk(-static_cast<std::intptr_t>(size)) != reinterpret_cast<void*>(-1) && sbrk(0) == top;
}

} // namespace

bool HugePagesOffered() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(setting, line) && line.find("[never]") == std::string::npos;
}

bool UseHugePageHeap(std::size_t reserve, bool oneArena) {
    if (!HugePagesOffered()) return false;
    // Decided before the first heap option is set, since setting one is never undone: it also
    // ends the allocator's own choice of when a large block becomes a mapping of its own. Once
    // the top pad is set, every growth of the heap asks for the reserve on top of what it needs,
    // so under a limit that leaves room for the reserve alone the first growth past it would fail
    // where the plain heap still had room. Room for the reserve twice over (plus the few blocks
    // taken below) keeps the heap growing once more by the whole reserve. (The top pad is an int.)
    if (reserve > INT_MAX || !HeapCanGrowBy(2 * reserve + HugePage)) return false;
    // Every growth of the heap from now on adds the reserve, and a release keeps it.
    if (mallopt(M_TOP_PAD, static_cast<int>(reserve)) == 0) return false;
    // Blocks up to the allocator's largest threshold come from the heap too, not from mappings
    // of their own: fresh pages each, in small pages, never reused once given back.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    if (oneArena) mallopt(M_ARENA_MAX, 1);
    auto* const before = static_cast<char*>(sbrk(0));
    if (before == reinterpret_cast<char*>(-1)) return false;
    // Small blocks, taken until the heap grows (the first growth is at hand: the start-up left
    // little room at its top), then given back.
    void* taken[64];
    int count = 0;
    while (count < 64 && static_cast<char*>(sbrk(0)) == before)
        taken[count++] = malloc(60 * 1024);
    const auto from = (reinterpret_cast<std::uintptr_t>(before) + HugePage - 1) & ~(HugePage - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(HugePage - 1);
    const bool advised = to > from && madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0;
    while (count > 0)
        free(taken[--count]);
    return advised;
}
