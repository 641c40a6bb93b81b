// The validators of jobs 137, 140 and 159 in the process, on the workbooks their exports (136,
// 139, 158) write: the stored-rows tables' widths, the checks each import has and lacks (the item
// number, sign rules on purpose absent), conversion errors, the edition-3 and edition-7 coded rows,
// the share of job argument 2, the judge ways without a sheet, and the open dialogs.
#include "jobs/bills/BillSheetChecks.h"
#include "jobs/bills/PartnerBillQueries.h"
#include "jobs/bills/PartnerBillRules.h"
#include "platform/FileDialog.h"
#include "tests/bills/BillImportFixture.h"
#include "tests/bills/PartnerBillSupport.h"

namespace morvane::bills {
namespace {

class PartnerValidatorTest : public TBillImportFixture {
protected:
    // The workbook the export job writes for part 1 (and the share), read back into xls_ZezaVev.
    void ExportPartner(TBillJob job, const std::string& share = "1") {
        const fs::path file =
            Dir.Path() / (job == TBillJob::PartnerBid ? "입찰내역(부계약)_t.xls" : "부계약공종내역_t.xls");
        fs::remove(file);
        Ui->Answers().Add(file.string());
        Form->sParam3 = share;
        if (job == TBillJob::Partner)
            Form->ExportPartnerBillWorkbook();
        else if (job == TBillJob::PartnerWithIndustry)
            Form->ExportPartnerBillWorkbookWithIndustry();
        else
            Form->ExportPartnerBidBillWorkbook();
        ASSERT_TRUE(fs::exists(file));
        Form->xls_ZezaVev->Filename = file.string();
        Form->xls_ZezaVev->Read();
    }

    // The stored-rows table of import 137, 140 or 159 (of the declared width given, else the
    // import's own) and its validator's error text.
    std::string ValidatePartner(int importJob, const std::string& share = "1", int width = 0) {
        Form->JobNo = importJob;
        const TBillJob job = ExportJobReadBy(importJob);
        const bool partnerBid = job == TBillJob::PartnerBid;
        if (partnerBid) Dm.BidDb->AddParamText(PartnerShareParam, share);
        TBillRows rows = RunBillQuery(*Dm.BidDb, PartnerStoredRowsSql(job), "1", Global.PriceBasisLabel);
        Table = TColumnGrid();
        if (!width) width = partnerBid ? 24 : (importJob == 137 ? 21 : 17);
        FillStoredRows(Table, width, partnerBid ? TStoredRowsForm::Compact : TStoredRowsForm::Adequacy, rows,
                       *Dm.BidDb, "1", nullptr);
        Tfrm_Progress progress(*Ui);
        std::string error;
        if (importJob == 137)
            Form->ValidatePartnerBillSheet(Table, progress, error);
        else if (importJob == 140)
            Form->ValidatePartnerBillSheetWithIndustry(Table, progress, error);
        else
            Form->ValidatePartnerBidBillSheet(Table, progress, error);
        return error;
    }

