/*
 * Builds and drives the reason-paper report TRpReport2. Each row of Rows prints a detail band with
 * the title, the group line and a four-column amounts table, then one sub-detail band per reason
 * section, a footer listing the paper's evidence names, and one sub-detail band per evidence
 * picture, each picture on a new page. The report's BeforePrint rewinds Rows and the paper count.
 * rpbnd1BeforePrint copies the paper's titles, reasons, number and group into fields, and
 * rpbnd1AfterPrint resets the section and picture indices and moves Rows on, so the bands below
 * read those copies. The footer fills the evidence lists that the picture band then walks by
 * FImageIndex.
 */
#include "jobs/reasons/Unit2.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/reasons/EvidencePicture.h"
#include "jobs/reasons/RatioPaperQueries.h"
#include "reports/bid/u_frm_Preview.h"

#include <charconv>

namespace {

// Design unit: pixels at 96 per inch; the printable width of A4 within margins of 10 and 11 mm.
constexpr double kWidth = 714;
// The picture box inside the evidence page; its height also sets the picture band's height through
// TEvidencePage::BandHeight.
constexpr double kPictureWidth = 678, kPictureHeight = 833;

// The report's default font, also given to the reason text.
const TRpFont kArial{"Arial", 10};

// The amounts table: a caption column and four element columns, a head row and three rows.
constexpr double kTableTop = 100, kRowHeight = 30, kCaptionWidth = 154, kCellWidth = 140;
// The grey title bars of the sections and of the evidence list start just below the rule that
// closes the band above them: a bar from the band's top would paint over that rule.
constexpr double kBarTop = 1;

// Column 0 is the caption column at the left edge, and element column k starts after it and k - 1
// cells: column 4 starts at 154 + 3 × 140 = 574 and ends at 714, the full width.
double CellLeft(int column) {
    return column == 0 ? 0 : kCaptionWidth + (column - 1) * kCellWidth;
}

// Each cell is a bordered rectangle with a label inset 4 px left and right and 2 px top and
// bottom. The head row and the caption column are centred, the figure cells right-aligned. Row 3
// spans 100 + 3 × 30 = 190 to 220, inside the 230-high detail band.
TRpLabel& Cell(TRpBand& band, const std::string& name, int row, int column, const std::string& caption = {}) {
    const double left = CellLeft(column), top = kTableTop + row * kRowHeight;
    const double width = column == 0 ? kCaptionWidth : kCellWidth;
    band.AddShape(name + "_Box", TRpShapeKind::Rectangle, left, top, width, kRowHeight);
    TRpLabel& label = AddArialLabel(band, name, left + 4, top + 2, width - 8, kRowHeight - 4, caption,
                                    row == 0 || column == 0);
    label.Alignment = row == 0 || column == 0 ? TRpAlignment::Center : TRpAlignment::Right;
    return label;
}

// Evidence numbers are whole numbers; bound as such so that they compare as numbers whatever
// the column's declared type. Anything else is bound as the text it is.
void BindNumber(TSQLiteDatabase& db, const std::string& name, const std::string& value) {
    long long n = 0;
    // from_chars must consume the whole text: "12" and "-1" bind as the integers 12 and -1, while
    // "12a", " 12" or an empty text bind as text.
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec == std::errc() && end == value.data() + value.size())
        db.AddParamInt(name, n);
    else
        db.AddParamText(name, value);
}

} // namespace

// Edition 3 prints four reason sections, edition 5 three, and every other edition five, so the
// section index never passes 4 and stays within the six titles read.
int TRpReport2::SectionCount(int editionNo) {
    return editionNo == 3 ? 4 : editionNo == 5 ? 3 : 5;
}

