// Helpers of the report tests: reports measured with the fixed-advance measurer, in points,
// without margins, so that every position can be worked out by hand; and readers of the
// generated pages.
#pragma once

#include "platform/report/RpReport.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Makes one measurer on the first call and hands that same shared instance to every caller.
inline std::shared_ptr<const TRpTextMeasurer> FixedMeasurer() {
    static auto measurer = std::make_shared<const TRpFixedMeasurer>();
    return measurer;
}

// A report in points with zero margins, a 10 pt 굴림 default font and the fixed-advance measurer, so
// positions can be worked out by hand.
class TTestReport : public TRpReport {
public:
    explicit TTestReport(std::string className = "Trpt_Test") : TRpReport(std::move(className)) {
        Units = TRpUnits::Points();
        Margins = {0, 0, 0, 0};
        Font = TRpFont{"굴림", 10};
        SetMeasurer(FixedMeasurer());
    }
};

// Counts records through OnNeedData: rows 1..count.
struct TRowCounter {
    int Count = 0;
    // Index of the current record: reset to 0 before printing, but advanced only by the report's
    // own bands; with Count 3, rows 0, 1 and 2 print and Row 3 stops the data.
    int Row = 0;
    void Attach(TRpReport& report) {
        report.BeforePrint = [this](TRpReport&, bool&) { Row = 0; };
        report.OnNeedData = [this](TRpReport&, bool& more) { more = Row < Count; };
    }
};

// One detail band a page reading "page N", `pages` records.
struct TPagesReport {
    TTestReport Report;
    TRowCounter Rows;
    // The band's handlers capture `this`, so the object must stay where it was built and not be
    // copied or moved.
    explicit TPagesReport(int pages, std::string className = "Trpt_Pages") : Report(std::move(className)) {
        Rows.Count = pages;
        Rows.Attach(Report);
        TRpBand& band = Report.AddBand("d", TRpBandType::Detail, 800);
        TRpLabel& label = band.AddLabel("l", 10, 10, 200, 20);
        // Sets the caption from Row + 1 before the band prints, so the first page reads "page 1".
        band.BeforePrint = [this, &label](TRpBand&, bool&) {
            label.Caption = "page " + std::to_string(Rows.Row + 1);
        };
        band.AfterPrint = [this](TRpBand&, bool) { ++Rows.Row; };
    }
};

// The pointers point into `page.Ops` and stay valid only while that page is alive and unchanged.
inline std::vector<const TRpTextOp*> TextOps(const TRpPage& page) {
    std::vector<const TRpTextOp*> ops;
    for (const auto& op : page.Ops)
        if (const auto* t = std::get_if<TRpTextOp>(&op)) ops.push_back(t);
    return ops;
}

inline std::vector<std::string> Texts(const TRpPage& page) {
    std::vector<std::string> texts;
    for (const TRpTextOp* t : TextOps(page))
        texts.push_back(t->Text);
    return texts;
}

// Returns the first text op in page order whose text matches exactly, or nullptr if none does.
inline const TRpTextOp* FindText(const TRpPage& page, const std::string& text) {
    for (const TRpTextOp* t : TextOps(page))
        if (t->Text == text) return t;
    return nullptr;
}

inline int CountText(const TRpPage& page, const std::string& text) {
    const auto texts = Texts(page);
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

template <class T> std::vector<const T*> OpsOf(const TRpPage& page) {
    std::vector<const T*> ops;
    for (const auto& op : page.Ops)
        if (const auto* t = std::get_if<T>(&op)) ops.push_back(t);
    return ops;
}

// A4 in points, from millimetres at 72 points per 25.4 mm: 297 mm gives about 841.89 pt.
constexpr double kA4HeightPt = 297.0 * 72.0 / 25.4;
constexpr double kA4WidthPt = 210.0 * 72.0 / 25.4;
