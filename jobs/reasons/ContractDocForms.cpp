// The cost-saving plan documents (see ContractDocForms.h).
#include "jobs/reasons/ContractDocForms.h"

#include "platform/SQLiteDatabase.h"

// ---- the plan list ----

namespace {
// LW is the list form's width; every band below lays its columns out across it, so a column's left
// edge plus its width ends at or before LW.
constexpr double LW = Tfrm_contractdocprt::kWidth;
// The number and estimate columns are fixed, the name column takes what lies between them, and
// kCaptionWidth is the label column of each text band.
constexpr double kNoWidth = 120, kEstimateWidth = 160, kCaptionWidth = 230;
} // namespace

// The detail band RpBand20 prints one plan row and the three text sub-detail bands follow it.
// Rp_WKPR1, Rp_REASON1 and Rp_SUMMARY are found again in their bands by the names passed to
// AddTextBand, so each name given to FindControl must match the text name given to AddTextBand.
Tfrm_contractdocprt::Tfrm_contractdocprt(TSQLiteTable& plans)
    : TReasonForm("Tfrm_contractdocprt", "절감시공계획서 출력", TRpMargins{10, 10, 23.3, 10}),
      TitleBand(RpReport1.AddBand("TitleBand", TRpBandType::Title, 90)),
      rpl_Title(TitleBand.AddLabel("rpl_Title", 0, 10, LW, 34)),
      rpl_EstimateGJ(TitleBand.AddLabel("rpl_EstimateGJ", 0, 56, LW, 26)),
      ColumnHeaderBand(RpReport1.AddBand("ColumnHeaderBand", TRpBandType::ColumnHeader, 28)),
      RpBand20(RpReport1.AddBand("RpBand20", TRpBandType::Detail, 28)),
      Rp_NO1(RpBand20.AddLabel("Rp_NO1", 0, 4, kNoWidth, 20)),
      Rp_NAME1(RpBand20.AddLabel("Rp_NAME1", kNoWidth + kReasonCellPad, 4,
                                 LW - kNoWidth - kEstimateWidth - 2 * kReasonCellPad, 20)),
      Rp_ESTIMATE(RpBand20.AddLabel("Rp_ESTIMATE", LW - kEstimateWidth, 4, kEstimateWidth, 20)),
      WorkProcessBand(AddTextBand("RpBand21", "절감시공계획 작업공정 : ", "Rp_WKPR1")),
      Rp_WKPR1(*static_cast<TRpRichText*>(WorkProcessBand.FindControl("Rp_WKPR1"))),
      ReasonBand(AddTextBand("RpBand22", "증빙서류 및 사유서　　: ", "Rp_REASON1")),
      Rp_REASON1(*static_cast<TRpRichText*>(ReasonBand.FindControl("Rp_REASON1"))),
      SummaryBand(AddTextBand("RpBand23", "절감계획 요약　　 　　: ", "Rp_SUMMARY")),
      Rp_SUMMARY(*static_cast<TRpRichText*>(SummaryBand.FindControl("Rp_SUMMARY"))),
      PageFooterBand(RpReport1.AddBand("PageFooterBand", TRpBandType::PageFooter, 30)), FPlans(plans) {
    TitleBand.Frame.DrawBottom = true;
    StyleTitles(rpl_Title, rpl_EstimateGJ, 11);
    ColumnHeaderBand.Transparent = false;
    ColumnHeaderBand.Color = clSilver;
    ColumnHeaderBand.Frame.DrawRight = ColumnHeaderBand.Frame.DrawBottom = true;
    // The header cells carry no pad, unlike the detail labels, so Head2 spans exactly from
    // kNoWidth to the left edge of the estimate column.
    AddCell(ColumnHeaderBand, "Head1", 0, 0, kNoWidth, 28, "일련번호", TRpAlignment::Center, true);
    AddCell(ColumnHeaderBand, "Head2", kNoWidth, 0, LW - kNoWidth - kEstimateWidth, 28, "세부공종",
            TRpAlignment::Center, true);
    AddCell(ColumnHeaderBand, "Head3", LW - kEstimateWidth, 0, kEstimateWidth, 28, "평가신청", TRpAlignment::Center,
            true);
    RpBand20.Transparent = false;
    RpBand20.Color = clLightGrey;
    RpBand20.Frame.DrawRight = RpBand20.Frame.DrawBottom = true;
    Rp_NO1.Alignment = Rp_ESTIMATE.Alignment = TRpAlignment::Center;
    Rp_NO1.Font.Bold = Rp_NAME1.Font.Bold = Rp_ESTIMATE.Font.Bold = true;
    PageFooterBand.AddPageNumber("RpPageNo", 0, 6, LW, 20, "Page : ").Alignment = TRpAlignment::Center;

    // The three handlers share FPlans' cursor: the report rewinds it, asks for data while rows
    // remain, and the detail band reads one row and moves on.
    RpReport1.BeforePrint = [this](TRpReport& s, bool& print) { RpReport1BeforePrint(s, print); };
    RpReport1.OnNeedData = [this](TRpReport& s, bool& more) { RpReport1NeedData(s, more); };
    RpBand20.BeforePrint = [this](TRpBand& s, bool& print) { RpBand20BeforePrint(s, print); };
}

