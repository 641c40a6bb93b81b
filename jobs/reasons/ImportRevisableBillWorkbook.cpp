// Job 145: the revisable bill read back on the grid import road. The stored rows are job 144's
// items in job 144's order; the validator compares every row's identity first (item code, name,
// and for items size and unit), then the values of the examined rows (text in a price or change
// cell, a change below the design quantity, a price or change beyond the bound of what an import
// stores and an amount beyond it that a price the job stores makes with the row's quantity, a
// negative price its flag refuses); nothing is written unless every row passes. The write step
// (RevisableRowStatements, the statements of UpdateDetailPrices, UpdateNewItemPrices and
// UpdateRevisableExImportQty) stores the whole unit prices of the examined rows but the coded
// items whose quantity may not change (RevisablePricesWritten), a new item's into
// BID_DETAILNEWREG, and for bid kind "2" the change of each item whose quantity may change (4
// decimals in edition 3, 0 elsewhere), all in one transaction.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillImportRoad.h"
#include "jobs/bills/BillQueries.h"
#include "jobs/bills/BillRowWriters.h"
#include "jobs/bills/BillSheetChecks.h"
#include "jobs/bills/BillStoredRows.h"
#include "jobs/reasons/RevisableBill.h"

using namespace morvane::bills;
using namespace morvane::reasons;

void Tfrm_Excel::ImportRevisableBillWorkbook() {
    TOwnStoredRows own;
    own.Table = &RevisableStoredRowsTable();
    own.Query = RunRevisableQuery;
    own.Caption = "입찰내역 데이타 엑셀 읽어오기.";
    own.Message = "입찰내역 데이타를 정리중입니다.";
    own.Reading = "입찰내역 데이타 파일을 읽고 있습니다.";
    own.Writing = "입찰내역 데이타를 정리중입니다.";
    own.RowText = "입찰내역 데이타를 읽어들이고 있습니다.";
    own.RowCondition = IsRevisableExaminedRow;
    own.RowWriter = [this](TSQLiteDatabase& db, const TColumnGrid& table, int r) {
        RevisableRowStatements(table, r, BillContextOf(Global), BillStatementRunner(db));
    };

    TBillImportJob job;
    job.Dialog = &odlg_Bid;
    job.FileName = "입찰내역_";
    job.Filter = BillImportFilter("입찰내역");
    job.Document = "입찰내역";
    job.StoredRowsSql = RevisableStoredRowsSql();
    job.TextParams = {{":ARG2", TrimBillText(sParam3)}};
    job.Validator = [this](TColumnGrid& table, Tfrm_Progress& progress, std::string& error) {
        // Each row's BID_EXIMPORT rows, by which its quantity writer reaches them directly.
        const TBillRowIds quantityRows(*dm_main.BidDb, BillQuantityRowIdsSql(), sParam2);
        for (int r = 1; r < table.RowCount(); ++r)
            table.SetCell(RevisableQtyRowIds, r, quantityRows.Of(table.Cell(StoredDetailCd, r)));
        ValidateRevisableBillSheet(table, progress, error);
    };
    job.Own = own;
    RunBillImport(*this, job);
}

void Tfrm_Excel::ValidateRevisableBillSheet(TColumnGrid& Grid, Tfrm_Progress& Progress, std::string& ErrorText) {
    const morvane::xls::TSheet* sheet = nullptr;
    const TBillSheetLayout layout = RevisableBillSheet(Global.EditionNo);
    TBillValidation validation;
    validation.DeclaredWidth = 24;
    // Pass 1: the identity of every row, before any value is looked at.
    validation.Before = [&]() -> std::string {
        sheet = &xls_ZezaVev->Sheets().Items(0);
        std::string e = CheckQuantityHeads(*sheet, layout);
        for (int r = 1; e.empty() && r < Grid.RowCount(); ++r) {
            e = CheckRowCode(r, sheet->ReadString(0, r), Grid.Cell(StoredDetailCd, r));
            if (e.empty()) e = CheckNameSizeUnit(*sheet, r, 1, Grid, Grid.Cell(StoredClass, r) == "S");
        }
        return e;
    };
    // Pass 2: the values; the change cut to 3 decimals where the quantity may change, else 4, the
    // unit prices to whole numbers.
    validation.Row = [&](int r) -> std::string {
        const bool quantityMayChange = Grid.Cell(RevisableNPermitQty, r) == "0";
        const long double q = TruncTo(quantityMayChange ? 3 : 4, sheet->ReadFloat(5, r));
        const TRowPrices prices = ReadRowPrices(*sheet, r, 6, 0, Grid);
        if (IsRevisableExaminedRow(Grid, r)) {
            // The price cells, the change where the quantity may change, and the amounts of the
            // prices the row stores with the quantity it then has.
            std::string e = CheckTakenCells(
                *sheet, r, 6, 5, q, prices, Grid,
                {.Prices = true, .Change = quantityMayChange, .CellsOnly = !RevisablePricesWritten(Grid, r)});
            if (e.empty() && (TrimBillText(Grid.Cell(StoredAcode, r)).empty() || Grid.Cell(RevisableNPermitQty, r) != "1"))
                e = CheckSignRule(TSignRule::N, prices);
            if (!e.empty()) return e;
        }
        HandOverRow(Grid, r, q, prices);
        return {};
    };
    RunBillValidation(Grid, Progress, ErrorText, ResultCode, validation);
}

void Tfrm_Excel::UpdateNewItemPrices(int Row, const TColumnGrid& Grid) {
    NewItemPricesStatements(Grid, Row, RevisableRowId, BillStatementRunner(*dm_main.BidDb));
}

void Tfrm_Excel::UpdateRevisableExImportQty(int Row, const TColumnGrid& Grid) {
    RevisableQtyStatements(Grid, Row, Global.EditionNo, BillStatementRunner(*dm_main.BidDb));
}
