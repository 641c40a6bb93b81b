// The calculator's printed cost statement: Trpt_CostAccount_Ver5 (material, labour, expenses,
// net construction cost) and Trpt_CostAccount_Biren (direct material, direct construction
// cost, indirect construction cost: edition 13 and the merged-material statement). Neither has
// a data table: the detail band prints once, and its labels and lines are laid out at run time,
// one line of 6.5 mm per grid row, from the rows the build left in the grid.
#pragma once

#include "platform/ColumnGrid.h"
#include "platform/report/RpReport.h"

#include <optional>
#include <string>

class TCostAccountReport : public TRpReport {
public:
    TRpBand& PageHeaderBand1;
    TRpLabel& RpLabel1;
    TRpLabel& rpl_partname;
    TRpBand& TitleBand1;
    TRpLabel& rpl_constName;
    TRpBand& DetailBand1;
    TRpShape& RpShape1;

    // The calculator's grid (not owned) and its bid name.
    const TColumnGrid* CostGrid = nullptr;
    std::string BidName;
    int EditionNo = 0;

protected:
    TCostAccountReport(std::string className, bool biren);

private:
    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void DetailBand1BeforePrint(TRpBand& Sender, bool& PrintBand);
    void RpReportPreview(TRpPrinter& Sender);
    void LayOut();

    std::string Cell(const char* column, int row) const;
    TRpLabel& Text(double left, double top, double width, const std::string& text, double size,
                   bool bold = false);
    TRpLabel& Name(double left, double top, double width, const std::string& text, double size,
                   bool bold = false);
    void RateText(double left, double width, double top, const std::string& text);
    void Amount(double top, const std::string& text, bool bold = false);
    void Dotted(double top, double left, double width);
    // The rate texts of an item line at 123 and 133 mm (unset: no label there).
    struct TRates {
        std::optional<std::string> At123, At133;
    };
    void ItemTexts(double left, double top, const std::string& name, double size, bool bold,
                   const std::string& formula, const TRates& rates);

    bool FBiren;
    int FCount = 0;
};

class Trpt_CostAccount_Ver5 : public TCostAccountReport {
public:
    Trpt_CostAccount_Ver5() : TCostAccountReport("Trpt_CostAccount_Ver5", false) {}
};

class Trpt_CostAccount_Biren : public TCostAccountReport {
public:
    Trpt_CostAccount_Biren() : TCostAccountReport("Trpt_CostAccount_Biren", true) {}
};
