// Large blocks on huge page boundaries; see LargeBlocks.h.
#include "LargeBlocks.h"

#include <atomic>
#include <cstdint>
#include <sys/mman.h>

namespace morvane::xls {

namespace {

size_t Mapped(size_t bytes) {
    return (bytes + HugePageSize - 1) & ~(HugePageSize - 1);
}

// The source, fixed by the first choice or the first block: Open until then.
enum : unsigned char { SourceOpen, SourceMapped, SourceHeap };
std::atomic<unsigned char> Source{SourceOpen};

// Whether blocks come from the heap; fixes the source at the default when nothing chose it.
bool FromHeap() {
    unsigned char source = Source.load(std::memory_order_acquire);
    if (source == SourceOpen &&
        Source.compare_exchange_strong(source, SourceMapped, std::memory_order_acq_rel))
        return false;
    return source == SourceHeap;
}

} // namespace

bool ChooseLargeBlockSource(TLargeBlockSource source) {
    unsigned char open = SourceOpen;
    return Source.compare_exchange_strong(open, source == TLargeBlockSource::Heap ? SourceHeap : SourceMapped,
                                          std::memory_order_acq_rel);
}

TLargeBlockSource LargeBlockSource() {
    return Source.load(std::memory_order_acquire) == SourceHeap ? TLargeBlockSource::Heap
                                                                : TLargeBlockSource::Mapped;
}

void* AllocateLargeBlock(size_t bytes) {
    if (FromHeap() || bytes < LargeBlockMinimum) return ::operator new(bytes);
    const size_t size = Mapped(bytes);
    if (size < bytes) throw std::bad_alloc();
    // One huge page more than needed, so that an aligned start lies inside; the ends are given
    // back at once.
    void* raw = mmap(nullptr, size + HugePageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + HugePageSize - 1) & ~uintptr_t(HugePageSize - 1);
    if (aligned > start) munmap(raw, aligned - start);
    if (const size_t tail = start + size + HugePageSize - (aligned + size); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE); // advice only: failure is harmless
    return reinterpret_cast<void*>(aligned);
}

void FreeLargeBlock(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (FromHeap() || bytes < LargeBlockMinimum) {
        ::operator delete(block);
        return;
    }
    munmap(block, Mapped(bytes));
}

} // namespace morvane::xls
