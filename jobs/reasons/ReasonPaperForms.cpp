// The reason paper and breakdown forms (see ReasonPaperForms.h).
#include "jobs/reasons/ReasonPaperForms.h"

#include "app/MorvaneRun.h"
#include "platform/NumberText.h"


namespace {

constexpr double W = TReasonItemForm::kWidth;

// The item table of the general forms: nine columns over two rows of heads and values, the
// amounts under the unit prices. The unit column is wide enough for its spaced-out heading.
struct TItemColumn {
    const char* Head;
    const char* Value;
    double Width;
    TRpAlignment Align;
};
// The widths add up to 850 units. Name, size, unit and quantity take the first 430, so material
// unit price starts at x = 430.
const TItemColumn kItemColumns[] = {
    {"세부공종명", "rpl_Name", 152, TRpAlignment::Left},
    {"규      격", "rpl_Size", 122, TRpAlignment::Left},
    {"단      위", "rpl_Unit", 76, TRpAlignment::Center},
    {"수      량", "rpl_Qty", 80, TRpAlignment::Right},
    {"재료비단가", "rpl_MPrice", 85, TRpAlignment::Right},
    {"노무비단가", "rpl_LPrice", 85, TRpAlignment::Right},
    {"경비단가", "rpl_EPrice", 85, TRpAlignment::Right},
    {"합계단가", "rpl_TPrice", 85, TRpAlignment::Right},
    {"비    고", "rpl_Memo", 80, TRpAlignment::Left},
};
const TItemColumn kCostColumns[] = {
    {"재  료  비", "rpl_MCost", 85, TRpAlignment::Right},
    {"노  무  비", "rpl_LCost", 85, TRpAlignment::Right},
    {"경    비", "rpl_ECost", 85, TRpAlignment::Right},
    {"합    계", "rpl_TCost", 85, TRpAlignment::Right},
};
// Edition 4's table: name, size and unit.
const TItemColumn kShortColumns[] = {
    {"세부공종명", "rpl_Name", 400, TRpAlignment::Left},
    {"규      격", "rpl_Size", 300, TRpAlignment::Left},
    {"단      위", "rpl_Unit", 150, TRpAlignment::Center},
};

// The value row as designed holds one line of the name and size; it grows for the lines a long
// one wraps into, with kValueGap clear between them and the cell's rules.
constexpr double kTableTop = 90, kHeadHeight = 26, kValueHeight = 34, kValueGap = 3;

// The title band as designed: the titles, the item table and a margin under it.
double TitleHeight(bool amounts) {
    // With amounts the band is 90 + 2 × (26 + 34) + 10 = 220 units high, and without amounts it is
    // 90 + 60 + 10 = 160. This is the designed height before any value row grows.
    return amounts ? kTableTop + 2 * (kHeadHeight + kValueHeight) + 10
                   : kTableTop + kHeadHeight + kValueHeight + 10;
}

// The cast is not checked. The names looked up here are the value labels AddItemTable created
// through AddCell.
TRpLabel& Find(TRpBand& band, const char* name) {
    return *static_cast<TRpLabel*>(band.FindControl(name));
}

} // namespace

// ---- the item head ----

