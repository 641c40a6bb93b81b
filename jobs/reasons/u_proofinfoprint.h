// The evidence information list (증빙서 목록서) of jobs 61 and 62: one row per evidence file with
// its number, name, content, the surveyed and changed values it proves, its source and memo.
// Tfrm_proofinfoprint is the A4 portrait form; Tfrm_proofinfoprintvln (editions 1 and 4) the A4
// landscape form with two more columns, the date written and the size in bytes. Both are plain
// forms holding their report RpReport1 (batch output named by the form's class). Every column
// is a rich text that wraps at its own width and makes its row taller. Design unit: pixels at
// 96 per inch.
#pragma once

#include "platform/SQLiteTable.h"
#include "platform/report/RpReport.h"

#include <string>
#include <utility>
#include <vector>

class Tfrm_proofinfoprint {
public:
    Tfrm_proofinfoprint();
    virtual ~Tfrm_proofinfoprint() = default;

    std::string Caption = "증빙서 목록 출력"; // the form's caption, the same for both layouts
    TSQLiteTable* Rows = nullptr;             // set by the job, not owned
    TRpReport RpReport1;
    TRpBand& TitleBand1;
    TRpBand& ColumnHeaderBand1;
    TRpBand& RpBand20;
    TRpBand& PageFooterBand1;
    TRpLabel& rpl_Title;
    TRpLabel& Rp_BIDNAME;

    void RpReport1BeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReport1NeedData(TRpReport& Sender, bool& MoreData);
    void RpBand20BeforePrint(TRpBand& Sender, bool& PrintBand);
    void RpReport1Preview(TRpPrinter& Sender);

protected:
    // One column: its rich text, the field it shows and whether the value is an amount.
    struct TColumn {
        TRpRichText* Text;
        std::string Field;
        bool Amount = false;
    };
    // Builds the bands for a page layout: the columns' heads and widths, the head "증빙값(단산)"
    // over the columns `valueHead` and `valueHead + 1`.
    struct THead {
        const char* Name;  // the rich text's name
        const char* Field; // the query's column
        const char* Caption;
        double Width;
        bool Amount = false;
    };
    Tfrm_proofinfoprint(const std::string& className, TRpOrientation orientation, double leftMargin,
                        double width, const std::vector<THead>& heads, const char* title);

    std::vector<TColumn> FColumns;
};

class Tfrm_proofinfoprintvln : public Tfrm_proofinfoprint {
public:
    Tfrm_proofinfoprintvln();
};
