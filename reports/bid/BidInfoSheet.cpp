/*
 * Lays out and fills the bid information sheets. The free functions word the shared texts, and
 * TBidInfoSheet builds bands of boxed caption and value cells at pixel positions. Each label that
 * has a source is recorded in FFilled with its band, and the band's BeforePrint sets those labels'
 * captions from their sources just before it prints. The report's BeforePrint rewinds the part
 * table, OnNeedData asks for more until Eof, and the detail band's AfterPrint calls Next, so the
 * detail band prints once per part row. LetRowGrow only stretches labels already recorded, so it
 * must run after a band's lines are added.
 */
#include "reports/bid/BidInfoSheet.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "platform/Cp949.h"
#include "platform/SQLiteTable.h"
#include "reports/bid/u_frm_Preview.h"

#include <stdexcept>

namespace {

// The forms are drawn in pixels at 96 per inch: a row of the table is 24 px high, a caption
// cell 120 px wide, and the table spans the width between 10 mm margins.
constexpr double kWidth = 718;
constexpr double kCaptionWidth = 120;
constexpr double kRowHeight = 24;
constexpr double kTitleHeight = 44;
constexpr double kHeadingHeight = 30;
constexpr double kPad = 3; // text inside its cell
// Font sizes are given in pixels at design; the pack takes points.
constexpr double kPointsPerPixel = 0.75;

// Converts design pixels to points at 0.75: the default body size of 13 px becomes 9.75 pt, the
// title's 21 px becomes 15.75 pt.
TRpFont SheetFont(double pixels, bool bold = false) {
    return TRpFont{"굴림체", pixels * kPointsPerPixel, bold};
}

// Review-method texts by judge way; nullptr where a list has none.
struct TReviewRow {
    int JudgeWay;
    const char* Text[5]; // lists A to E
};
// Searched linearly by JudgeWay. Judge ways 9 and 12 have no row, and a nullptr entry means that
// list prints nothing for that way.
constexpr TReviewRow kReviewRows[] = {
    {1,
     {"입찰금액적정성심사(Ⅰ)", "입찰금액적정성심사(Ⅰ)", "입찰금액적정성심사(Ⅰ)", "입찰금액적정성심사(Ⅰ)",
      "입찰금액적정성심사(Ⅰ)"}},
    {2,
     {"입찰금액적정성심사(Ⅱ)", "입찰금액적정성심사(Ⅱ)", "입찰금액적정성심사(Ⅱ)", "입찰금액적정성심사(Ⅱ)",
      "입찰금액적정성심사(Ⅱ)"}},
    {3,
     {"입찰금액적정성심사(Ⅲ-1)(Ⅰ 준용심사)", "입찰금액적정성심사(Ⅲ-1)(Ⅰ 준용심사)",
      "입찰금액적정성심사(Ⅲ-1)(Ⅰ 준용심사)", "입찰금액적정성심사(Ⅲ-1)(Ⅰ 준용심사)",
      "입찰금액적정성심사(Ⅲ-1)(Ⅰ 준용심사)"}},
    {4,
     {"입찰금액적정성심사(Ⅲ-1)(Ⅱ 준용심사)", "입찰금액적정성심사(Ⅲ-1)(Ⅱ 준용심사)",
      "입찰금액적정성심사(Ⅲ-1)(Ⅱ 준용심사)", "입찰금액적정성심사(Ⅲ-1)(Ⅱ 준용심사)",
      "입찰금액적정성심사(Ⅲ-1)(Ⅱ 준용심사)"}},
    {5, {"일반공사", "일반공사", "일반공사", "입찰금액심사", "일반공사"}},
    {6, {"고난이도공사", "고난이도공사", "고난이도공사", "일반공사", "고난이도공사"}},
    {7, {nullptr, nullptr, nullptr, "고난이도공사", nullptr}},
    {8, {nullptr, nullptr, nullptr, "고난도공사(단가심사)", nullptr}},
    {10, {"순수내역입찰", nullptr, nullptr, nullptr, nullptr}},
    {11, {"적정임금제 시범사업", "적정임금제 시범사업", nullptr, "적정임금제 시범사업", nullptr}},
    {13, {"간이형종심제", "간이형종심제", "간이형종심제", "간이형종심제", nullptr}},
};

} // namespace

