// The direct import road: a workbook whose rows go straight into the job's statements, without a
// stored-rows table or a validator of the whole sheet first.
//  1. the open dialog: Filter "모든 Microsoft Office Excel 파일(*.xls)|*.xls", DefaultExt "xls" (and
//     the job's proposed name); cancel ends the job with status 0;
//  2. the workbook read into xls_ZezaVev; a file that cannot be read: ReadFailure; with a Head,
//     also a sheet 0 without cells, or one whose first used row is not Head (another job's sheet,
//     or one whose head row was cleared, would otherwise replace the job's records);
//  3. with a Check, every sheet row checked first, before any transaction: the first refusal
//     goes to Refuse and nothing is written;
//  4. the job's Prepare, then one transaction; the job's Row for every sheet row from the sheet's
//     first used row + 1 to its last; Row returns a refusal text to stop, or an empty text to go on;
//  5. commit. A refusal or a database error rolls the transaction back first, and only then is
//     the job's box shown (no transaction is open while the user reads it).
#pragma once

#include "xls/XLSBook.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

class Tfrm_Excel;
class TOpenDialog;
class TSQLiteDatabase;

namespace morvane::bills {

struct TDirectImport {
    TOpenDialog* Dialog = nullptr;
    // The database the transaction runs on; none: the bid database.
    TSQLiteDatabase* Db = nullptr;
    std::string FileName; // the dialog's proposed name; empty: none
    // The heads the job's export writes in its first row; empty: sheet 0 is taken as it is.
    // Texts are compared trimmed, blank cells passed over, whatever rows follow: a job that
    // deletes before it inserts must not take another job's sheet. A re-saved workbook keeps its
    // heads; a hand-made one with other head texts is refused too.
    std::vector<std::string> Head;
    // One sheet row checked before the transaction begins (reads only): an empty text, or the
    // refusal that ends the import. None: the rows are checked by Row alone.
    std::function<std::string(const xls::TSheet&, int row)> Check;
    // Runs after the checks, just before the transaction begins: what the transaction must not
    // hold, such as a job's temporary table (made inside it, the table would be a change of the
    // schema there, and every savepoint rolled back would make the connection read the whole
    // schema again).
    std::function<void()> Prepare;
    // Runs before the rows, inside the transaction (a job's deletions).
    std::function<void()> Before;
    // One sheet row, inside the transaction: an empty text, or the refusal that ends the import.
    std::function<std::string(const xls::TSheet&, int row)> Row;
    // After the rows, inside the transaction, just before the commit (a job's second database
    // commits there, so that a failure still rolls the bid database back).
    std::function<void()> BeforeCommit;
    // After the rollback of a refusal: the job's box and status.
    std::function<void(const std::string&)> Refuse;
    // After the rollback of a database error; none: the "실행오류" warning with the error's
    // message, status 1.
    std::function<void(const std::exception&)> Failure;
    // A workbook that cannot be read; none: the grid import's "실행오류" warning, status 1.
    std::function<void()> ReadFailure;
    // After the commit.
    std::function<void()> Done;
};

void RunDirectImport(Tfrm_Excel& form, const TDirectImport& job);

} // namespace morvane::bills