// Every label and cell is created on its band here; the last five members are references to the
// controls of the evidence page added to rpsbdtl2.
TRpReport2::TRpReport2(Tfrm_Excel& AOwner)
    : TRpReport("TRpReport2"), rpbnd1(AddBand("rpbnd1", TRpBandType::Detail, 230)),
      rpsbdtl100(AddBand("rpsbdtl100", TRpBandType::SubDetail, 64)),
      GroupFooterBand1(AddBand("GroupFooterBand1", TRpBandType::GroupFooter, 64)),
      rpsbdtl2(AddBand("rpsbdtl2", TRpBandType::SubDetail, TEvidencePage::BandHeight(kPictureHeight))),
      PageFooterBand1(AddBand("PageFooterBand1", TRpBandType::PageFooter, 30)),
      EvidencePage(AddEvidencePage(rpsbdtl2, kWidth, "□ 증빙서류명 :", kPictureWidth, kPictureHeight)),
      rpl_EstimateGJ(AddArialLabel(rpbnd1, "rpl_EstimateGJ", 0, 64, kWidth, 26, {}, true, 12)),
      RpLabel6(Cell(rpbnd1, "RpLabel6", 1, 0, "입찰금액(A)")),
      RpLabel7(Cell(rpbnd1, "RpLabel7", 2, 0, "설계금액(B)")),
      RpLabel8(Cell(rpbnd1, "RpLabel8", 3, 0, "A/B * 100(%)")), rpl_Mcost(Cell(rpbnd1, "rpl_Mcost", 1, 1)),
      rpl_Lcost(Cell(rpbnd1, "rpl_Lcost", 1, 2)), rpl_Ecost(Cell(rpbnd1, "rpl_Ecost", 1, 3)),
      rpl_Tcost(Cell(rpbnd1, "rpl_Tcost", 1, 4)), rpl_MScost(Cell(rpbnd1, "rpl_MScost", 2, 1)),
      rpl_LScost(Cell(rpbnd1, "rpl_LScost", 2, 2)), rpl_EScost(Cell(rpbnd1, "rpl_EScost", 2, 3)),
      rpl_TScost(Cell(rpbnd1, "rpl_TScost", 2, 4)), MPERCENT(Cell(rpbnd1, "MPERCENT", 3, 1)),
      LPERCENT(Cell(rpbnd1, "LPERCENT", 3, 2)), EPERCENT(Cell(rpbnd1, "EPERCENT", 3, 3)),
      TPERCENT(Cell(rpbnd1, "TPERCENT", 3, 4)),
      rpl_ReasonT(AddArialLabel(rpsbdtl100, "rpl_ReasonT", 17, kBarTop, kWidth - 17, 28 - kBarTop, {}, true)),
      RpRichText1(rpsbdtl100.AddRichText("RpRichText1", 17, 34, kWidth - 34, 20)),
      RpLabel2(AddArialLabel(GroupFooterBand1, "RpLabel2", 17, 34, kWidth - 34, 20)),
      rpl_proofimgname(EvidencePage.rpl_proofimgname), rpl_Des(EvidencePage.rpl_Des),
      rpl_simsagong(EvidencePage.rpl_simsagong), RpImage1(EvidencePage.RpImage1),
      RpLabel4(EvidencePage.RpLabel4), FOwner(AOwner) {
    Orientation = TRpOrientation::Portrait;
    Margins = {9, 10, 10, 11};
    Units = TRpUnits::Pixels96();
    Font = kArial;

    // The title and the head row are fixed; the caption cells of rows 1 to 3 are members because
    // rpbnd1BeforePrint rewrites them for edition 5.
    TRpLabel& title = AddArialLabel(rpbnd1, "RpLabel1", 0, 8, kWidth, 40, "입찰금액 사유서", true, 20);
    title.Font.Underline = true;
    title.Alignment = TRpAlignment::Center;
    // The empty top-left cell still draws its box, closing the head row.
    Cell(rpbnd1, "RpLabel9", 0, 0);
    const char* heads[] = {"재료비", "노무비", "경  비", "계"};
    for (int k = 0; k < 4; ++k)
        Cell(rpbnd1, "RpLabel1" + std::to_string(k), 0, k + 1, heads[k]);
    rpbnd1.Frame.DrawBottom = true;

    rpl_ReasonT.Alignment = TRpAlignment::Center;
    rpl_ReasonT.Transparent = false;
    rpl_ReasonT.Color = clLightGrey;
    RpRichText1.Font = kArial;
    RpRichText1.WordWrap = true;
    RpRichText1.Stretch = true;
    rpsbdtl100.Frame.DrawRight = rpsbdtl100.Frame.DrawBottom = true;

    TRpLabel& proofs =
        AddArialLabel(GroupFooterBand1, "RpLabel3", 17, kBarTop, kWidth - 17, 28 - kBarTop, "증빙서류", true);
    proofs.Alignment = TRpAlignment::Center;
    proofs.Transparent = false;
    proofs.Color = clLightGrey;
    RpLabel2.VertAlignment = TRpVertAlignment::Top;
    RpLabel2.WordWrap = true;
    RpLabel2.Stretch = true;
    GroupFooterBand1.Frame.DrawRight = GroupFooterBand1.Frame.DrawBottom = true;
    // Attaching the evidence list as the reason sections' footer makes it print after a paper's
    // sections.
    rpsbdtl100.Footer = &GroupFooterBand1;

    // Each evidence picture starts on a page of its own.
    rpsbdtl2.ForceNewPage = true;
    rpsbdtl2.Frame.DrawRight = rpsbdtl2.Frame.DrawBottom = true;

    PageFooterBand1.AddPageNumber("RpSystemLabel1", 0, 6, kWidth, 20, "Page : ").Alignment =
        TRpAlignment::Center;

    // Every event is routed to the member of the same name, and the handlers share their state
    // through the report's fields.
    BeforePrint = [this](TRpReport& s, bool& p) { RpReportBeforePrint(s, p); };
    OnNeedData = [this](TRpReport& s, bool& m) { RpReportNeedData(s, m); };
    rpbnd1.BeforePrint = [this](TRpBand& s, bool& p) { rpbnd1BeforePrint(s, p); };
    rpbnd1.AfterPrint = [this](TRpBand& s, bool printed) { rpbnd1AfterPrint(s, printed); };
    rpsbdtl100.OnNeedData = [this](TRpBand& s, bool& m) { rpsbdtl100NeedData(s, m); };
    rpsbdtl100.BeforePrint = [this](TRpBand& s, bool& p) { rpsbdtl100BeforePrint(s, p); };
    rpsbdtl100.AfterPrint = [this](TRpBand& s, bool printed) { rpsbdtl100AfterPrint(s, printed); };
    GroupFooterBand1.BeforePrint = [this](TRpBand& s, bool& p) { GroupFooterBand1BeforePrint(s, p); };
    rpsbdtl2.OnNeedData = [this](TRpBand& s, bool& m) { rpsbdtl2NeedData(s, m); };
    rpsbdtl2.BeforePrint = [this](TRpBand& s, bool& p) { rpsbdtl2BeforePrint(s, p); };
    rpsbdtl2.AfterPrint = [this](TRpBand& s, bool printed) { rpsbdtl2AfterPrint(s, printed); };
    OnPreview = [this](TRpPrinter& s) { RpReportPreview(s); };
}

