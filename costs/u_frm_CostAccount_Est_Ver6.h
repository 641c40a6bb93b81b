// Tfrm_CostAccount_Est_Ver6, the cost-statement calculator: a plain object holding the
// statement grid cgrd_CostAccount_Tot. Creating it reads the bid header, builds the statement
// of the edition into the grid (standard, merged-material or edition-13 build: one statement
// each) and makes the one-won correction; the job then prints or exports the grid. A line whose
// amount no format shows (beyond the 64-bit range of whole won) stops the build with EAmountRange
// naming the line, before anything is printed or written.
//
// The one-won correction: the host may store the VAT line one won apart from the VAT item of
// kind letter "H" the reviewer checks. When the part's first target-5 item (T, by item code) is
// one won from the "H" item (S), the part's target-5 lines from the first position-7 line on
// (the "H" line excepted) and the contract total are moved by that won, in the grid and in the
// part's Bid_Detail rows, all in one transaction. Only bid kinds "1" and "A1" carry an "H" item.
#pragma once

#include "app/u_SysLib.h"
#include "costs/CostStatementTexts.h"
#include "platform/ColumnGrid.h"

#include <string>

class Tfrm_Excel;
class TSQLiteTable;

class Tfrm_CostAccount_Est_Ver6 {
public:
    // Runs FormCreate and FormActivate: the statement is built and corrected on return.
    explicit Tfrm_CostAccount_Est_Ver6(Tfrm_Excel& form);

    std::string BidName;
    std::string RegNoText;
    std::string CoName;
    long double ConDay = 0;
    long double SectionCostEok = 0;

    TColumnGrid cgrd_CostAccount_Tot;

    // The cell of the named column in that row; "Error~!!" for a name that is no column.
    std::string GetCell(const std::string& column, int row) const;
    void SetCell(const std::string& column, int row, const std::string& text);

    bool HasKind4Rows();
    bool HasKind5Rows();
    bool HasKindRows(const std::string& kind);

    void UpdateDetailTCost(const std::string& detailCd, long double amount);
    // delta: +1 or -1 won.
    void ApplyRoundingDifference(int delta);

    void BuildCostStatement();
    void BuildCostStatementMergedMaterial();
    void BuildCostStatementBiren();

    // Prints the grid through the report of the edition's layout.
    void sbtn_PrintClick();

    void FormCreate();
    void FormActivate();

private:
    enum class TBuild { Standard, MergedMaterial, Edition13 };
    // Runs a build's statement (the part or part kind bound; the statement is made first, as it
    // asks which kinds the bid holds) and fills the grid from it.
    void RunBuild(const std::string& sql, const std::string& param, const std::string& value, TBuild build);
    void FillGrid(TSQLiteTable& rows, TBuild build);
    morvane::costs::TCostTextContext TextContext() const;
    // Stored target-5 amount of the part, in 1/10,000 won; false when there is none.
    bool StoredTarget5(bool kindH, TAmountUnits& amount);

    Tfrm_Excel& FForm;
};

// The registration number written as characters 1-3, " - ", 4-5, " - ", 6-10.
std::string CostRegNoText(const std::string& coRegNo);
