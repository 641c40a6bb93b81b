// The memory set-up of the process; see MemorySetUp.h.
#include "app/MemorySetUp.h"

#include "app/HugePageHeap.h"
#include "platform/SQLiteMemory.h"
#include "xls/LargeBlocks.h"

namespace morvane {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool SanitizerHeap = true;
#else
constexpr bool SanitizerHeap = false;
#endif

} // namespace

TMemorySetUp SetUpMemory(std::size_t heapReserve) {
    TMemorySetUp setUp;
    // Installed first, since whether the one-arena heap is tried depends on this result.
    setUp.SQLiteThreadBlocks = sqlitememory::InstallThreadBlocks();
    if (!SanitizerHeap && setUp.SQLiteThreadBlocks) setUp.HugePageHeap = UseHugePageHeap(heapReserve, true);
    const auto source = setUp.HugePageHeap ? xls::TLargeBlockSource::Heap : xls::TLargeBlockSource::Mapped;
    // The source is chosen even when the huge-page heap is off, which fixes Mapped before any
    // block is taken. LargeBlocksFromHeap is true only if Heap was asked for and the choice
    // returned true.
    setUp.LargeBlocksFromHeap = xls::ChooseLargeBlockSource(source) && setUp.HugePageHeap;
    return setUp;
}

} // namespace morvane
