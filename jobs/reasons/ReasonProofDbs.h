// The evidence databases of one reason-documents run. A database is opened (read-only, through
// OpenProofDatabase) where the run first needs it, and the same connection serves every later
// paper and plan of the run: opening it anew per paper would give the same answers, since nothing
// writes to it, but would lose what the connection has already read.
//
// Pictures make these files large, and the host keeps no index on evidence numbers, so every
// look-up by number walks the whole table, pictures included. The connection reads the file
// through a memory map, which turns such a walk from one read call per page into plain memory
// access. The map is a setting of this connection alone; the file is not changed.
#pragma once

#include "platform/SQLiteDatabase.h"

#include <map>
#include <memory>
#include <string>

class TReasonProofDbs {
public:
    // The connection to the evidence database an argument names; raises the wrapper's open
    // error when there is none (see OpenProofDatabase).
    TSQLiteDatabase& Get(const std::string& argument);

private:
    std::map<std::string, std::unique_ptr<TSQLiteDatabase>> FOpen;
};
