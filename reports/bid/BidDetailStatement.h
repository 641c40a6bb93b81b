// TBidDetailStatement: the page every bill-of-quantities statement (내역서) form prints, A4
// landscape: a column header on every page (the part name, "Page :" and the number, the column
// captions), one detail band per bill row framed left, right and bottom with column rules, and a
// footer with the construction and the company. Two row models:
//
//   item rows    one printed row per bill row (the item query): number, name, size, unit,
//                quantity, unit price above amount for material, labour, expenses and total,
//                price-basis code, review value, memo;
//   change rows  two printed lines per bill row (the change query): "원설계" and the original
//                values, then "변경..." and the changed values.
//
// The nine forms differ only in what they carry (TStatementForm): the first column, the code,
// review and material columns, how the bid kind changes the layout, where the part name is set.
// Geometry is in the forms' design units, 135 to the inch: the table is 1463 units wide, the
// review column lies between 1238 and 1296.
#pragma once

#include "platform/report/RpReport.h"

#include <memory>
#include <string>
#include <vector>

class TSQLiteTable;
class Tfrm_Excel;

enum class TStatementModel { Item, Change };

// How the bid changes a form's layout.
enum class TStatementLayoutRule {
    None,
    // Bid kinds "0", "A0", "2" and "3": the review column goes and the memo takes its place.
    HideReviewColumn,
    // Bid kinds "0" and "A0": the memo moves left to the code column's right edge.
    WidenMemo,
};

// When review marks print.
enum class TStatementReviewRule {
    None,
    ByBidKind,  // item rows, bid kinds "1" and "A1"
    ByJudgeWay, // change rows, judge way below 5 or an organisation other than "101"
};

struct TStatementForm {
    TStatementModel Model = TStatementModel::Item;
    bool CodeColumn = true;
    const char* CodeCaption = "실적공사비";       // the design caption of Rpstdlbl
    const char* CodeColumnCaption = "코      드"; // the caption under it
    bool ReviewColumn = false;
    bool MaterialColumn = true; // without it: "직접노무비" and "재료비+경비", no material values
    bool PartNameAtCreation = false;
    TStatementLayoutRule LayoutRule = TStatementLayoutRule::None;
    TStatementReviewRule ReviewRule = TStatementReviewRule::None;
};

class TBidDetailStatement : public TRpReport {
public:
    TRpBand& ColumnHeaderBand1;
    TRpBand& DetailBand1;
    TRpBand& PageFooterBand1;
    TRpLabel& RpLabel2; // the part name
    TRpLabel* Rpstdlbl; // the price-basis label above the code column; none without one
    TRpLabel& rpl_ConstInfo;
    TRpLabel& RpLabel25; // the company
    TRpLabel& MemoCaption;

    // The detail labels both models share (material, code: none when the form lacks the column).
    TRpLabel &lbl_Num, &lbl_Name, &lbl_Size, &lbl_Unit, &lbl_Qty;
    TRpLabel *lbl_MPrice, *lbl_MCost;
    TRpLabel &lbl_LPrice, &lbl_LCost, &lbl_EPrice, &lbl_ECost, &lbl_TPrice, &lbl_TCost;
    TRpLabel& lbl_Memo;
    TRpLabel* lbl_Acode;

    ~TBidDetailStatement() override;

    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void DetailBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void DetailBand1AfterPrint(TRpBand& Sender, bool BandPrinted);
    void RpReportPreview(TRpPrinter& Sender);

    // The memo of a change row: BD_MEMO then BD_MEMO2; a text that begins with "," loses its
    // first ", ".
    static std::string JoinChangeMemo(const std::string& memo, const std::string& memo2);
    // The memo of an item row: the kind text and the row's memo joined by ", ", an empty one left
    // out.
    static std::string JoinItemMemo(const std::string& kindText, const std::string& memo);

protected:
    // The tables stay the job's. The part-name table may be without a row: the part name is
    // then empty.
    TBidDetailStatement(std::string className, const TStatementForm& form, Tfrm_Excel& AOwner,
                        TSQLiteTable& ARows, TSQLiteTable& APartName);

private:
    struct TChangeLine; // the labels of the change line
    struct TReview;     // the review column's labels and rules

    std::string PartName() const;
    void ApplyLayoutRule();
    void PrintItemRow();
    void PrintChangeRow();
    // The current row's value of a column, found once per generation, as it prints.
    const std::string& Value(int column);

    TStatementForm FForm;
    Tfrm_Excel& FOwner;
    TSQLiteTable& FRows;
    TSQLiteTable& FPartName;
    std::unique_ptr<TChangeLine> FChange;
    std::unique_ptr<TReview> FReview;
    // Design geometry the layout rule moves.
    double FMemoLeft = 0, FMemoWidth = 0, FMemoCaptionLeft = 0;
    std::vector<int> FColumns; // column numbers of the model's columns, in their order
    std::vector<std::string> FValues;
};

// The form of a statement class by name ("Trpt_BidDetailLME2", ...); null for another name.
std::unique_ptr<TBidDetailStatement> CreateBidDetailStatement(const std::string& className,
                                                              Tfrm_Excel& AOwner, TSQLiteTable& ARows,
                                                              TSQLiteTable& APartName);
