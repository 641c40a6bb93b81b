// Morvane: started by the host once per document job.
#include "app/MemorySetUp.h"
#include "app/ProgramMain.h"

// Fontconfig keeps its caches for the life of the process (Qt measures and draws report pages
// even in a batch run); the leak checker of the sanitizer build is told so here. Without the
// sanitizer nothing calls it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    // The heap, the workbook engine's large blocks and SQLite's small ones, chosen together here
    // before anything else allocates much or opens a database (see app/MemorySetUp.h).
    morvane::SetUpMemory();
    return ProgramMain(argc, argv);
}