// Rewinding Rows lets a later print start again at the first paper; resetting FPaperCount keeps
// the first paper from forcing a new page.
void TRpReport2::RpReportBeforePrint(TRpReport&, bool&) {
    FPaperCount = 0;
    if (Rows)
        while (!Rows->Bof())
            Rows->Previous();
}

void TRpReport2::RpReportNeedData(TRpReport&, bool& MoreData) {
    // One detail band per remaining row; without Rows no paper prints.
    MoreData = Rows && !Rows->Eof();
}

void TRpReport2::rpbnd1BeforePrint(TRpBand&, bool&) {
    FTitles = {};
    TSQLiteTable titles = FOwner.dm_main.BidDb->GetTable(morvane::reasons::RatioPaperTitlesSql());
    for (; !titles.Eof(); titles.Next()) {
        const std::string item = titles.FieldByName("BR_ITEMID");
        // Only a one-character item id from "1" to "6" names a title: "3" fills FTitles[2], while
        // "10", "0" or an empty id give an n outside 1 to 6 and are skipped, leaving that title
        // empty.
        const int n = item.size() == 1 ? item[0] - '0' : 0;
        if (n >= 1 && n <= 6) FTitles[static_cast<std::size_t>(n - 1)] = titles.PrintedByName("BR_TITLE");
    }
    // The reasons, number and group are copied here because rpbnd1AfterPrint moves Rows to the
    // next paper before this paper's sections, footer and pictures print.
    for (std::size_t k = 0; k < FReasons.size(); ++k)
        FReasons[k] = Tfrm_Excel::CrToCrLf(Rows->PrintedByName("BR_REASON" + std::to_string(k + 1)));
    FBR_NO = Rows->FieldByName("BR_NO");
    FBD_ESTIMATEGJ = Rows->PrintedByName("BD_ESTIMATEGJ");
    // Every paper after the first starts on a new page; FPaperCount counts the papers already
    // printed.
    if (FPaperCount > 0) NewPage();
    rpl_EstimateGJ.Caption = "○ 부적정 공종 : 제 " + FBD_ESTIMATEGJ + " 공종";

    const char* bid[] = {"BD_MCOST", "BD_LCOST", "BD_ECOST", "BD_TCOST"};
    const char* design[] = {"BE_MSCOST", "BE_LSCOST", "BE_ESCOST", "BE_TSCOST"};
    const char* ratio[] = {"MPERCENT", "LPERCENT", "EPERCENT", "TPERCENT"};
    TRpLabel* first[] = {&rpl_Mcost, &rpl_Lcost, &rpl_Ecost, &rpl_Tcost};
    TRpLabel* second[] = {&rpl_MScost, &rpl_LScost, &rpl_EScost, &rpl_TScost};
    TRpLabel* ratios[] = {&MPERCENT, &LPERCENT, &EPERCENT, &TPERCENT};
    // Edition 5 sets the survey (design) amounts first and the bid amounts against them.
    const bool surveyFirst = FOwner.Global.EditionNo == 5;
    RpLabel6.Caption = surveyFirst ? "조사금액(A)" : "입찰금액(A)";
    RpLabel7.Caption = surveyFirst ? "입찰금액(B)" : "설계금액(B)";
    RpLabel8.Caption = surveyFirst ? "B/A * 100(%)" : "A/B * 100(%)";
    // A number no amount can be stops the paper, naming its group, the kind and the column.
    const std::string line = "제 " + FBD_ESTIMATEGJ + " 공종";
    const char* kinds[] = {"재료비 ", "노무비 ", "경비 ", "계 "};
    const std::string firstWhat = surveyFirst ? "조사금액" : "입찰금액";
    const std::string secondWhat = surveyFirst ? "입찰금액" : "설계금액";
    // In edition 5, row A shows the design columns BE_* and row B the bid columns BD_*; the ratio
    // row reads the same PERCENT columns either way, and only its caption changes between B/A and
    // A/B.
    for (int k = 0; k < 4; ++k) {
        first[k]->Caption = FormatAmountFigure(Rows->PrintedByName(surveyFirst ? design[k] : bid[k]), line,
                                               kinds[k] + firstWhat);
        second[k]->Caption = FormatAmountFigure(Rows->PrintedByName(surveyFirst ? bid[k] : design[k]), line,
                                                kinds[k] + secondWhat);
        ratios[k]->Caption =
            FormatAmountFigure(Rows->PrintedByName(ratio[k]), line, kinds[k] + std::string("비율"));
    }
}