TReasonItemForm::TReasonItemForm(const char* className, std::string caption, bool amounts)
    : TReasonForm(className, std::move(caption), TRpMargins{10, 10, 20, 10}),
      TitleBand(RpReport1.AddBand("TitleBand", TRpBandType::Title, TitleHeight(amounts))),
      rpl_Title(TitleBand.AddLabel("rpl_Title", 0, 10, W, 34)),
      rpl_EstimateGJ(TitleBand.AddLabel("rpl_EstimateGJ", 0, 52, W, 26)),
      rpl_Name((AddItemTable(amounts), Find(TitleBand, "rpl_Name"))), rpl_Size(Find(TitleBand, "rpl_Size")),
      rpl_Unit(Find(TitleBand, "rpl_Unit")) {
    // AddItemTable already ran inside rpl_Name's initializer, through the comma operator, so the
    // Find calls for name, size and unit see its labels.
    TitleBand.Frame.DrawBottom = true;
    // A long name or size takes the lines its cell holds, smaller as it must, and beyond its
    // floor makes the value row taller: the row's cells grow with it, the amounts' row below
    // moves down. Its lines keep clear of the cell's rules. So does a unit of several words.
    TitleBand.CellsGrow = true;
    // AddCell placed each value label at row top + 1 with height 32. Moving it down 2 and
    // shrinking it by 4 leaves it at top + 3 with height 28, so it sits kValueGap = 3 clear of
    // both rules.
    for (TRpLabel* value : {&rpl_Name, &rpl_Size}) {
        value->Top += kValueGap - 1;
        value->Height -= 2 * (kValueGap - 1);
        value->FromData = value->Stretch = true;
    }
    // The unit label grows and reads from data like name and size, but it keeps AddCell's 1-unit
    // inset.
    rpl_Unit.FromData = rpl_Unit.Stretch = true;
    StyleTitles(rpl_Title, rpl_EstimateGJ, 12);
    // The remaining labels exist only in the nine-column table, so their lookups are skipped for
    // the short form.
    if (!amounts) return;
    rpl_Qty = &Find(TitleBand, "rpl_Qty");
    rpl_Memo = &Find(TitleBand, "rpl_Memo");
    rpl_MPrice = &Find(TitleBand, "rpl_MPrice");
    rpl_LPrice = &Find(TitleBand, "rpl_LPrice");
    rpl_EPrice = &Find(TitleBand, "rpl_EPrice");
    rpl_TPrice = &Find(TitleBand, "rpl_TPrice");
    rpl_MCost = &Find(TitleBand, "rpl_MCost");
    rpl_LCost = &Find(TitleBand, "rpl_LCost");
    rpl_ECost = &Find(TitleBand, "rpl_ECost");
    rpl_TCost = &Find(TitleBand, "rpl_TCost");
}

// Each column adds a shaded bold head cell named Value + "_Head" and, directly below it, a value
// cell named Value. Then left moves past the column's width.
void TReasonItemForm::AddItemTable(bool amounts) {
    double left = 0;
    auto addColumn = [&](const TItemColumn& c, double top) {
        AddCell(TitleBand, std::string(c.Value) + "_Head", left, top, c.Width, kHeadHeight, c.Head,
                TRpAlignment::Center, true, true);
        AddCell(TitleBand, c.Value, left, top + kHeadHeight, c.Width, kValueHeight, {}, c.Align);
        left += c.Width;
    };
    if (!amounts) {
        for (const TItemColumn& c : kShortColumns)
            addColumn(c, kTableTop);
        return;
    }
    for (const TItemColumn& c : kItemColumns)
        addColumn(c, kTableTop);
    // Second row: the amounts under the unit prices, the other columns left blank.
    const double top = kTableTop + kHeadHeight + kValueHeight;
    // The blank under name, size, unit and quantity is 430 wide. Setting left to 430 makes the
    // four amounts start under the material unit price.
    TitleBand.AddShape("CostBlankLeft", TRpShapeKind::Rectangle, 0, top, 430, kHeadHeight + kValueHeight);
    left = 430;
    for (const TItemColumn& c : kCostColumns)
        addColumn(c, top);
    // The right blank runs from 430 + 340 = 770 to the page width, under the memo column.
    TitleBand.AddShape("CostBlankRight", TRpShapeKind::Rectangle, left, top, W - left,
                       kHeadHeight + kValueHeight);
}

// ---- the reason paper ----

TReasonPaperForm::TReasonPaperForm(const char* className, TSQLiteDatabase& bidDb, TReasonProofDbs& proofDbs,
                                   bool amounts)
    : TReasonItemForm(className, "사유서출력", amounts),
      ColumnHeaderBand(RpReport1.AddBand("ColumnHeaderBand", TRpBandType::ColumnHeader, 4)),
      RpBand20(RpReport1.AddBand("RpBand20", TRpBandType::Detail, 54)),
      rpl_ReasonT(RpBand20.AddLabel("rpl_ReasonT", 17, 4, W - 21, 24)),
      RpRichText1(RpBand20.AddRichText("RpRichText1", 17, 32, W - 21, 16)),
      RpBand3(RpReport1.AddBand("RpBand3", TRpBandType::Summary, 62)),
      RpMemo1(RpBand3.AddMemo("RpMemo1", 17, 34, W - 21, 20)),
      PageFooterBand(RpReport1.AddBand("PageFooterBand", TRpBandType::PageFooter, 30)), FBidDb(bidDb),
      FProofDbs(proofDbs) {
    // The 4-unit column header draws only a bottom rule, which closes the item table on each page.
    ColumnHeaderBand.Frame.DrawBottom = true;
    // Each detail band draws its own right and bottom rules. Its contents are inset 17 units and
    // are W − 21 wide.
    RpBand20.Frame.DrawRight = RpBand20.Frame.DrawBottom = true;
    StyleRowTitle(rpl_ReasonT);
    RpRichText1.Font.Size = 10;
    RpRichText1.Stretch = true;
    RpBand3.Frame.DrawRight = RpBand3.Frame.DrawBottom = true;
    // The evidence heading uses silver rather than the light grey of the section titles.
    TRpLabel& heading = RpBand3.AddLabel("RpLabel4", 17, 4, W - 21, 24, "증빙자료");
    heading.Font.Bold = true;
    heading.Transparent = false;
    heading.Color = clSilver;
    heading.VertAlignment = TRpVertAlignment::Center;
    RpMemo1.Stretch = true;
    // The page number prints after the "Page : " prefix.
    PageFooterBand.AddPageNumber("RpPageNo", 0, 6, W, 20, "Page : ").Alignment = TRpAlignment::Center;

    RpReport1.BeforePrint = [this](TRpReport& s, bool& print) { RpReport1BeforePrint(s, print); };
    RpReport1.OnNeedData = [this](TRpReport& s, bool& more) { RpReport1NeedData(s, more); };
    RpBand20.BeforePrint = [this](TRpBand& s, bool& print) { RpBand20BeforePrint(s, print); };
    RpBand3.BeforePrint = [this](TRpBand& s, bool& print) { RpBand3BeforePrint(s, print); };
}