std::string BidInfoRegNoText(const std::string& coRegNo) {
    return Tfrm_Excel::CopyMbcs(coRegNo, 1, 3, false) + " - " + Tfrm_Excel::CopyMbcs(coRegNo, 4, 2, false) +
           " - " + Tfrm_Excel::CopyMbcs(coRegNo, 6, 5, false);
}

std::string BidInfoPartKindLabel(const std::string& partCd) {
    static const char* const kinds[] = {"건축", "토목", "설비", "전기", "통신", "조경"};
    const std::string code = TrimText(partCd);
    // Only a one-character code is mapped; a longer code such as "AB" is returned trimmed.
    if (code.size() == 1) {
        // Lower case is folded by hand for a to z only. So " c " trims to "c", folds to 'C' and
        // picks kinds[2], while "G" falls through and prints as "G".
        const char letter =
            code[0] >= 'a' && code[0] <= 'z' ? static_cast<char>(code[0] - 'a' + 'A') : code[0];
        if (letter >= 'A' && letter <= 'F') return kinds[letter - 'A'];
    }
    return code;
}

std::string BidInfoPartNameLabel(const std::string& partName) {
    return TrimText(partName);
}

bool BidInfoShortPartName(const std::string& partName) {
    // Measured in CP949 bytes after trimming, where a Hangul syllable takes two bytes: one
    // syllable (2 bytes) counts as short, two syllables (4 bytes) do not.
    return Cp949Width(TrimText(partName)) < 4;
}

std::string BidInfoReviewMethod(TReviewList list, int judgeWay) {
    for (const TReviewRow& row : kReviewRows)
        if (row.JudgeWay == judgeWay) {
            const char* text = row.Text[static_cast<int>(list)];
            return text ? text : "";
        }
    return {};
}

std::string BidInfoConstructionType(int judgeWayType) {
    // Only types 1 to 3 have a label; 0, 4 or any other type gives an empty string and so a blank
    // value cell.
    switch (judgeWayType) {
    case 1:
        return "I 유형";
    case 2:
        return "II 유형";
    case 3:
        return "III 유형";
    default:
        return {};
    }
}

std::string BidInfoConstructionSize(int judgeWay) {
    // Judge ways below 7 or above 9 give an empty string.
    switch (judgeWay) {
    case 7:
        return "300억이상~500억미만";
    case 8:
        return "500억이상~1000억미만";
    case 9:
        return "1000억이상";
    default:
        return {};
    }
}

// ---- the form ----

TBidInfoSheet::TBidInfoSheet(std::string className, Tfrm_Excel& jobForm, TSQLiteTable& parts,
                             TSQLiteTable* bidInfo, double topMarginMm, TBidInfoFonts fonts)
    : TRpReport(std::move(className)), FJobForm(jobForm), FParts(parts), FBidInfo(bidInfo), FFonts(fonts) {
    Orientation = TRpOrientation::Portrait;
    // Only the first margin comes from the caller, and the other three stay at 10 mm. The 718 px
    // table width is the 190 mm left between 10 mm side margins, at 96 per inch (190 / 25.4 × 96 ≈
    // 718).
    Margins = {topMarginMm, 10, 10, 10};
    Units = TRpUnits::Pixels96();
    Font = SheetFont(FFonts.Body);
    // Both handlers capture this, so the sheet must stay at the same address for as long as the
    // report may run them.
    BeforePrint = [this](TRpReport& sender, bool& print) { RpReportBeforePrint(sender, print); };
    OnNeedData = [this](TRpReport& sender, bool& more) { RpReportNeedData(sender, more); };
}

const TGlobal& TBidInfoSheet::Global() const {
    return FJobForm.Global;
}

std::string TBidInfoSheet::PartField(const char* column) const {
    return TrimText(FParts.PrintedByName(column));
}

std::string TBidInfoSheet::BidInfoField(const char* column) const {
    // Forms built with a null Bid_Info table throw logic_error here if a line asks for a Bid_Info
    // column, instead of reading through the null pointer.
    if (!FBidInfo) throw std::logic_error(ReportClassName() + " holds no Bid_Info table");
    return FBidInfo->PrintedByName(column);
}

void TBidInfoSheet::RpReportBeforePrint(TRpReport&, bool&) {
    // Steps back until Previous reports false, so a print run starts from the part table's first
    // row even after an earlier run left it at Eof.
    while (FParts.Previous()) {
    }
}