void TRpReport2::rpbnd1AfterPrint(TRpBand&, bool) {
    // Resetting both indices before the bands below print makes each paper's sections start at
    // title 1 and its pictures at its first evidence.
    FSectionIndex = 0;
    FImageIndex = 0;
    ++FPaperCount;
    Rows->Next();
}

void TRpReport2::rpsbdtl100NeedData(TRpBand&, bool& MoreData) {
    // With ShowReasonSections off no section prints; otherwise one band prints per section, up to
    // the count for the edition.
    MoreData = ShowReasonSections && FSectionIndex < SectionCount(FOwner.Global.EditionNo);
}

void TRpReport2::rpsbdtl100BeforePrint(TRpBand&, bool&) {
    // n is the zero-based section; a section past the reasons read prints empty text.
    const auto n = static_cast<std::size_t>(FSectionIndex);
    RpRichText1.Lines.Clear();
    RpRichText1.Lines.SetText(n < FReasons.size() ? FReasons[n] : std::string());
    rpl_ReasonT.Caption = FTitles[n]; // title n + 1
    rpl_ReasonT.Left = 17;
}

void TRpReport2::rpsbdtl100AfterPrint(TRpBand&, bool) {
    ++FSectionIndex;
}

void TRpReport2::GroupFooterBand1BeforePrint(TRpBand&, bool&) {
    // The lists are cleared first, so a paper whose list is empty, or a print without an evidence
    // database, shows none of the previous paper's pictures.
    FProofNumbers.clear();
    FProofKinds.clear();
    FProofNames.clear();
    std::string names;
    if (TSQLiteDatabase* db = FOwner.dm_main.ProofDb.get()) {
        // The first and last entries of ProofNumberGroup are bound as :LO and :HI; an empty group
        // binds -1 for both, as integers.
        const std::string lo = ProofNumberGroup.empty() ? "-1" : ProofNumberGroup.front();
        const std::string hi = ProofNumberGroup.empty() ? "-1" : ProofNumberGroup.back();
        db->AddParamText(":BR_NO", FBR_NO);
        BindNumber(*db, ":LO", lo);
        BindNumber(*db, ":HI", hi);
        TSQLiteTable list = db->GetTable(morvane::reasons::PaperEvidenceListSql());
        for (; !list.Eof(); list.Next()) {
            names += list.PrintedByName("BP_PROOFNAME") + "\r\n";
            // The names are listed either way, but the pictures only with ShowProofs; otherwise
            // rpsbdtl2NeedData finds nothing and no picture page prints.
            if (ShowProofs) {
                FProofNumbers.push_back(list.FieldByName("BP_NO"));
                FProofKinds.push_back(list.FieldByName("BP_IMAGETYPE")); // compared upper-cased when read
                FProofNames.push_back(list.PrintedByName("BP_PROOFNAME"));
            }
        }
    }
    // TrimText drops the line break after the last name.
    RpLabel2.Caption = TrimText(names);
}

void TRpReport2::rpsbdtl2NeedData(TRpBand&, bool& MoreData) {
    // One picture band per listed evidence, counted from the index rpbnd1AfterPrint reset to 0.
    MoreData = static_cast<std::size_t>(FImageIndex) < FProofNumbers.size();
}

void TRpReport2::rpsbdtl2BeforePrint(TRpBand&, bool&) {
    if (!ShowProofs) return;
    const auto i = static_cast<std::size_t>(FImageIndex);
    // The three lists are filled together in the footer, so index i names the same evidence in
    // each.
    EvidencePage.Show(*FOwner.dm_main.ProofDb, FProofNumbers[i], FProofKinds[i], FProofNames[i],
                      FOwner.Global.Printed(&TGlobal::BidName), FBD_ESTIMATEGJ);
}

void TRpReport2::rpsbdtl2AfterPrint(TRpBand&, bool) {
    ++FImageIndex;
    // The picture is on its page now; the band lets it go before the next one is read.
    EvidencePage.Clear();
}

void TRpReport2::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}
