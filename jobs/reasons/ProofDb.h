// Evidence databases: the SQLite files beside the bid that hold the scans and pictures behind
// reason papers, quantity changes and cost-saving plans. The host names them in job arguments.
//
// A job opens one through OpenProofDatabase, never by hand, so that every evidence job treats a
// path the same way:
//  - a relative path is made absolute once, against the folder current when the job starts
//    (the data folder); the current folder is never changed;
//  - the file is never created: a missing file, or an empty argument, is the wrapper's open
//    error, which names the file;
//  - a job that only reads opens it read-only, so nothing it runs can change the host's file.
// Tfrm_Excel::OpenProofDb (jobs/reasons/JobFormMembers.inc) shows that error as jobs report it:
// a warning captioned "실행오류" and status 1, before the job has written anything.
#pragma once

#include "platform/SQLiteDatabase.h"

#include <memory>
#include <string>

enum class TProofDbAccess { ReadOnly, ReadWrite };

// The argument as an absolute path: kept when it starts with "/", else joined to the current
// folder. An empty argument stays empty.
std::string AbsoluteArgumentPath(const std::string& argument);

// Opens the evidence database an argument names (see above). Raises ESQLiteException
// "Failed to open database \"PATH\" : MESSAGE".
std::unique_ptr<TSQLiteDatabase> OpenProofDatabase(const std::string& argument, TProofDbAccess access);