TRpBand& Tfrm_contractdocprt::AddTextBand(const char* name, const char* caption, const char* textName) {
    // A sub-detail without need-data prints once after every plan row.
    TRpBand& band = RpReport1.AddBand(name, TRpBandType::SubDetail, 30);
    band.Frame.DrawRight = band.Frame.DrawBottom = true;
    // The pad sits left of the caption, between caption and text, and once more at the right: pad
    // + 230 + pad + (LW - 230 - 3 pad) ends one pad short of LW.
    TRpLabel& label = band.AddLabel(std::string(name) + "_Caption", kReasonCellPad, 4, kCaptionWidth, 20, caption);
    label.Font.Bold = true;
    TRpRichText& text = band.AddRichText(textName, kCaptionWidth + 2 * kReasonCellPad, 4,
                                         LW - kCaptionWidth - 3 * kReasonCellPad, 20);
    // Stretch lets a long plan text grow the band beyond its designed 30 units.
    text.Stretch = true;
    return band;
}

void Tfrm_contractdocprt::RpReport1BeforePrint(TRpReport&, bool&) {
    // The cursor is walked back to the first row so that a second print of the same report starts
    // again from the top.
    while (!FPlans.Bof())
        FPlans.Previous();
}

void Tfrm_contractdocprt::RpReport1NeedData(TRpReport&, bool& MoreData) {
    // RpBand20BeforePrint calls Next after reading, so this turns false once the last row has
    // printed, and an empty FPlans prints no detail row at all.
    MoreData = !FPlans.Eof();
}

void Tfrm_contractdocprt::RpBand20BeforePrint(TRpBand&, bool&) {
    // All six fields are read before Next, so the sub-detail bands that print after this band show
    // this plan's texts.
    Rp_NO1.Caption = FPlans.PrintedByName("BCD_NO1");
    Rp_NAME1.Caption = FPlans.PrintedByName("BCD_NAME1");
    Rp_ESTIMATE.Caption = FPlans.PrintedByName("BCD_ESTIMATE");
    Rp_WKPR1.Lines.SetText(FPlans.PrintedByName("BCD_WORKPROCESS1"));
    Rp_REASON1.Lines.SetText(FPlans.PrintedByName("BCD_REASON1"));
    Rp_SUMMARY.Lines.SetText(FPlans.PrintedByName("BCD_SUMMARY"));
    FPlans.Next();
}

// ---- the plan document ----

namespace {
constexpr double DW = Tfrm_contractDetailPrt::kWidth;
// The body starts below the row title, whose label runs from 4 to 28, leaving 2 units between
// them.
constexpr double kContentTop = 30;
// Under a body's last line, to the row's rule.
constexpr double kContentBottom = 5;
// The body's box as designed, less than any line: it grows to the lines of its text.
constexpr double kMinBody = 1;

// Texts[i] takes column i of this list, so this order decides which Row entry shows which column.
const char* const kTextColumns[13] = {"bcd_no2",       "bcd_name2",     "bcd_workprocess2", "bcd_reason2",
                                      "bcd_memo",      "bcd_reason111", "bcd_reason121",    "bcd_reason131",
                                      "bcd_reason211", "bcd_reason221", "bcd_reason222",    "bcd_reason223",
                                      "bcd_reason224"};
} // namespace

Tfrm_contractDetailPrt::Tfrm_contractDetailPrt(TSQLiteDatabase& bidDb)
    : TReasonForm("Tfrm_contractDetailPrt", "절감시공계획서 인쇄", TRpMargins{8.6, 10, 20.9, 8.6}),
      TitleBand(RpReport1.AddBand("TitleBand", TRpBandType::Title, 90)),
      rpl_Title(TitleBand.AddLabel("rpl_Title", 0, 10, DW, 34, "절감시공계획서")),
      rpl_EstimateGJ(TitleBand.AddLabel("rpl_EstimateGJ", 0, 56, DW, 26)),
      ColumnHeaderBand(RpReport1.AddBand("ColumnHeaderBand", TRpBandType::ColumnHeader, 4)),
      RpBand1(RpReport1.AddBand("RpBand1", TRpBandType::Detail, 36)),
      rpl_ReasonT(RpBand1.AddLabel("rpl_ReasonT", 17, 4, DW - 21, 24)),
      RpRichcontent(RpBand1.AddRichText("RpRichcontent", 17, kContentTop, DW - 21, kMinBody)),
      PageFooterBand(RpReport1.AddBand("PageFooterBand", TRpBandType::PageFooter, 30)), FBidDb(bidDb) {
    RpReport1.Font = TRpFont{.Name = "Arial", .Size = 9};
    for (TRpLabel* label : {&rpl_Title, &rpl_EstimateGJ, &rpl_ReasonT})
        label->Font.Name = "Arial";
    RpRichcontent.Font.Name = "Arial";
    TitleBand.Frame.DrawRight = TitleBand.Frame.DrawBottom = true;
    StyleTitles(rpl_Title, rpl_EstimateGJ, 11);
    ColumnHeaderBand.Frame.DrawBottom = true;
    RpBand1.Frame.DrawRight = RpBand1.Frame.DrawBottom = true;
    StyleRowTitle(rpl_ReasonT);
    RpRichcontent.Stretch = true;
    TRpLabel& page = PageFooterBand.AddPageNumber("RpPageNo", 0, 6, DW, 20, "Page : ");
    page.Alignment = TRpAlignment::Center;
    page.Font.Name = "Arial";

    RpReport1.BeforePrint = [this](TRpReport& s, bool& print) { RpReport1BeforePrint(s, print); };
    RpReport1.OnNeedData = [this](TRpReport& s, bool& more) { RpReport1NeedData(s, more); };
    RpBand1.BeforePrint = [this](TRpBand& s, bool& print) { RpBand7BeforePrint(s, print); };
}

