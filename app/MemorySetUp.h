// The memory set-up of the Morvane process, chosen in one place at start (main), before anything
// allocates much and before the first connection starts SQLite. Three tunings that depend on each
// other:
//
// - SQLite's small blocks kept by the thread that freed them for its next ones
//   (platform/SQLiteMemory.h): connections working side by side (a statement in parts, a fetch
//   beside the main thread) then never meet at the heap's lock for a value they copy. Always on
//   in the program, in every build, so the sanitizer trees run it too.
// - The heap in huge pages (app/HugePageHeap.h): a reserve taken once and marked for transparent
//   huge pages, with one arena for every thread. One arena means one lock, which only the
//   thread-kept blocks make affordable: without them the heap stays as it is. Off where the system
//   offers no huge pages, where a data-size or address-space limit (or the system's memory) leaves
//   no room for the reserve twice over (it is decided before any heap option is set, so the heap
//   then stays exactly as it is), and in the sanitizer builds (their allocator replaces the C
//   library's, so its tunings mean nothing there).
// - The large blocks' source (xls/LargeBlocks.h): the engine's big buffers from that heap, reusing
//   what an earlier step gave back, only when the heap is in huge pages; else mappings of their
//   own on huge page boundaries. Fixed here, before the first block is taken; a later choice is
//   refused.
//
// A process that never calls SetUpMemory (the tests, the tools, the benchmarks' own code) runs
// with the C library's heap as it is, large blocks mapped (fixed by the first block) and SQLite's
// own allocator; the program itself, which the end-to-end tests and the benchmarks run, always
// has this set-up.
#pragma once

#include <cstddef>

namespace morvane {

struct TMemorySetUp {
    bool SQLiteThreadBlocks = false; // installed (refused only once SQLite has started)
    bool HugePageHeap = false;       // the reserve taken and marked, one arena
    bool LargeBlocksFromHeap = false;
};

// The heap's reserve: room for the largest bills' tables, grids and workbooks without growing the
// heap again.
inline constexpr std::size_t HeapReserve = std::size_t(256) << 20;

// Sets the process up as described above; call once, first thing in main.
TMemorySetUp SetUpMemory(std::size_t heapReserve = HeapReserve);

} // namespace morvane
