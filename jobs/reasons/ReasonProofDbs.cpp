// The evidence databases of one reason-documents run (see ReasonProofDbs.h).
#include "jobs/reasons/ReasonProofDbs.h"

#include "jobs/reasons/ProofDb.h"

TSQLiteDatabase& TReasonProofDbs::Get(const std::string& argument) {
    // For a new argument, operator[] adds an empty slot, and the test below opens the database
    // into it.
    std::unique_ptr<TSQLiteDatabase>& db = FOpen[argument];
    if (!db) {
        std::unique_ptr<TSQLiteDatabase> opened = OpenProofDatabase(argument, TProofDbAccess::ReadOnly);
        opened->GetTable("PRAGMA mmap_size = 2147418112");
        db = std::move(opened);
    }
    return *db;
}
