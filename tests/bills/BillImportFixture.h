// A job form over a sample bid, for the import tests that run the validators and row writers in
// the process: the bid opened as the bid database with its header loaded, the export's workbook
// written by the engine and read into xls_ZezaVev, the stored-rows table an import fills.
#pragma once

#include "app/u_frm_Progress.h"
#include "jobs/bills/BillStoredRows.h"
#include "tests/app/AppFixture.h"
#include "tests/bills/BillWorkbooks.h"

#include <functional>

class TBillImportFixture : public TJobFormFixture {
protected:
    TSampleBid Bid;
    TColumnGrid Table;

    fs::path Workbook() const { return Dir.Path() / "입찰내역_t.xls"; }

    // Opens the sample bid, changed by edit first, as the job form's bid with its header; part 1.
    void Open(const TSampleBidOptions& options, const std::function<void(TSampleBid&)>& edit = {}) {
        Dm.BidDb.reset();
        Bid = MakeSampleBid(options);
        if (edit) edit(Bid);
        OpenBid(Bid);
        Global.EditionNo = options.EditionNo;
        Form->LoadBidInfo("테스트");
        Form->sParam2 = "1";
        Form->ResultCode = 0;
    }

    // The export's workbook of the bid, read back into xls_ZezaVev.
    void Export(morvane::bills::TBillJob job, bool itemsOnly = false) {
        morvane::bills::test::WriteBillWorkbook(DataDir() / "bid.db", job, Workbook(), itemsOnly);
        Form->xls_ZezaVev->Filename = Workbook().string();
        Form->xls_ZezaVev->Read();
    }
    morvane::xls::TSheet& Sheet() { return Form->xls_ZezaVev->Sheets().Items(0); }

    // The stored-rows table of an import (96, 2, 50, 89 or 114) and its validator's error text.
    std::string Validate(int importJob, bool itemsOnly = false) {
        using namespace morvane::bills;
        Form->JobNo = importJob;
        const bool compact = importJob == 96;
        TBillRows rows = RunBillQuery(*Dm.BidDb,
                                      compact ? CompactStoredRowsSql(itemsOnly)
                                              : AdequacyStoredRowsSql(ExportJobReadBy(importJob)),
                                      Form->sParam2, Global.PriceBasisLabel);
        Table = TColumnGrid();
        FillStoredRows(Table, compact ? 24 : 17,
                       compact ? TStoredRowsForm::Compact : TStoredRowsForm::Adequacy, rows, *Dm.BidDb,
                       Form->sParam2, nullptr);
        Tfrm_Progress progress(*Ui);
        std::string error;
        if (compact)
            Form->ValidateBidBillSheet(Table, progress, error);
        else if (importJob == 114)
            Form->ValidateCodedBidBillSheet(Table, progress, error);
        else
            Form->ValidateBidBillSheetAdequacy(Table, progress, error);
        return error;
    }

    // The sheet row (= table row) of the first bill row of part 1 that meets the condition, among
    // the rows of its bill (kind "6" lines never reach one; partner: job 89's rows only).
    int RowOf(const std::function<bool(const TSampleRow&)>& condition, bool partner = false) const {
        int row = 0;
        for (const TSampleRow* r : Bid.DetailRows("1")) {
            if (r->Text("BD_Kind") == "6") continue;
            if (partner && r->Text("BD_Class") == "S" && r->Text("BD_SUBCONT") != "1") continue;
            ++row;
            if (condition(*r)) return row;
        }
        ADD_FAILURE() << "no such bill row";
        return -1;
    }
    // The same row of the bid, to change before it is written.
    static TSampleRow& RowIn(TSampleBid& bid, const std::function<bool(const TSampleRow&)>& condition) {
        for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
            if (r->Text("BP_Cd") == "1" && condition(*r)) return *r;
        throw std::runtime_error("no such bill row");
    }
    std::string N(int row) const { return std::to_string(row + 1); }
};

// Conditions on sample rows.
inline bool PriceRowWithCode(const TSampleRow& r) {
    const std::string k = r.Text("BD_Kind");
    return r.Text("BD_Class") == "S" && (k == "0" || k == "5" || k == "8") && !r.Text("BD_Acode").empty();
}
inline bool PriceRowWithoutCode(const TSampleRow& r) {
    const std::string k = r.Text("BD_Kind");
    return r.Text("BD_Class") == "S" && (k == "0" || k == "5" || k == "8") && r.Text("BD_Acode").empty();
}
inline bool GroupRow(const TSampleRow& r) {
    return r.Text("BD_Class") == "G" && r.Text("BD_Kind") != "6";
}