void TBidInfoSheet::RpReportNeedData(TRpReport&, bool& MoreData) {
    // Together with RpBand2AfterPrint, which calls Next after each detail band, this ends the
    // detail band once the table reaches Eof.
    MoreData = !FParts.Eof();
}

void TBidInfoSheet::RpBand2AfterPrint(TRpBand&, bool) {
    // Bound by both BuildPartSheet and BuildContactsSheet, so the contacts page's RpBand4 advances
    // the part table the same way.
    FParts.Next();
}

void TBidInfoSheet::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}

void TBidInfoSheet::AttachPreviewHandler() {
    OnPreview = [this](TRpPrinter& sender) { RpReportPreview(sender); };
}

TRpBand& TBidInfoSheet::AddSheetBand(const char* name, TRpBandType type) {
    return AddBand(name, type, 0);
}

TRpLabel& TBidInfoSheet::AddTitle(TRpBand& band, const char* text) {
    // Places the label at the band's current height and then grows the band by 44 px, so titles,
    // headings and rows stack in call order.
    TRpLabel& label = band.AddLabel("RpLabelTitle" + std::to_string(++FAutoName), 0, band.Height, kWidth,
                                    kTitleHeight, text);
    label.Font = SheetFont(FFonts.Title, true);
    label.Alignment = TRpAlignment::Center;
    label.VertAlignment = TRpVertAlignment::Center;
    band.Height += kTitleHeight;
    return label;
}

TRpLabel& TBidInfoSheet::AddHeading(TRpBand& band, const char* text) {
    TRpLabel& label = band.AddLabel("RpLabelHeading" + std::to_string(++FAutoName), 0, band.Height, kWidth,
                                    kHeadingHeight, text);
    label.Font = SheetFont(FFonts.Heading, true);
    label.VertAlignment = TRpVertAlignment::Bottom;
    // A heading takes 30 px plus a 4 px gap, so the band grows by 34 px per heading.
    band.Height += kHeadingHeight + 4;
    return label;
}

TRpLabel& TBidInfoSheet::AddCaption(TRpBand& band, const char* name, const char* shapeName, const char* text,
                                    double left, double top, double width) {
    // One number serves both controls, so an unnamed caption gets a matching pair such as
    // RpShapeCaption7 and RpLabelCaption7. The counter is shared with titles, headings and value
    // cells, so automatic names do not repeat within a sheet.
    const int n = ++FAutoName;
    TRpShape& cell = band.AddShape(shapeName ? shapeName : "RpShapeCaption" + std::to_string(n),
                                   TRpShapeKind::Rectangle, left, top, width, kRowHeight);
    cell.Filled = true;
    cell.BrushColor = clLightGrey;
    // The label is inset by kPad on each side, so a 120 px caption cell holds a 114 px label.
    TRpLabel& label = band.AddLabel(name ? name : "RpLabelCaption" + std::to_string(n), left + kPad, top,
                                    width - 2 * kPad, kRowHeight, text);
    label.Alignment = TRpAlignment::Center;
    label.VertAlignment = TRpVertAlignment::Center;
    return label;
}

TRpLabel& TBidInfoSheet::AddValue(TRpBand& band, const char* name, double left, double top, double width,
                                  TBidInfoSource source) {
    // The value cell is always named automatically; only the label takes the caller's name, which
    // LabelNamed can find.
    band.AddShape("RpShapeValue" + std::to_string(++FAutoName), TRpShapeKind::Rectangle, left, top, width,
                  kRowHeight);
    TRpLabel& label = band.AddLabel(name, left + kPad, top, width - 2 * kPad, kRowHeight);
    label.VertAlignment = TRpVertAlignment::Center;
    // A value of the bid (its name, the company's, a part's): it wraps onto the lines its cell has.
    label.FromData = true;
    // Only labels with a source are recorded, and FillBand and LetRowGrow act on recorded labels
    // alone.
    if (source) FFilled.push_back({&band, &label, source});
    return label;
}