// The query finds every reason kind that has a row titled ReasonTitle and takes their items
// (BR_ITEMID > 0) in BR_ORDER.
void TReasonPaperForm::LoadReasonTitles(const std::string& ReasonTitle) {
    FBidDb.AddParamText(":TITLE", ReasonTitle);
    TSQLiteTable t = FBidDb.GetTable(
        "SELECT BR_TITLE, BR_ITEMID FROM BID_REASON WHERE BR_ITEMID > 0 AND BR_REASONID IN "
        "(SELECT BR_REASONID FROM BID_REASON WHERE BR_TITLE = :TITLE) ORDER BY BR_ORDER");
    // The titles and count are reset first, so a title with no rows leaves zero sections and
    // NeedData stops at once.
    ItemTitles = {};
    ItemCount = 0;
    if (t.Eof()) return;
    const int title = t.FieldIndex("BR_TITLE"), item = t.FieldIndex("BR_ITEMID");
    for (; !t.Eof(); t.Next()) {
        const std::string id = t.FieldAsString(item);
        // Only single-digit ids 1 to 6 fill a slot. ItemCount ends as the id of the last accepted
        // row, so ids 1 to 4 in order give four sections.
        if (id.size() != 1 || id[0] < '1' || id[0] > '6') continue;
        const int n = id[0] - '0';
        ItemTitles[static_cast<std::size_t>(n - 1)] = t.FieldAsPrinted(title);
        ItemCount = n;
    }
}

