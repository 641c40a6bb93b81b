// The design-change detail bills as reports, A4 landscape (margins 10 mm, bottom 5 mm). Two-line
// forms (the design line over the changed line, each price column the unit price over the
// amount, the work-item code, the memo):
//  Trp_DetailChange      with the review-group column, titled "제30조 제4호에 따른 별도공종 내역서";
//  Trp_DetailChangeVLN6  without it, titled "물량증감내역서";
//  Trp_DetailChangeORV   as VLN6 with two price columns: labour in "직접노무비", expense in
//                        "재료비+경비".
// One-line forms (an item a line, review group "심사공종", the purchase-tax mark as memo):
//  Tfrm_torvexDetailChange      the new items, titled by edition;
//  Tu_frm_DetailincrqtyTORVEX   the increases, edition 5 showing the added quantity.
// The rows table belongs to the job.
#pragma once

#include "platform/SQLiteTable.h"
#include "platform/report/RpReport.h"

#include <string>
#include <utility>
#include <vector>

class Tfrm_Excel;

// What the forms share: bands, title, page and footer labels, handlers. Not used on its own.
class TDetailChangeForm : public TRpReport {
public:
    TRpBand& RpBand1;     // page header
    TRpBand& RpBand3;     // column header (framed)
    TRpBand& DetailBand1; // detail
    TRpBand& RpBand5;     // page footer
    TRpLabel& rpl_Title;
    TRpLabel& rpl_ConstName;
    TRpLabel& coName;
    TRpLabel& prtTime;
    // The review group and its "심사" over "제외" mark; null on forms without the column.
    TRpLabel* rpl_EstimateGJ = nullptr;
    TRpLabel* rpl_Mark1 = nullptr;
    TRpLabel* rpl_Mark2 = nullptr;

    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void RpBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void RpBand5BeforePrint(TRpBand& Sender, bool& PrintBand);
    void DetailBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void DetailBand1AfterPrint(TRpBand& Sender, bool BandPrinted);
    void RpReportPreview(TRpPrinter& Sender);

protected:
    enum class TPrices { Four, LabourAndExpense, FourPlain };
    struct TLayout {
        bool TwoLines;
        bool GroupColumn;
        TPrices Prices;
        const char* Title; // set by the page header's handler; null: left to the constructor
    };
    TDetailChangeForm(const char* className, const TLayout& layout, Tfrm_Excel& AOwner, TSQLiteTable& table);

    Tfrm_Excel& FOwner;
    TSQLiteTable& FTable;
    // The labels the detail fills, with their columns ("" for the memo joined from two), and
    // the label of the memo.
    std::vector<std::pair<TRpLabel*, std::string>> FCells;
    // A number's label and column, the column of its line's name and what it is, as a refusal
    // names them.
    struct TNumber {
        TRpLabel* Label;
        std::string Column, NameColumn, What;
    };
    std::vector<TNumber> FNumbers;
    TRpLabel* FMemo = nullptr;
    TRpLabel* FQty = nullptr;

private:
    const char* FTitle;
    bool FTwoLines;
};

class Trp_DetailChange : public TDetailChangeForm {
public:
    Trp_DetailChange(Tfrm_Excel& AOwner, TSQLiteTable& table);
};

class Trp_DetailChangeVLN6 : public TDetailChangeForm {
public:
    Trp_DetailChangeVLN6(Tfrm_Excel& AOwner, TSQLiteTable& table);
};

class Trp_DetailChangeORV : public TDetailChangeForm {
public:
    Trp_DetailChangeORV(Tfrm_Excel& AOwner, TSQLiteTable& table);
};

class Tfrm_torvexDetailChange : public TDetailChangeForm {
public:
    Tfrm_torvexDetailChange(Tfrm_Excel& AOwner, TSQLiteTable& table);
};

class Tu_frm_DetailincrqtyTORVEX : public TDetailChangeForm {
public:
    Tu_frm_DetailincrqtyTORVEX(Tfrm_Excel& AOwner, TSQLiteTable& table);
};
