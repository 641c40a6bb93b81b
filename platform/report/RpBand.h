// TRpBand: a horizontal strip of a report that prints as a unit: its kind says when (title,
// page header, column header, detail, sub-detail, group footer, summary, page footer), its
// height, frame and fill how, and its controls what. Handlers may change all of it at run time
// (height 0 hides the band), and may create controls of their own during generation; those
// are removed before the next generation so printing twice gives the same layout.
#pragma once

#include "platform/report/RpImage.h"
#include "platform/report/RpShape.h"
#include "platform/report/RpText.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TRpReport;

enum class TRpBandType {
    Title,
    PageHeader,
    ColumnHeader,
    Detail,
    SubDetail,
    GroupFooter,
    Summary,
    PageFooter
};

// Frame lines along the band's edges, switchable per printed row.
struct TRpFrame {
    bool DrawLeft = false, DrawTop = false, DrawRight = false, DrawBottom = false;
    TRpPen Pen;
    // The frame's width in the form's unit, for a table narrower than its band; 0: the band's.
    double Width = 0;
    void SetAll(bool draw) { DrawLeft = DrawTop = DrawRight = DrawBottom = draw; }
};

class TRpBand {
public:
    TRpBand(TRpReport& report, std::string name, TRpBandType type, double height);
    TRpBand(const TRpBand&) = delete;
    TRpBand& operator=(const TRpBand&) = delete;

    std::string Name;
    TRpBandType BandType;
    double Height;             // the form's unit
    bool ForceNewPage = false; // every print of the band starts on a new page
    TRpFrame Frame;
    bool Transparent = true;
    TRpColor Color = clWhite; // the fill when not transparent
    // A row laid out in cells: when a text that may grow makes it taller at its bottom, every
    // control reaching down to the bottom grows with it (a value centred in its cell stays in
    // the middle of the taller cell). Without it only the rules that stretch with the band do.
    bool CellsGrow = false;
    // A sub-detail's footer: a band (usually of type GroupFooter) printed once after the
    // sub-detail's last band for each detail record.
    TRpBand* Footer = nullptr;

    // BeforePrint may clear printBand to leave this print out; AfterPrint says whether it printed.
    std::function<void(TRpBand& sender, bool& printBand)> BeforePrint;
    std::function<void(TRpBand& sender, bool printed)> AfterPrint;
    // A sub-detail with a need-data handler prints while it reports more data; one without
    // prints once per detail record.
    std::function<void(TRpBand& sender, bool& moreData)> OnNeedData;

    TRpReport& Report() const { return *FReport; }

    // Design controls, created by the form; they take the report's font.
    TRpLabel& AddLabel(std::string name, double left, double top, double width, double height,
                       std::string caption = {});
    TRpSystemLabel& AddPageNumber(std::string name, double left, double top, double width, double height,
                                  std::string prefix = {});
    TRpMemo& AddMemo(std::string name, double left, double top, double width, double height);
    TRpRichText& AddRichText(std::string name, double left, double top, double width, double height);
    TRpShape& AddShape(std::string name, TRpShapeKind kind, double left, double top, double width,
                       double height);
    TRpImage& AddImage(std::string name, double left, double top, double width, double height);

    // Run-time controls, created by handlers; removed before the next generation.
    TRpLabel& CreateLabel(double left, double top, double width, double height, std::string caption = {});
    TRpShape& CreateShape(TRpShapeKind kind, double left, double top, double width, double height);
    TRpShape& CopyShape(const TRpShape& design);
    void RemoveRuntimeControls();

    // Drawing order: later controls print over earlier ones.
    void SendToBack(TRpControl& control);
    void BringToFront(TRpControl& control);
    const std::vector<TRpControl*>& Controls() const { return FOrder; }
    TRpControl* FindControl(std::string_view name) const;

private:
    template <class T> T& Adopt(std::unique_ptr<T> control, bool runtime);

    TRpReport* FReport;
    std::vector<std::unique_ptr<TRpControl>> FOwned;
    std::vector<TRpControl*> FOrder;
};