void TBidInfoSheet::AddLines(TRpBand& band, std::span<const TBidInfoLine> lines) {
    double left = 0;
    for (const TBidInfoLine& line : lines) {
        if (!line.ValueName) {
            AddHeading(band, line.Caption);
            continue;
        }
        // A line takes half the width when it is marked Half or follows a Half line. Example: a
        // full line puts its value cell at 120 px, 598 px wide. A Half pair puts its values at 120
        // and 479 px, each 239 px wide, and only the second line moves the band down a row.
        const double width = line.Half || left > 0 ? kWidth / 2 : kWidth;
        // The value cell goes first so that a caption cell widened at run time covers it.
        AddValue(band, line.ValueName, left + kCaptionWidth, band.Height, width - kCaptionWidth, line.Source);
        AddCaption(band, line.CaptionName, line.ShapeName, line.Caption, left, band.Height, kCaptionWidth);
        if (line.Half) {
            left += width;
        } else {
            left = 0;
            band.Height += kRowHeight;
        }
    }
}

namespace {
// Formats the number at fill time, so a changed CoRegNo shows on the next print.
std::string CoRegNoSource(const TBidInfoSheet& sheet) {
    return BidInfoRegNoText(sheet.Global().CoRegNo);
}
// AddLines lays these out as four full-width rows, each filled from TGlobal when the header band
// prints.
constexpr TBidInfoLine kCompanyLines[] = {
    {"회    사    명", "rpl_sCoName", FromGlobal<&TGlobal::CoName>},
    {"대표자명", "rpl_sCoChiefName", FromGlobal<&TGlobal::CoChiefName>},
    {"사업자등록번호", "rpl_sCoRegNo", CoRegNoSource},
    {"주          소", "rpl_sCoAddress", FromGlobal<&TGlobal::CoAddress>},
};
} // namespace

void TBidInfoSheet::AddCompanyBlock(TRpBand& band, const char* partHeading) {
    AddTitle(band, "공사 기초 정보");
    AddHeading(band, "입찰 업체 정보");
    AddLines(band, kCompanyLines);
    AddHeading(band, partHeading);
}

void TBidInfoSheet::AddMakerLine(TRpBand& band, TBidInfoSource gradeSource) {
    // rpl_grade | 직책 value | 성명 value | 연락처 value
    constexpr double gradeWidth = 150, captionWidth = 76, valueWidth = 96;
    const double top = band.Height;
    TRpShape& gradeCell =
        band.AddShape("RpShapeGrade", TRpShapeKind::Rectangle, 0, top, gradeWidth, kRowHeight);
    gradeCell.Filled = true;
    gradeCell.BrushColor = clLightGrey;
    TRpLabel& grade = band.AddLabel("rpl_grade", kPad, top, gradeWidth - 2 * kPad, kRowHeight);
    grade.Alignment = TRpAlignment::Center;
    grade.VertAlignment = TRpVertAlignment::Center;
    // Recorded directly rather than through AddValue, so the grade label sits in its own grey cell
    // and gets gradeSource's text on every detail print.
    FFilled.push_back({&band, &grade, gradeSource});
    double left = gradeWidth;
    const struct {
        const char* CaptionName;
        const char* Caption;
        const char* ValueName;
        TBidInfoSource Source;
    } pairs[] = {
        {nullptr, "직    책", "rpl_grade2",
         [](const TBidInfoSheet& s) { return s.PartField("BP_MAKERGRADE"); }},
        {"rpl_name", "성       명", "rpl_name2",
         [](const TBidInfoSheet& s) { return s.PartField("BP_MAKERNAME"); }},
        {"rpl_tel", "연락처", "rpl_tel2", [](const TBidInfoSheet& s) { return s.PartField("BP_MakerTel"); }},
    };
    for (const auto& p : pairs) {
        // The last pair takes the rest of the row: after 150 + (76 + 96) × 2 = 494 px and its 76
        // px caption, the telephone value gets 718 − 494 − 76 = 148 px, ending exactly at the
        // table's edge.
        const double width = &p == &pairs[2] ? kWidth - left - captionWidth : valueWidth;
        AddCaption(band, p.CaptionName, nullptr, p.Caption, left, top, captionWidth);
        AddValue(band, p.ValueName, left + captionWidth, top, width, p.Source);
        left += captionWidth + width;
    }
    band.Height += kRowHeight;
}

