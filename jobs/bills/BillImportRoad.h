// The bill import road: every bill import takes it, described by a small TBillImportJob.
//
//  1. the open dialog (its proposed name and filter); cancel: result code 1;
//  2. the workbook read into xls_ZezaVev; a file that cannot be read (missing, held open by an
//     office suite's lock file, not a workbook): the "실행오류" box, result code 1;
//  3. the stored-rows table of the part under the progress window;
//  4. the validator compares the sheet with the table; a failure: the "Excel 불러오기 오류" box,
//     result code 1, nothing written;
//  5. one transaction of row writers by the write plan, then the commit. A database error inside
//     it rolls everything back and shows the database's message in a "실행오류" box (result code 1).
//
// An import that adds rows instead of updating stored ones (the added-items template) takes steps
// 1, 2 and 5 and checks the sheet itself in place of 3 and 4: the options at the end of
// TBillImportJob.
//
// The imports of the other families (the subcontract details) keep a stored-rows table of their
// own: TOwnStoredRows, a grid layout filled by FillBillGrid from the job's query, its own progress
// texts, a check before anything is read from the database, statements run first inside the
// transaction, and a row writer with the condition a row must meet to be written.
//
// Each kind of import takes a way of its own from step 3 on (the sheet checked by the job itself;
// the bills' stored rows; a table of the job's own from its query; or from the bill statement,
// fetched while the workbook is read), and every way ends in the same step 5.
#pragma once

#include "jobs/bills/BillLayout.h"
#include "jobs/bills/BillStoredRows.h"
#include "jobs/bills/BillWritePlan.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Tfrm_Excel;
class Tfrm_Progress;
class TOpenDialog;

namespace morvane::bills {

struct TWriteBehind; // BillSheetChecks.h

// The stored-rows table of an import of its own and what the import writes from it.
struct TOwnStoredRows {
    // The table: ColCount the declared width the validator checks; row 0 stays empty, row k + 1
    // holds the query's k-th row in BD_DetailCd order. Columns from ColCount on are the job's
    // own (rowids, validated values): the width check never sees them.
    const TBillGridLayout* Table = nullptr;
    int FixedRows = 1;
    // Runs StoredRowsSql (its parameters queued) and places the rows in the job's order; none:
    // the bill statement in the job's Order (as RunBillQuery), started before the workbook is
    // read and run on a thread of its own meanwhile.
    std::function<TBillRows(TSQLiteDatabase&, const std::string& sql)> Query;
    // The progress window: caption, first message, the reading text, the writing text and the
    // text shown after each written row.
    std::string Caption, Message, Reading, Writing, RowText;
    // Before the stored rows are read: a refusal text (shown as a validator's failure, result code
    // 1, nothing read or written), or an empty text. A check of the job's arguments alone: it
    // runs before the workbook is read (its refusal is shown only once the workbook is read).
    std::function<std::string()> Check;
    // Work of the job's own done while the workbook is read and the bill statement's rows are
    // fetched, on a thread of its own started with the fetch (where no thread is to be had, on
    // this one once the table is filled); it is over before the validator runs, and what it raises
    // is raised then (before a failure of the fill). The connection is the fetch's meanwhile: a
    // read of the database takes a connection of its own. Not run with Query or OwnQuery, nor
    // when the check refuses.
    std::function<void()> WhileFetching;
    // Statements run first inside the transaction (a deletion of the part's rows).
    std::function<void(TSQLiteDatabase&)> Preliminary;
    // Whether table row r is written; none: every row.
    std::function<bool(const TColumnGrid&, int)> RowCondition;
    // Writes table row r; raises the database's error (or its own) to roll everything back.
    std::function<void(TSQLiteDatabase&, const TColumnGrid&, int)> RowWriter;
    // The job's own query in place of StoredRowsSql (and of Query); its rows stay in the order it
    // gives them.
    std::function<TSQLiteTable(TSQLiteDatabase&)> OwnQuery;
};

struct TBillImportJob {
    TOpenDialog* Dialog = nullptr; // one of the job form's open dialogs
    std::string FileName;          // the dialog's proposed name, e.g. "입찰내역_"
    std::string Filter;
    // The document named by the progress texts: "입찰내역", "부계약공종내역".
    std::string Document;
    int TableWidth = 24; // the stored-rows table's declared width
    TStoredRowsForm Form = TStoredRowsForm::Compact;
    std::string StoredRowsSql; // bound: :BP_CD (job argument 1) and TextParams
    TBillOrder Order = TBillOrder::DetailCd; // the stored rows' order
    // More text parameters of StoredRowsSql, by name (":NAME").
    std::vector<std::pair<std::string, std::string>> TextParams;
    // Compares sheet 0 with the table and leaves the validated values in it; an empty error
    // text: every row passed.
    std::function<void(TColumnGrid&, Tfrm_Progress&, std::string&)> Validator;
    // In place of Validator, with a stored-rows table of the job's own (Own): a validator given
    // the road's write step (the transaction begun, Preliminary, each row through RowCondition
    // and RowWriter), which it may take on the way (TWriteBehind, RunBillValidation). Whatever
    // it wrote is rolled back when a row is refused; the gauge and texts are as with Validator.
    std::function<void(TColumnGrid&, Tfrm_Progress&, std::string&, TWriteBehind&)> ValidatorWritingBehind;
    // What is written for table row r.
    std::function<TRowWrite(const TColumnGrid&, int)> WritePlan;

    // ---- where a job's import differs from the bills' ----
    // A sheet taken without the stored-rows table, validator and row writers. Once the workbook is
    // read, CheckDirect sets the texts and gauge of the road's progress window and returns the
    // text of the first refusal (shown as a validator's failure: nothing is written), or an empty
    // text; WriteDirect then writes inside the road's one transaction.
    std::function<std::string(Tfrm_Progress&)> CheckDirect;
    std::function<void(Tfrm_Progress&)> WriteDirect;
    // A stored-rows table of the job's own in place of TableWidth, Form and WritePlan; the
    // Validator may be none (an edition without one: every stored row is written as read).
    std::optional<TOwnStoredRows> Own;
};

void RunBillImport(Tfrm_Excel& form, const TBillImportJob& job);

// The open dialog's filter: the document's workbooks under their own prefix and under the contract
// form "계약내역_" the exports write for a contract.
std::string BillImportFilter(const std::string& document);

} // namespace morvane::bills
