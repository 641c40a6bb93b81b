/*
 * Builds the single-band cover page from a TCoverLayout. The title spans kTitleWidth, and each
 * value sits at ValueLeft on its row's top. Five fixed captions are added at CaptionLeft on the
 * same tops.
 */
#include "reports/bid/CoverReport.h"

namespace {

// The title spans the page between the margins.
constexpr double kTitleWidth = 1046;

TRpLabel& AddValue(TRpBand& band, const TCoverLayout& l, const char* name, double top) {
    // Every single-line value shares ValueLeft, ValueWidth and RowHeight, and only its top
    // differs.
    return band.AddLabel(name, l.ValueLeft, top, l.ValueWidth, l.RowHeight);
}

} // namespace

TCoverReport::TCoverReport(std::string className, const TCoverLayout& l)
    : TRpReport(std::move(className)), DetailBand1(AddBand("DetailBand1", TRpBandType::Detail, l.BandHeight)),
      rpl_Title(DetailBand1.AddLabel("rpl_Title", 0, l.TitleTop, kTitleWidth, l.TitleHeight)),
      RpLabel8(AddValue(DetailBand1, l, "RpLabel8", l.NumberTop)),
      RpMemo1(DetailBand1.AddMemo("RpMemo1", l.ValueLeft, l.NameTop, l.ValueWidth, 2 * l.RowHeight + 6)),
      RpLabel10(AddValue(DetailBand1, l, "RpLabel10", l.WordsTop)),
      RpLabel13(AddValue(DetailBand1, l, "RpLabel13", l.FiguresTop)),
      RpLabel11(AddValue(DetailBand1, l, "RpLabel11", l.CompanyTop)),
      RpLabel12(AddValue(DetailBand1, l, "RpLabel12", l.ChiefTop)) {
    Orientation = TRpOrientation::Landscape;
    Margins = l.Margins;
    Units = TRpUnits::Pixels96();
    Font = TRpFont{"굴림체", l.FontSize};
    // Only the title and values exist yet, because the captions are added after this loop. Each
    // control is cast as a text control.
    for (TRpControl* control : DetailBand1.Controls())
        static_cast<TRpTextControl*>(control)->Font = Font;
    // Set after the loop so the title keeps its own size and bold.
    rpl_Title.Font = TRpFont{"굴림체", l.TitleFontSize, true};
    rpl_Title.Alignment = TRpAlignment::Center;
    // A title made long by a part's name wraps onto the room below it, as the values of the bid do.
    RpLabel8.FromData = RpMemo1.FromData = RpLabel11.FromData = RpLabel12.FromData = true;
    const struct {
        const char* Name;
        double Top;
        const char* Caption;
    } captions[] = {{"RpLabel1", l.NumberTop, "관  리    번  호 :"},
                    {"RpLabel2", l.NameTop, "공     사     명 :"},
                    {"RpLabel3", l.WordsTop, "입  찰    금  액 :"},
                    {"RpLabel4", l.CompanyTop, "회     사     명 :"},
                    {"RpLabel5", l.ChiefTop, "대     표     자 :"}};
    // Each caption shares its value's top, so both sit on one row.
    for (const auto& c : captions)
        DetailBand1.AddLabel(c.Name, l.CaptionLeft, c.Top, l.CaptionWidth, l.RowHeight, c.Caption);
}