void TBidInfoSheet::AddContactLine(TRpBand& band, TBidInfoSource nameSource, TBidInfoSource telSource) {
    constexpr double captionWidth = 160;
    // Each half of the row is 359 px: a 160 px caption and a 199 px value.
    const double valueWidth = kWidth / 2 - captionWidth;
    const double top = band.Height;
    // Both captions are created empty and get their text from nameSource and telSource each time
    // the detail band prints.
    TRpLabel& name = AddCaption(band, "rpl_namePart", nullptr, "", 0, top, captionWidth);
    FFilled.push_back({&band, &name, nameSource});
    AddValue(band, "rpl_namePart2", captionWidth, top, valueWidth,
             [](const TBidInfoSheet& s) { return s.PartField("BP_CHGRNAME"); });
    TRpLabel& tel = AddCaption(band, "rpl_telPart", nullptr, "", kWidth / 2, top, captionWidth);
    FFilled.push_back({&band, &tel, telSource});
    AddValue(band, "rpl_telPart2", kWidth / 2 + captionWidth, top, valueWidth,
             [](const TBidInfoSheet& s) { return s.PartField("BP_CHGRTEL"); });
    band.Height += kRowHeight;
}

void TBidInfoSheet::BuildPartSheet(TRpBandType headerType, const char* headerName, const char* partHeading,
                                   TBidInfoSource gradeSource, std::span<const TBidInfoLine> summary) {
    Header = &AddSheetBand(headerName, headerType);
    AddCompanyBlock(*Header, partHeading);
    Detail = &AddSheetBand("RpBand2", TRpBandType::Detail);
    AddMakerLine(*Detail, gradeSource);
    Summary = &AddSheetBand("RpBand3", TRpBandType::Summary);
    AddLines(*Summary, summary);
    // Every band refills before it prints, and the detail band does so once per part row, reading
    // the current row.
    for (TRpBand* band : {Header, Summary})
        FillOnPrint(*band);
    FillOnPrint(*Detail);
    // Runs after AddMakerLine because it only stretches labels already recorded for the band.
    LetRowGrow(*Detail);
    Detail->AfterPrint = [this](TRpBand& sender, bool printed) { RpBand2AfterPrint(sender, printed); };
}

void TBidInfoSheet::BuildContactsSheet(TBidInfoSource nameSource, TBidInfoSource telSource) {
    // The contacts page gets a title band and a detail band only, so Summary stays nullptr here.
    Header = &AddSheetBand("RpBand1", TRpBandType::Title);
    AddTitle(*Header, "공종별 담당자 정보");
    Detail = &AddSheetBand("RpBand4", TRpBandType::Detail);
    AddContactLine(*Detail, nameSource, telSource);
    FillOnPrint(*Detail);
    LetRowGrow(*Detail);
    Detail->AfterPrint = [this](TRpBand& sender, bool printed) { RpBand2AfterPrint(sender, printed); };
}

void TBidInfoSheet::FillBand(const TRpBand& band) {
    // Walks every recorded label and keeps those of this band, so the work grows with the sheet's
    // whole label count.
    for (const TFilled& f : FFilled)
        if (f.Band == &band) f.Label->Caption = f.Source(*this);
}

void TBidInfoSheet::FillOnPrint(TRpBand& band) {
    // Replaces any BeforePrint the band had. A form that later sets its own handler, as Trp_prt3
    // does for RpBand3, must call FillBand itself.
    band.BeforePrint = [this](TRpBand& sender, bool&) { FillBand(sender); };
}

void TBidInfoSheet::LetRowGrow(TRpBand& band) {
    band.CellsGrow = true;
    for (const TFilled& f : FFilled)
        if (f.Band == &band) f.Label->Stretch = true;
}

TRpLabel& TBidInfoSheet::LabelNamed(const char* name) const {
    // Searches the bands in Bands() order and returns the first label of this name, skipping a
    // control of that name that is not a label. No match anywhere throws logic_error naming the
    // sheet.
    for (TRpBand* band : Bands())
        if (auto* label = dynamic_cast<TRpLabel*>(band->FindControl(name))) return *label;
    throw std::logic_error(ReportClassName() + " has no label " + name);
}

TRpShape& TBidInfoSheet::ShapeNamed(const char* name) const {
    for (TRpBand* band : Bands())
        if (auto* shape = dynamic_cast<TRpShape*>(band->FindControl(name))) return *shape;
    throw std::logic_error(ReportClassName() + " has no shape " + name);
}
