// The heap of the Morvane process in huge pages. A bill job of tens of thousands of rows fills
// a result table, a grid and a workbook model with well over a hundred megabytes of small
// allocations; faulting them in page by page costs more than the job's own work. At start the
// heap is grown once by a reserve (only address space: nothing is touched) and the reserve is
// marked for transparent huge pages, so the allocations carved from it later fault a huge page
// at a time; every thread allocates from that one heap. Where the system has no huge pages, or
// the allocator is not the C library's (the sanitizer build), nothing changes.
#pragma once

#include <cstddef>

// True when the reserve was marked for huge pages.
bool UseHugePageHeap(std::size_t reserve);
