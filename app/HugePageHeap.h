// The heap of the Morvane process in huge pages. A bill job of tens of thousands of rows fills
// a result table, a grid and a workbook model with well over a hundred megabytes of small
// allocations; faulting them in page by page costs more than the job's own work. At start the
// heap is grown once by a reserve (only address space: nothing is touched) and the reserve is
// marked for transparent huge pages, so the allocations carved from it later fault a huge page
// at a time. Part of the memory set-up (app/MemorySetUp.h), which decides whether it is used.
#pragma once

#include <cstddef>

// Whether the system offers transparent huge pages to a program that asks for them (the
// kernel's setting is "always" or "madvise").
bool HugePagesOffered();

// Takes the reserve and marks it; true when it was marked. Where the system offers no huge pages,
// or the process's limits (data size, address space) or the system's memory leave no room for the
// reserve twice over, nothing changes (false): no heap option is set and the heap stays exactly
// as the C library's own. oneArena: the threads the program starts take their blocks from this
// heap as well, instead of heaps of their own faulted in small pages and never reused by the
// others; they then share its lock, so only for a process whose busy threads keep their small
// blocks apart (SQLite's thread-kept blocks).
bool UseHugePageHeap(std::size_t reserve, bool oneArena);