    // The sheet row of the first row of the partner bill that meets the condition.
    int PartnerRow(bool (*condition)(const TSampleRow&), const std::string& share = "1") const {
        return test::PartnerSheetRowOf(test::PartnerSheetRows(Bid, share), condition);
    }
};

TEST_F(PartnerValidatorTest, EachImportChecksItsOwnTableWidth) {
    const std::pair<int, int> imports[] = {{137, 21}, {140, 17}, {159, 24}};
    for (const auto& [job, width] : imports) {
        SCOPED_TRACE(job);
        Open({.EditionNo = 2, .BidKind = "1", .JudgeWay = 6});
        ExportPartner(ExportJobReadBy(job));
        EXPECT_EQ(ValidatePartner(job), "");
        EXPECT_EQ(Form->ResultCode, 0);
        // A table of another width fails at once (the rows still pass, so the text stands).
        EXPECT_EQ(ValidatePartner(job, "1", width + 1), BillTableErrorText);
        EXPECT_EQ(Form->ResultCode, 1);
    }
}

// Job 159's sheet has no item number; jobs 137 and 140 compare it.
TEST_F(PartnerValidatorTest, OnlyTheCodedBillsCompareTheItemNumber) {
    Open({.EditionNo = 2, .BidKind = "1", .JudgeWay = 6});
    ExportPartner(TBillJob::PartnerWithIndustry);
    Dm.BidDb->ExecSQL("UPDATE Bid_Detail SET ED_NUM = 'X' WHERE BP_Cd = '1'");
    EXPECT_EQ(ValidatePartner(140), "2 번째 줄의 번호(, X)이 원래 입찰 Data와 다릅니다.");
    ExportPartner(TBillJob::PartnerBid);
    EXPECT_EQ(ValidatePartner(159), "");
}

// Some rows have no sign rule on purpose: job 137 refuses a negative price flagged "N" only in
// edition 8, job 140 only in edition 1.
TEST_F(PartnerValidatorTest, SignRulesOnlyWhereTheImportHasThem) {
    struct TCase {
        int Edition;
        int Import;
        bool Refused;
    } cases[] = {{1, 137, false}, {8, 137, true}, {1, 140, true}, {8, 140, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Import) + " ed" + std::to_string(c.Edition));
        // Single-quantity sheets, labour in column 8.
        Open({.EditionNo = c.Edition, .BidKind = "1", .JudgeWay = c.Import == 137 ? 5 : 8},
             [](TSampleBid& bid) {
                 for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
                     if (PriceRowWithoutCode(*r)) r->Set("BD_LNEGATIVE", std::string("N"));
             });
        ExportPartner(ExportJobReadBy(c.Import));
        const int row = PartnerRow(PriceRowWithoutCode);
        Sheet().WriteNumber(8, row, -5, 0);
        const std::string error = ValidatePartner(c.Import);
        EXPECT_EQ(error.empty(), !c.Refused) << error;
        if (c.Refused) {
            EXPECT_NE(error.find("노무비(-5, "), std::string::npos) << error;
        }
    }
}

// A survey price or an edition-8 file-spec version that is no number ends the validation with
// the E-SL02 text and result code 1.
TEST_F(PartnerValidatorTest, ConversionErrorsGiveTheE_SL02Text) {
    Open({.EditionNo = 2, .BidKind = "1", .JudgeWay = 5},
         [](TSampleBid& bid) { RowIn(bid, PriceRowWithCode).Unset("BD_MsPrice"); });
    ExportPartner(TBillJob::PartnerBid);
    EXPECT_EQ(ValidatePartner(159),
              std::string(BillCheckErrorText) + "'' is not a valid floating point value");
    EXPECT_EQ(Form->ResultCode, 1);

    Open({.EditionNo = 8, .BidKind = "2", .JudgeWay = 6, .FileSpecVer = "7.x"});
    ExportPartner(TBillJob::PartnerBid);
    EXPECT_EQ(ValidatePartner(159),
              std::string(BillCheckErrorText) + "'7.x' is not a valid floating point value");
    EXPECT_EQ(Form->ResultCode, 1);
}

// Edition 3 keeps a coded row's stored prices and does not look at its cells; edition 7 stores
// them, so they must hold numbers.
TEST_F(PartnerValidatorTest, CodedRowsOfEditions3And7) {
    Open({.EditionNo = 3, .BidKind = "1", .JudgeWay = 6});
    ExportPartner(TBillJob::PartnerBid);
    const int row = PartnerRow(PriceRowWithCode);
    Sheet().WriteString(6, row, "미정", 0);
    EXPECT_EQ(ValidatePartner(159), "");
    EXPECT_EQ(PartnerBidWritePlan(BillContextOf(Global), StoredRowKindOf(Table, row)).Prices,
              TPriceWrite::None);

    Open({.EditionNo = 7, .BidKind = "1", .JudgeWay = 6});
    ExportPartner(TBillJob::PartnerBid);
    Sheet().WriteString(6, row, "미정", 0);
    EXPECT_EQ(ValidatePartner(159), N(row) + "번째 줄의 노무비(미정)는 문자가 허용되지 않습니다.");
}

// Job argument 2 chooses the share: a workbook of another share does not line up.
TEST_F(PartnerValidatorTest, TheShareOfJobArgument2) {
    Open({.EditionNo = 2, .BidKind = "1", .JudgeWay = 6}, [](TSampleBid& bid) {
        for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
            if (r->Text("BD_Class") == "S" && r->Text("BD_SUBCONT") == "0")
                r->Set("BD_SUBCONT", std::string("2"));
    });
    ExportPartner(TBillJob::PartnerBid, "2");
    EXPECT_EQ(ValidatePartner(159, "2"), "");
    EXPECT_EQ(ValidatePartner(159, "1").find(" 번째 줄의 순번("), 1u);
}

// A bid under a judge way its export writes no sheet for has no workbook to read: job 137 under
// judge way 7, job 140 under judge way 14 (where a single quantity would be stored as a change).
TEST_F(PartnerValidatorTest, JudgeWaysWithoutASheet) {
    Open({.EditionNo = 2, .BidKind = "2", .JudgeWay = 5});
    ExportPartner(TBillJob::Partner);
    Global.JudgeWay = 7;
    EXPECT_EQ(ValidatePartner(137), BillTableErrorText);
    Open({.EditionNo = 1, .BidKind = "2", .JudgeWay = 8});
    ExportPartner(TBillJob::PartnerWithIndustry);
    Global.JudgeWay = 14;
    EXPECT_EQ(ValidatePartner(140), BillTableErrorText);
}

// The open dialogs propose the exports' names and list their contract forms too; cancel ends with 1.
TEST_F(PartnerValidatorTest, OpenDialogsOfTheImports) {
    Open({.EditionNo = 2, .BidKind = "1", .JudgeWay = 6});
    Form->ImportPartnerBillWorkbook();
    EXPECT_EQ(Form->ResultCode, 1);
    EXPECT_EQ(Form->odlg_Bid_Bu.FileName, "부계약공종내역_");
    EXPECT_EQ(Form->odlg_Bid_Bu.Filter, "부계약공종내역 Excel 파일|부계약공종내역_*.xls;계약내역_*.xls");

    Form->ResultCode = 0;
    Form->ImportPartnerBillWorkbookWithIndustry();
    EXPECT_EQ(Form->ResultCode, 1);
    const auto entries = ParseDialogFilter(Form->odlg_Bid_Bu.Filter);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Patterns,
              (std::vector<std::string>{"부계약공종내역_*.xls", "부계약공종_계약내역_*.xls"}));

    Form->ResultCode = 0;
    Form->ImportPartnerBidBillWorkbook();
    EXPECT_EQ(Form->ResultCode, 1);
    EXPECT_EQ(Form->OpenDialog1.FileName, "입찰내역(부계약)_");
    EXPECT_EQ(Form->OpenDialog1.Filter, "모든 Microsoft Office Excel 파일(*.xls)|*.xls");
    EXPECT_EQ(Transcript().back(), (TTranscriptLine{"answer", "", "none"}));
}

} // namespace
} // namespace morvane::bills
