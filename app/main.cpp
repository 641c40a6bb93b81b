// Morvane: started by the host once per document job.
#include "app/HugePageHeap.h"
#include "app/ProgramMain.h"
#include "xls/LargeBlocks.h"

// Fontconfig keeps its caches for the life of the process (Qt measures and draws report pages
// even in a batch run); the leak checker of the sanitizer build is told so here. Without the
// sanitizer nothing calls it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    // Room for the largest bills' tables, grids and workbooks without growing the heap again.
    // The workbook engine's big buffers then come from that heap as well.
    if (UseHugePageHeap(std::size_t(256) << 20)) morvane::xls::TakeLargeBlocksFromHeap();
    return ProgramMain(argc, argv);
}
