// Memory for the engine's big buffers: the file being read, the cell store, the shared-string
// table and the workbook stream being written. A 60,000-row workbook puts some 60 MB in them,
// and touching that much fresh memory page by page costs far more than the work done in it
// (each 4 KiB page a trip through the kernel, on a virtual machine through the hypervisor too).
// So a block of LargeBlockMinimum bytes or more is mapped straight from the system on a huge
// page boundary and marked for transparent huge pages: a few dozen faults instead of tens of
// thousands. Where the system has no huge pages the advice is ignored and the block is an
// ordinary mapping. Smaller blocks come from operator new, so small workbooks cost no more
// than before.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace morvane::xls {

inline constexpr size_t LargeBlockMinimum = size_t(1) << 20;
inline constexpr size_t HugePageSize = size_t(2) << 20;

// Where a large block comes from: a mapping of its own on huge page boundaries (the default), or
// the C heap (operator new), for a process whose heap is itself in huge pages (see
// app/MemorySetUp.h). There a block reuses memory that an earlier step of the job gave back (the
// result table of a query, once its grid is filled) instead of faulting in fresh pages, which on
// a busy machine are the dearest part of a large job.
enum class TLargeBlockSource { Mapped, Heap };

// Chooses the source, once, before the first block is taken: a block is given back the way it
// was taken, so the source can never change under a block. False, and nothing changes, when the
// source was chosen already or a block was taken (which fixes the source it was taken from).
bool ChooseLargeBlockSource(TLargeBlockSource source);
// The source blocks come from (Mapped while none was chosen).
TLargeBlockSource LargeBlockSource();

// bytes of memory, uninitialised (a mapped block reads as zeros); raises std::bad_alloc.
void* AllocateLargeBlock(size_t bytes);
// Frees a block of AllocateLargeBlock with the size it was asked for.
void FreeLargeBlock(void* block, size_t bytes) noexcept;

// An owned block of AllocateLargeBlock.
class TLargeBlock {
public:
    TLargeBlock() = default;
    explicit TLargeBlock(size_t bytes) : FData(static_cast<std::byte*>(AllocateLargeBlock(bytes))), FSize(bytes) {}
    TLargeBlock(TLargeBlock&& other) noexcept
        : FData(std::exchange(other.FData, nullptr)), FSize(std::exchange(other.FSize, 0)) {}
    TLargeBlock& operator=(TLargeBlock&& other) noexcept {
        if (this != &other) {
            Release();
            FData = std::exchange(other.FData, nullptr);
            FSize = std::exchange(other.FSize, 0);
        }
        return *this;
    }
    ~TLargeBlock() { Release(); }
    std::byte* Data() const { return FData; }
    size_t Size() const { return FSize; }

private:
    void Release() noexcept {
        if (FData) FreeLargeBlock(FData, FSize);
        FData = nullptr;
    }
    std::byte* FData = nullptr;
    size_t FSize = 0;
};

// A standard allocator over AllocateLargeBlock, for containers that grow large.
template <class T> struct TLargeBlockAllocator {
    using value_type = T;
    TLargeBlockAllocator() = default;
    template <class U> TLargeBlockAllocator(const TLargeBlockAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        if (n > size_t(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { FreeLargeBlock(p, n * sizeof(T)); }
    template <class U> bool operator==(const TLargeBlockAllocator<U>&) const noexcept { return true; }
};

} // namespace morvane::xls