// at(0) raises if no paper has been loaded.
std::vector<std::string> TReasonPaperForm::SectionLines(int n) const {
    const std::string& text = ReasonPapers.at(0).Reason(n);
    // From section 4 on, the stored text "null" prints as a single empty line.
    if (n >= 4 && text == "null") return {std::string()};
    // The edit shows an empty text as one empty line, as it does each empty line between breaks.
    std::vector<std::string> lines = RpReport1.BreakLines(text, kEditWidth, RpRichText1.Font);
    // An empty text still takes one line, as the edit shows it.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

void TReasonPaperForm::RpReport1BeforePrint(TRpReport&, bool&) {
    // Resetting the section count here lets a preview followed by a print start again from section
    // 1.
    FSection = 0;
}

void TReasonPaperForm::RpReport1NeedData(TRpReport&, bool& MoreData) {
    // With ItemCount 3, NeedData is asked at FSection 0, 1 and 2 and says yes, and the band
    // advances FSection after each answer. At 3 it stops.
    MoreData = FSection < ItemCount;
}

void TReasonPaperForm::RpBand20BeforePrint(TRpBand&, bool&) {
    // n is 1-based and indexes ItemTitles at n − 1.
    const int n = FSection + 1;
    FSection = n;
    rpl_ReasonT.Caption = ItemTitles[static_cast<std::size_t>(n - 1)];
    rpl_ReasonT.Left = 17;
    RpRichText1.Lines.Clear();
    for (std::string& line : SectionLines(n))
        RpRichText1.Lines.Add(std::move(line));
}

void TReasonPaperForm::RpBand3BeforePrint(TRpBand&, bool&) {
    // The memo is rebuilt every time the summary prints. Evidence comes from the database at the
    // paper's own ProofDbPath, with the paper number bound as text.
    RpMemo1.Lines.Clear();
    TSQLiteDatabase& proofDb = FProofDbs.Get(ReasonPapers.at(0).ProofDbPath);
    proofDb.AddParamText(":BR_NO", FloatToStr(ReasonPapers.at(0).No));
    TSQLiteTable t = proofDb.GetTable(
        "SELECT b.BP_No, A.BR_No, b.BP_ProofName, b.BP_Memo, c.cnt "
        "FROM BID_PROOFCON a JOIN Bid_Proof b ON a.BP_No = b.BP_No, "
        "(SELECT COUNT(*) AS cnt FROM BID_PROOFCON a2 JOIN Bid_Proof b2 ON a2.BP_No = b2.BP_No "
        "WHERE a2.BR_NO = :BR_NO) c "
        "WHERE A.BR_NO = :BR_NO");
    // Each evidence row adds one line, "파일명 : " followed by the file name. The other selected
    // columns do not print.
    for (; !t.Eof(); t.Next())
        RpMemo1.Lines.Add("파일명 : " + t.PrintedByName("BP_PROOFNAME"));
}

// Ver5 takes the nine-column item table with its amounts row.
Tfrm_rep_ReasonPaper_Ver5::Tfrm_rep_ReasonPaper_Ver5(TSQLiteDatabase& bidDb, TReasonProofDbs& proofDbs)
    : TReasonPaperForm("Tfrm_rep_ReasonPaper_Ver5", bidDb, proofDbs, true) {}

// WDQFM takes the three-column name, size and unit table.
Tfrm_rep_ReasonPaperWDQFM::Tfrm_rep_ReasonPaperWDQFM(TSQLiteDatabase& bidDb, TReasonProofDbs& proofDbs)
    : TReasonPaperForm("Tfrm_rep_ReasonPaperWDQFM", bidDb, proofDbs, false) {}

// ---- the breakdown ----

namespace {
// 450 + 4 × 100 = 850 units, lining the breakdown columns up with the item table above.
constexpr double kDetailWidth = 450, kCostWidth = 100;
// A breakdown line's text starts 4 units under the row's top and keeps 8 clear above the rule
// below, so that the last of several wrapped lines stays clear of it; one line fits the 28 units
// of the row as designed.
constexpr double kDetailTop = 4, kDetailHeight = 16;
} // namespace

// Each cost label is inset kReasonCellPad in its 100-unit column. Material starts at 454 and is 92
// wide.
TDangaForm::TDangaForm(const char* className, const TColumnGrid& grid, bool amounts)
    : TReasonItemForm(className, "단가산출서 인쇄", amounts),
      ColumnHeaderBand(RpReport1.AddBand("ColumnHeaderBand", TRpBandType::ColumnHeader, 28)),
      RpBand2(RpReport1.AddBand("RpBand2", TRpBandType::Detail, 28)),
      rpl_Detail(RpBand2.AddLabel("rpl_Detail", kReasonCellPad, kDetailTop, kDetailWidth - 2 * kReasonCellPad,
                                  kDetailHeight)),
      rpl_MCost2(RpBand2.AddLabel("rpl_MCost2", kDetailWidth + kReasonCellPad, 4,
                                  kCostWidth - 2 * kReasonCellPad, 20)),
      rpl_LCost2(RpBand2.AddLabel("rpl_LCost2", kDetailWidth + kCostWidth + kReasonCellPad, 4,
                                  kCostWidth - 2 * kReasonCellPad, 20)),
      rpl_ECost2(RpBand2.AddLabel("rpl_ECost2", kDetailWidth + 2 * kCostWidth + kReasonCellPad, 4,
                                  kCostWidth - 2 * kReasonCellPad, 20)),
      rpl_TCost2(RpBand2.AddLabel("rpl_TCost2", kDetailWidth + 3 * kCostWidth + kReasonCellPad, 4,
                                  kCostWidth - 2 * kReasonCellPad, 20)),
      PageFooterBand(RpReport1.AddBand("PageFooterBand", TRpBandType::PageFooter, 30)), FGrid(grid) {
    // Arial replaces the inherited font, including the text controls of the item table already
    // built in the title band.
    RpReport1.Font = TRpFont{.Name = "Arial", .Size = 9};
    for (TRpControl* c : TitleBand.Controls())
        if (auto* text = dynamic_cast<TRpTextControl*>(c)) text->Font.Name = "Arial";
    ColumnHeaderBand.Transparent = false;
    ColumnHeaderBand.Color = clSilver;
    ColumnHeaderBand.Frame.DrawRight = ColumnHeaderBand.Frame.DrawBottom = true;
    double left = 0;
    // Each head cell is named from its left edge (Head0, Head450, Head550, Head650, Head750),
    // which keeps the names unique.
    for (const auto& [head, width] : {std::pair{"산        출        내       용", kDetailWidth},
                                      std::pair{"재 료 비", kCostWidth}, std::pair{"노 무 비", kCostWidth},
                                      std::pair{"경  비", kCostWidth}, std::pair{"합  계", kCostWidth}}) {
        TRpLabel& label = AddCell(ColumnHeaderBand, std::string("Head") + std::to_string(static_cast<int>(left)),
                                  left, 0, width, 28, head, TRpAlignment::Center, true);
        label.Font.Name = "Arial";
        left += width;
    }
    RpBand2.Frame.DrawRight = RpBand2.Frame.DrawBottom = true;
    // The column rules stretch with the band, so they follow a detail row that grows for a wrapped
    // text. The band's frame draws the right edge and the bottom.
    for (double x : {kDetailWidth, kDetailWidth + kCostWidth, kDetailWidth + 2 * kCostWidth,
                     kDetailWidth + 3 * kCostWidth}) {
        TRpShape& rule = RpBand2.AddShape("Rule" + std::to_string(static_cast<int>(x)), TRpShapeKind::VertLine, x,
                                          0, 1, 28);
        rule.StretchWithBand = true;
    }
    RpBand2.AddShape("RuleLeft", TRpShapeKind::VertLine, 0, 0, 1, 28).StretchWithBand = true;
    // A long breakdown line wraps and stretches the row instead of being cut off.
    rpl_Detail.WordWrap = rpl_Detail.Stretch = true;
    for (TRpLabel* cost : {&rpl_MCost2, &rpl_LCost2, &rpl_ECost2, &rpl_TCost2}) {
        cost->Alignment = TRpAlignment::Right;
        cost->Font.Name = "Arial Narrow";
    }
    PageFooterBand.AddPageNumber("RpPageNo", 0, 6, W, 20).Alignment = TRpAlignment::Center;

    RpReport1.BeforePrint = [this](TRpReport& s, bool& print) { RpReport1BeforePrint(s, print); };
    RpReport1.OnNeedData = [this](TRpReport& s, bool& more) { RpReport1NeedData(s, more); };
    RpBand2.BeforePrint = [this](TRpBand& s, bool& print) { RpBand2BeforePrint(s, print); };
}

void TDangaForm::RpReport1BeforePrint(TRpReport&, bool&) {
    // Resetting here lets each run start again from the first printed grid row.
    FRow = 0;
}

void TDangaForm::RpReport1NeedData(TRpReport&, bool& MoreData) {
    // Grid row 0 is never printed. A grid of 5 rows prints rows 1 to 4, because FRow advances in
    // the band handler.
    MoreData = FRow < FGrid.RowCount() - 1;
}

void TDangaForm::RpBand2BeforePrint(TRpBand&, bool&) {
    const int r = FRow + 1;
    FRow = r;
    // Values are looked up by field name, so the order of the grid's columns does not matter.
    rpl_Detail.Caption = Tfrm_Excel::GetGridCellByField(FGrid, "BDG_Detail", r);
    rpl_MCost2.Caption = Tfrm_Excel::GetGridCellByField(FGrid, "BDG_MCost", r);
    rpl_LCost2.Caption = Tfrm_Excel::GetGridCellByField(FGrid, "BDG_LCost", r);
    rpl_ECost2.Caption = Tfrm_Excel::GetGridCellByField(FGrid, "BDG_ECost", r);
    rpl_TCost2.Caption = Tfrm_Excel::GetGridCellByField(FGrid, "BDG_TCost", r);
}

// Ver512 shows the item table with its amounts row.
Tfrm_rep_Danga_Ver512::Tfrm_rep_Danga_Ver512(const TColumnGrid& grid)
    : TDangaForm("Tfrm_rep_Danga_Ver512", grid, true) {}

// DangaVerWDQ shows the name, size and unit table only.
Tfrm_rep_DangaVerWDQ::Tfrm_rep_DangaVerWDQ(const TColumnGrid& grid)
    : TDangaForm("Tfrm_rep_DangaVerWDQ", grid, false) {}