void Tfrm_contractDetailPrt::pTitleChange_Ver5(const std::string& BRP_NO, const std::string& BCD_NO) {
    // Both values are bound as text parameters of the query below.
    FBidDb.AddParamText(":BRP_NO", BRP_NO);
    FBidDb.AddParamText(":BCD_NO", BCD_NO);
    TSQLiteTable t =
        FBidDb.GetTable("SELECT * FROM BID_CONTRACTDOC WHERE BRP_NO = :BRP_NO AND BCD_NO = :BCD_NO ORDER BY BCD_NO1");
    // Cleared first, so a plan with no matching record prints every row with its title only.
    Texts = {};
    // Each record overwrites all texts, so with several records the last one in BCD_NO1 order is
    // the one printed.
    for (; !t.Eof(); t.Next())
        for (std::size_t i = 0; i < Texts.size(); ++i)
            Texts[i] = t.PrintedByName(kTextColumns[i]);
}

Tfrm_contractDetailPrt::TRow Tfrm_contractDetailPrt::Row(int n) const {
    // Section headings are numbered from 1 into SectionTitles, and a FixedHeight of 0 means the
    // row grows to its text.
    auto heading = [this](int h) { return SectionTitles[static_cast<std::size_t>(h - 1)]; };
    auto text = [this](int i) { return &Texts[static_cast<std::size_t>(i)]; };
    switch (n) {
    case 1: return {"일련번호", text(0), 70};
    case 2: return {"세부공종명", text(1), 0};
    case 3: return {"작업공정", text(2), 0};
    case 4: return {"절감사유", text(3), 0};
    case 5: return {"비고", text(4), 0};
    // Entries with no content are section headings: 36 units tall, with no body shown.
    case 6: return {heading(1), nullptr, 36};
    case 7: return {heading(2), text(5), 0};
    case 8: return {heading(3), text(6), 0};
    case 9: return {heading(4), text(7), 0};
    case 10: return {heading(5), nullptr, 36};
    case 11: return {heading(6), nullptr, 36};
    case 12: return {heading(7), text(8), 0};
    case 13: return {heading(8), nullptr, 36};
    case 14: return {heading(9), text(9), 0};
    case 15: return {heading(10), text(10), 0};
    case 16: return {heading(11), text(11), 0};
    // The default serves row 17 and any number above it.
    default: return {heading(12), text(12), 0};
    }
}

void Tfrm_contractDetailPrt::RpReport1BeforePrint(TRpReport&, bool&) {
    // Resetting here lets a reprint start again at row 1.
    FRow = 0;
    FRowCount = kRowCount;
}

void Tfrm_contractDetailPrt::RpReport1NeedData(TRpReport&, bool& MoreData) {
    // FRow counts the rows already printed, so exactly FRowCount detail bands print.
    MoreData = FRow < FRowCount;
}

void Tfrm_contractDetailPrt::RpBand7BeforePrint(TRpBand&, bool&) {
    // FRow is advanced before the lookup, so the first band shows row 1, and after kRowCount bands
    // FRow equals FRowCount and NeedData stops.
    const int n = FRow + 1;
    FRow = n;
    const TRow row = Row(n);
    rpl_ReasonT.Caption = row.Title;
    // The title is put back at 17, the left edge of the body, on every row.
    rpl_ReasonT.Left = 17;
    RpRichcontent.Lines.Clear();
    const bool body = row.Content && !row.Content->empty();
    if (body) RpRichcontent.Lines.SetText(*row.Content);
    // A heading row, or a row whose text is empty, hides the body and prints its title alone.
    RpRichcontent.Visible = body;
    // The body grows its row to its lines, kContentBottom clear of the rule below, so that a
    // content row is as tall as its text and 35 units (35 without text); the serial number's
    // row keeps its designed height when its text fits in it.
    RpRichcontent.Height = row.FixedHeight > 0 ? row.FixedHeight - kContentTop - kContentBottom : kMinBody;
    // Row 1 keeps 70 with a body of 70 - 30 - 5 = 35, and a heading keeps 36 with a hidden body of
    // 1. A content row starts at 30 + 1 + 5 = 36 and stretches with its lines.
    RpBand1.Height = row.FixedHeight > 0 ? row.FixedHeight
                                         : kContentTop + (body ? kMinBody : 0) + kContentBottom;
}
