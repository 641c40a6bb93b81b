// The quantity-change reason paper (물량변경사유서) as a report: for every row of the
// quantity-change query, the design line over the changed line, then the reason under
// "수정사유 : ". Three forms of one layout, A4 portrait within 10 mm margins:
//  Trp_ReasonChange       with the review-group column "심사"/"공종" between the two lines;
//  Trp_ReasonChangeVLN6   without it, the name columns starting where it stood;
//  Trp_ReasonChangetbCom  the layout of Trp_ReasonChangeVLN6 drawn at a smaller scale.
// The rows table belongs to the job; the report only walks it.
#pragma once

#include "platform/SQLiteTable.h"
#include "platform/report/RpReport.h"

#include <string>

class Tfrm_Excel;

// What the three forms share: bands, labels and handlers. Not used on its own.
class TReasonChangeForm : public TRpReport {
public:
    TRpBand& RpBand1;       // page header
    TRpBand& RpBand3;       // column header (framed)
    TRpBand& RpBand2;       // detail: two lines per row
    TRpBand& RpSubDetail1;  // the reason, once after each row
    TRpBand& RpBand5;       // page footer
    TRpLabel& rpl_ConstName;
    TRpLabel& RpLabel15; // SECTION1
    TRpLabel& RpLabel16; // BD_ORINAME
    TRpLabel& RpLabel18; // BD_ORISIZE
    TRpLabel& RpLabel19; // BD_ORIUNIT
    TRpLabel& RpLabel20; // BD_ORIQTY
    TRpLabel& RpLabel23; // SECTION2
    TRpLabel& RpLabel7;  // BD_NAME
    TRpLabel& RpLabel8;  // BD_SIZE
    TRpLabel& RpLabel9;  // BD_UNIT
    TRpLabel& RpLabel10; // BD_QTY
    TRpLabel* RpLabel24; // BD_ESTIMATEGJ: only the form with the review-group column has it
    TRpRichText& RpRichText1;
    TRpLabel& RpLabel21; // company
    TRpLabel& RpLabel22; // print date

    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void RpBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void RpBand2BeforePrint(TRpBand& Sender, bool& PrintBand);
    void RpBand2AfterPrint(TRpBand& Sender, bool BandPrinted);
    void RpBand5BeforePrint(TRpBand& Sender, bool& PrintBand);
    void RpReportPreview(TRpPrinter& Sender);
    // The reason as it prints: trimmed, every line break one CR LF.
    static std::string fn_TextString(const std::string& text);

protected:
    struct TLayout {
        bool GroupColumn;
        double Scale; // printed millimetres per design millimetre
    };
    TReasonChangeForm(const char* className, const TLayout& layout, Tfrm_Excel& AOwner, TSQLiteTable& table);

private:
    Tfrm_Excel& FOwner;
    TSQLiteTable& FTable;
};

class Trp_ReasonChange : public TReasonChangeForm {
public:
    Trp_ReasonChange(Tfrm_Excel& AOwner, TSQLiteTable& table);
};

class Trp_ReasonChangeVLN6 : public TReasonChangeForm {
public:
    Trp_ReasonChangeVLN6(Tfrm_Excel& AOwner, TSQLiteTable& table);
};

class Trp_ReasonChangetbCom : public TReasonChangeForm {
public:
    Trp_ReasonChangetbCom(Tfrm_Excel& AOwner, TSQLiteTable& table);
};
