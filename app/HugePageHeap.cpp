// The process heap in huge pages; see HugePageHeap.h.
#include "app/HugePageHeap.h"

#include <cstdint>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

bool HugePagesOffered() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(setting, line) && line.find("[never]") == std::string::npos;
}

bool UseHugePageHeap(std::size_t reserve, bool oneArena) {
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    if (!HugePagesOffered()) return false;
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
