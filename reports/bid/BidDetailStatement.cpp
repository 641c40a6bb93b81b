/*
 * Builds a landscape bid-detail statement report from a form description and two SQLite tables,
 * then fills it one row at a time. The constructor lays out the column header, the detail band and
 * the page footer at the column edges EdgesOf computes, and creates the material, code and review
 * controls only where the form has those columns. Before each generation RpReportBeforePrint
 * rewinds both tables, clears the cached column numbers and sets the header, footer and memo
 * position. Then OnNeedData continues while rows remain, DetailBand1BeforePrint copies the current
 * row into FValues and fills an item row or a two-line change row, and DetailBand1AfterPrint steps
 * to the next row.
 */
#include "reports/bid/BidDetailStatement.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "platform/SQLiteTable.h"
#include "reports/bid/u_frm_Preview.h"

#include <algorithm>
#include <array>

namespace {

// The forms' design units: 135 to the inch.
constexpr TRpUnits kDesignUnits = TRpUnits::PerInchOf(135);

// The table's right edge in design units; the footer's right label, the page number, the header
// frame, the detail frame's width and the memo's right side are all measured to it.
constexpr double kTableRight = 1463;
// The review column's edges when a form has both a code column and a review column: EdgesOf
// reaches 1238 and 1296 for both models (for example, an item form's code column runs from 1170 to
// 1238). ApplyLayoutRule moves the memo to these fixed edges.
constexpr double kReviewLeft = 1238, kReviewRight = 1296;
constexpr double kMemoCaptionWidth = 110;
// A detail row is built from 17-unit sub-lines: an item row is two of them (34), and a change row
// is four (68), holding two printed lines of two sub-lines each.
constexpr double kSubLine = 17; // one text line of a detail row
constexpr double kCaptionTop = 26, kCaptionHeight = 36;

const TRpFont kTextFont{"굴림", 7.5};
const TRpFont kNumberFont{"Arial Narrow", 7.5};
const TRpFont kCaptionFont{"굴림", 8};

// The columns of the rows table each model reads, in this order.
enum TItemColumn {
    // The order here must match ItemColumnNames entry for entry, because DetailBand1BeforePrint
    // looks up names[i] and stores the field index at position i.
    iNum,
    iName,
    iSize,
    iQty,
    iUnit,
    iMPrice,
    iMCost,
    iLPrice,
    iLCost,
    iEPrice,
    iECost,
    iTPrice,
    iTCost,
    iMemo1,
    iMemo,
    iAcode,
    iEstimateGJ,
    iItemColumns
};
const char* const ItemColumnNames[] = {"ED_NUM",    "qx_Name",      "BD_Size",   "qx_Qty",   "qx_Unit",
                                       "qx_MPrice", "qx_MCost",     "qx_LPrice", "qx_LCost", "qx_EPrice",
                                       "qx_ECost",  "qx_TPrice",    "qx_TCost",  "qx_Memo1", "BD_Memo",
                                       "BD_Acode",  "qx_EstimateGJ"};

// The order here must match ChangeColumnNames entry for entry, in the same way as the item
// columns.
enum TChangeColumn {
    cNum,
    cSection1,
    cSection2,
    cClass,
    cOriName,
    cOriSize,
    cOriUnit,
    cOriQty,
    cOriMPrice,
    cOriMCost,
    cOriLPrice,
    cOriLCost,
    cOriEPrice,
    cOriECost,
    cOriTPrice,
    cOriTCost,
    cName,
    cSize,
    cUnit,
    cQty,
    cMPrice,
    cMCost,
    cLPrice,
    cLCost,
    cEPrice,
    cECost,
    cTPrice,
    cTCost,
    cMemo,
    cMemo2,
    cAcode,
    cEstimateGJ,
    cChangeColumns
};
const char* const ChangeColumnNames[] = {
    "ED_NUM",       "SECTION1",     "SECTION2",     "BD_CLASS",    "BD_ORINAME",   "BD_ORISIZE",
    "BD_ORIUNIT",   "BD_ORIQTY",    "BD_ORIMPRICE", "BD_ORIMCOST", "BD_ORILPRICE", "BD_ORILCOST",
    "BD_ORIEPRICE", "BD_ORIECOST",  "BD_ORITPRICE", "BD_ORITCOST", "BD_NAME",      "BD_SIZE",
    "BD_UNIT",      "BD_QTY",       "BD_MPRICE",    "BD_MCOST",    "BD_LPRICE",    "BD_LCOST",
    "BD_EPRICE",    "BD_ECOST",     "BD_TPRICE",    "BD_TCOST",    "BD_MEMO",      "BD_MEMO2",
    "BD_ACODE",     "BD_ESTIMATEGJ"};

// Left edges of a form's columns; a column the form lacks has no entry (-1).
struct TColumnEdges {
    // Section, M, Code and Review start at -1 and stay there unless their column exists. The
    // column-rule loop skips any edge that is not above 0.
    double Section = -1, Num = 0, Name = 0, Size = 0, Unit = 0, Qty = 0, M = -1, L = 0, E = 0, T = 0,
           Code = -1, Review = -1, Memo = 0;
};

// Every form ends its code column at the review column's left edge; the name column takes the
// width of a missing material column, the memo that of a missing code column.
TColumnEdges EdgesOf(const TStatementForm& f) {
    // The change model has a leading 62-wide section column and narrower columns elsewhere. Traced
    // with every column present, the item model gives Num 0, Name 45, Size 345, Unit 585, Qty 635,
    // M 725, L 835, E 945, T 1055, Code 1170, Review 1238 and Memo 1296. The change model gives
    // Section 0, Num 62, …, T 1019, Code 1131, Review 1238 and Memo 1296.
    const bool change = f.Model == TStatementModel::Change;
    const double section = change ? 62 : 0, num = change ? 40 : 45, size = change ? 215 : 240,
                 unit = change ? 45 : 50, qty = change ? 85 : 90, money = change ? 108 : 110,
                 total = change ? 112 : 115, code = change ? 107 : 68;
    double name = change ? 248 : 300;
    // Adding the missing material column's width to the name keeps every later edge where it would
    // be with the material column present.
    if (!f.MaterialColumn) name += money;
    TColumnEdges e;
    double x = 0;
    // The comma operator records the edge and then advances x, so each present column starts where
    // the previous one ended.
    if (change) e.Section = x, x += section;
    e.Num = x, x += num;
    e.Name = x, x += name;
    e.Size = x, x += size;
    e.Unit = x, x += unit;
    e.Qty = x, x += qty;
    if (f.MaterialColumn) e.M = x, x += money;
    e.L = x, x += money;
    e.E = x, x += money;
    e.T = x, x += total;
    if (f.CodeColumn) e.Code = x, x += code;
    if (f.ReviewColumn) e.Review = x, x += kReviewRight - kReviewLeft;
    e.Memo = x;
    return e;
}

// Exact, case-sensitive comparison against each listed string. An empty set gives false.
bool OneOf(const std::string& value, std::initializer_list<const char*> set) {
    return std::any_of(set.begin(), set.end(), [&](const char* s) { return value == s; });
}

// True for an empty string and for text of spaces or control bytes only. UTF-8 lead and
// continuation bytes are above 0x20 as unsigned char, so any non-ASCII character counts as
// content.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' '; });
}

// The label sits 3 units inside each side of its cell, so a 100-wide cell gives a 94-wide label
// starting at left + 3 and keeps the text off the column rules.
TRpLabel& Text(TRpBand& band, const std::string& name, double left, double top, double width, double height,
               TRpAlignment alignment = TRpAlignment::Left) {
    TRpLabel& l = band.AddLabel(name, left + 3, top, width - 6, height);
    l.Font = kTextFont;
    l.Alignment = alignment;
    l.VertAlignment = TRpVertAlignment::Center;
    return l;
}

// One 17-unit sub-line, right-aligned in the number font. The change line's price and amount
// labels are built with it.
TRpLabel& Number(TRpBand& band, const std::string& name, double left, double top, double width) {
    TRpLabel& l = Text(band, name, left, top, width, kSubLine);
    l.Font = kNumberFont;
    l.Alignment = TRpAlignment::Right;
    return l;
}

// Unlike Text, a caption fills its whole cell from left to right with no inset.
TRpLabel& Caption(TRpBand& band, const std::string& name, double left, double right, double top,
                  double height, const char* caption) {
    TRpLabel& l = band.AddLabel(name, left, top, right - left, height, caption);
    l.Font = kCaptionFont;
    l.Alignment = TRpAlignment::Center;
    l.VertAlignment = TRpVertAlignment::Center;
    return l;
}

// What a money column's two numbers are, as a refusal names them.
struct TMoneyColumn {
    const char* Price;
    const char* Cost;
};
constexpr TMoneyColumn kMaterial{"재료비 단가", "재료비 금액"}, kLabour{"노무비 단가", "노무비 금액"},
    kExpense{"경비 단가", "경비 금액"}, kJoinedExpense{"재료비+경비 단가", "재료비+경비 금액"},
    kTotal{"합계 단가", "합계 금액"};

// The expense column: "재료비+경비" in the forms without a material column.
const TMoneyColumn& ExpenseOf(const TStatementForm& form) {
    return form.MaterialColumn ? kExpense : kJoinedExpense;
}

// A money column: unit price above, amount below; nothing where the form has no such column. A
// number no amount can be stops the report, naming the line and the column ("x의 재료비 단가").
void ShowMoney(TRpLabel* price, TRpLabel* cost, const std::string& line, const TMoneyColumn& column,
               const std::string& priceText, const std::string& costText) {
    if (!price) return;
    price->Caption = FormatAmountFigure(priceText, line, column.Price);
    cost->Caption = FormatAmountFigure(costText, line, column.Cost);
}

// A 2-unit-wide vertical line centred on x (from x - 1 to x + 1). With stretch set, it grows with
// the band when a stretching label makes the row taller.
TRpShape& Rule(TRpBand& band, const std::string& name, double x, double top, double height, bool stretch) {
    TRpShape& s = band.AddShape(name, TRpShapeKind::VertLine, x - 1, top, 2, height);
    s.StretchWithBand = stretch;
    return s;
}

} // namespace

// Only RpLabel24 and RpLabel27 can stay null, when the form has no material column; the
// constructor sets the others for every change form.
struct TBidDetailStatement::TChangeLine {
    TRpLabel *RpLabel15, *RpLabel17, *RpLabel18, *RpLabel19, *RpLabel20, *RpLabel21,
        *RpLabel24 = nullptr, *RpLabel27 = nullptr, *RpLabel23, *RpLabel28, *RpLabel22, *RpLabel29,
        *RpLabel26, *RpLabel30;
};

// Every member stays null unless the form has a review column, so each use checks Value or the
// control pointer first.
struct TBidDetailStatement::TReview {
    TRpLabel* Value = nullptr;                   // lbl_EstimateGJ (item rows) or RpLabel13 (change rows)
    TRpLabel *Mark1 = nullptr, *Mark2 = nullptr; // "심사" above "제외"
    TRpLabel *Caption1 = nullptr, *Caption2 = nullptr;
    TRpShape *HeaderRule = nullptr, *DetailRule = nullptr; // RpShape22 and RpShape18: its right rules
};

TBidDetailStatement::TBidDetailStatement(std::string className, const TStatementForm& form,
                                         Tfrm_Excel& AOwner, TSQLiteTable& ARows, TSQLiteTable& APartName)
    : TRpReport(std::move(className)),
      ColumnHeaderBand1(
          AddBand("ColumnHeaderBand1", TRpBandType::ColumnHeader, kCaptionTop + kCaptionHeight + 4)),
      DetailBand1(AddBand("DetailBand1", TRpBandType::Detail,
                          form.Model == TStatementModel::Change ? 4 * kSubLine : 2 * kSubLine)),
      PageFooterBand1(AddBand("PageFooterBand1", TRpBandType::PageFooter, 24)),
      RpLabel2(ColumnHeaderBand1.AddLabel("RpLabel2", 0, 0, 1200, 22)), Rpstdlbl(nullptr),
      rpl_ConstInfo(PageFooterBand1.AddLabel("rpl_ConstInfo", 0, 4, 900, 18)),
      RpLabel25(PageFooterBand1.AddLabel("RpLabel25", kTableRight - 500, 4, 500, 18)),
      MemoCaption(ColumnHeaderBand1.AddLabel("RpLabel14", 0, kCaptionTop, kMemoCaptionWidth, kCaptionHeight,
                                             "비       고")),
      lbl_Num(DetailBand1.AddLabel("lbl_Num", 0, 0, 0, 0)),
      lbl_Name(DetailBand1.AddLabel("lbl_Name", 0, 0, 0, 0)),
      lbl_Size(DetailBand1.AddLabel("lbl_Size", 0, 0, 0, 0)),
      lbl_Unit(DetailBand1.AddLabel("lbl_Unit", 0, 0, 0, 0)),
      lbl_Qty(DetailBand1.AddLabel("lbl_Qty", 0, 0, 0, 0)), lbl_MPrice(nullptr), lbl_MCost(nullptr),
      lbl_LPrice(DetailBand1.AddLabel("lbl_LPrice", 0, 0, 0, 0)),
      lbl_LCost(DetailBand1.AddLabel("lbl_LCost", 0, 0, 0, 0)),
      lbl_EPrice(DetailBand1.AddLabel("lbl_EPrice", 0, 0, 0, 0)),
      lbl_ECost(DetailBand1.AddLabel("lbl_ECost", 0, 0, 0, 0)),
      lbl_TPrice(DetailBand1.AddLabel("lbl_TPrice", 0, 0, 0, 0)),
      lbl_TCost(DetailBand1.AddLabel("lbl_TCost", 0, 0, 0, 0)),
      lbl_Memo(DetailBand1.AddLabel("lbl_Memo", 0, 0, 0, 0)), lbl_Acode(nullptr), FForm(form), FOwner(AOwner),
      FRows(ARows), FPartName(APartName), FReview(std::make_unique<TReview>()) {
    // The constructor runs after the initializer list has added the bands and the fixed labels.
    // The detail labels start with zero bounds and get their place, font and alignment below, once
    // the column edges are known.
    Orientation = TRpOrientation::Landscape;
    Margins = TRpMargins{10, 5, 10, 10};
    Units = kDesignUnits;
    Font = kTextFont;

    const bool change = form.Model == TStatementModel::Change;
    const TColumnEdges e = EdgesOf(form);
    const double bandHeight = DetailBand1.Height;
    // An item row prints as one line spanning the whole 34-unit band. A change row prints as two
    // 34-unit lines: the original above and the change below.
    const double lineHeight = change ? 2 * kSubLine : bandHeight; // one printed line of a row

    // ---- column header ----
    TRpBand& h = ColumnHeaderBand1;
    RpLabel2.Font = TRpFont{"굴림", 10, true};
    RpLabel2.VertAlignment = TRpVertAlignment::Center;
    TRpSystemLabel& page = h.AddPageNumber("RpSystemInfo1", kTableRight - 200, 0, 200, 22, "Page : ");
    page.Font = kCaptionFont;
    page.Alignment = TRpAlignment::Right;
    page.VertAlignment = TRpVertAlignment::Center;
    const double top = kCaptionTop, ch = kCaptionHeight;
    TRpShape& frame = h.AddShape("RpShape1", TRpShapeKind::Rectangle, 0, top, kTableRight, ch);
    frame.Pen.Width = 0.75;
    const double half = ch / 2;
    struct TCaption {
        double Left, Right;
        const char* Text;
    };
    std::vector<TCaption> captions;
    if (change) captions.push_back({e.Section, e.Num, "구 분"});
    captions.push_back({e.Num, e.Name, change ? "번 호" : "번호"});
    captions.push_back({e.Name, e.Size, "공          종          명"});
    captions.push_back({e.Size, e.Unit, "규               격"});
    captions.push_back({e.Unit, e.Qty, "단위"});
    captions.push_back({e.Qty, form.MaterialColumn ? e.M : e.L, "수   량"});
    if (form.MaterialColumn) captions.push_back({e.M, e.L, "재료비"});
    captions.push_back({e.L, e.E, "직접노무비"});
    captions.push_back({e.E, e.T, form.MaterialColumn ? "산출경비" : "재료비+경비"});
    // The total column ends where the next present column begins: the code column, else the review
    // column, else the memo.
    const double tRight = form.CodeColumn ? e.Code : (form.ReviewColumn ? e.Review : e.Memo);
    captions.push_back({e.T, tRight, "합  계"});
    // Captions are named RpLabel3 onward in display order. The first caption starts at 0 and gets
    // no rule, because the frame draws that edge.
    int captionNo = 3;
    for (const TCaption& c : captions) {
        Caption(h, "RpLabel" + std::to_string(captionNo++), c.Left, c.Right, top, ch, c.Text);
        if (c.Left > 0) Rule(h, "RpShapeH" + std::to_string(captionNo), c.Left, top, ch, false);
    }
    // The code column's header holds two half-height captions. The upper one (Rpstdlbl) is
    // re-captioned before every generation from the global price-basis setting.
    if (form.CodeColumn) {
        const double right = form.ReviewColumn ? e.Review : e.Memo;
        Rpstdlbl = &Caption(h, "Rpstdlbl", e.Code, right, top, half, form.CodeCaption);
        Caption(h, "RpLabel40", e.Code, right, top + half, half, form.CodeColumnCaption);
        Rule(h, "RpShapeH40", e.Code, top, ch, false);
    }
    if (form.ReviewColumn) {
        FReview->Caption1 = &Caption(h, "RpLabel41", e.Review, e.Memo, top, half, "심사");
        FReview->Caption2 = &Caption(h, "RpLabel42", e.Review, e.Memo, top + half, half, "공종");
        Rule(h, "RpShapeH41", e.Review, top, ch, false);
        FReview->HeaderRule = &Rule(h, "RpShape22", e.Memo, top, ch, false);
    }
    // ORIA1or1 keeps its memo where the review column would end; the cell begins at the code
    // column's right edge.
    const bool memoInReviewPlace = form.LayoutRule == TStatementLayoutRule::WidenMemo;
    // With WidenMemo the memo's ruled cell begins at 1238 while its text and caption start at
    // 1296. FMemoLeft, FMemoWidth and FMemoCaptionLeft keep these defaults so ApplyLayoutRule can
    // restore them.
    const double memoCellLeft = memoInReviewPlace ? kReviewLeft : e.Memo;
    FMemoLeft = memoInReviewPlace ? kReviewRight : e.Memo;
    FMemoWidth = kTableRight - FMemoLeft;
    // Centres the 110-wide caption over the memo: with FMemoLeft 1296 the memo is 167 wide, so the
    // caption starts at 1296 + (167 - 110) / 2 = 1324.5.
    FMemoCaptionLeft = FMemoLeft + (kTableRight - FMemoLeft - kMemoCaptionWidth) / 2;
    MemoCaption.Font = kCaptionFont;
    MemoCaption.Alignment = TRpAlignment::Center;
    MemoCaption.VertAlignment = TRpVertAlignment::Center;
    MemoCaption.Left = FMemoCaptionLeft;
    if (!form.ReviewColumn) Rule(h, "RpShapeH42", memoCellLeft, top, ch, false);

    // ---- detail ----
    TRpBand& d = DetailBand1;
    d.Frame.DrawLeft = d.Frame.DrawRight = d.Frame.DrawBottom = true;
    d.Frame.Pen.Width = 0.5;
    // The table is narrower than the band: its right frame is a rule, and its bottom ends there.
    d.Frame.DrawRight = false;
    // The frame's width is set to the table's right edge so its left and bottom lines stop at the
    // table and not at the band's full width.
    d.Frame.Width = kTableRight;
    Rule(d, "RpShapeRight", kTableRight, 0, bandHeight, true);
    // With a review column the memo's left rule is the review column's right one (RpShape18).
    std::vector<double> rules{e.Name,
                              e.Size,
                              e.Unit,
                              e.Qty,
                              e.L,
                              e.E,
                              e.T,
                              form.CodeColumn ? e.Code : -1,
                              form.ReviewColumn ? -1 : memoCellLeft};
    // The number column gets a rule only in the change model, where it starts at 62. In the item
    // model it starts at 0, on the frame's left line.
    if (change) rules.push_back(e.Num);
    if (form.MaterialColumn) rules.push_back(e.M);
    if (form.ReviewColumn) rules.push_back(e.Review);
    int ruleNo = 1;
    for (double x : rules)
        if (x > 0) Rule(d, "RpShapeD" + std::to_string(ruleNo++), x, 0, bandHeight, true);
    if (form.ReviewColumn) FReview->DetailRule = &Rule(d, "RpShape18", e.Memo, 0, bandHeight, true);

    auto place = [](TRpLabel& l, double left, double top, double width, double height, const TRpFont& font,
                    TRpAlignment alignment) {
        l.SetBounds(left + 3, top, width - 6, height);
        l.Font = font;
        l.Alignment = alignment;
        l.VertAlignment = TRpVertAlignment::Center;
    };
    // Every single-line label starts at the top of the band; the money pairs and the change line
    // set their own tops.
    const double lineTop = 0;
    place(lbl_Num, e.Num, lineTop, e.Name - e.Num, lineHeight, kTextFont,
          change ? TRpAlignment::Center : TRpAlignment::Right);
    place(lbl_Name, e.Name, lineTop, e.Size - e.Name, lineHeight, kTextFont, TRpAlignment::Left);
    place(lbl_Size, e.Size, lineTop, e.Unit - e.Size, lineHeight, kTextFont, TRpAlignment::Left);
    place(lbl_Unit, e.Unit, lineTop, e.Qty - e.Unit, lineHeight, kTextFont, TRpAlignment::Center);
    const double qtyRight = form.MaterialColumn ? e.M : e.L;
    place(lbl_Qty, e.Qty, lineTop, qtyRight - e.Qty, lineHeight, kNumberFont, TRpAlignment::Right);
    // A money column stacks the unit price in the first sub-line and the amount directly under it,
    // each 17 units high.
    auto money = [&](TRpLabel& price, TRpLabel& cost, double left, double right, double top) {
        place(price, left, top, right - left, kSubLine, kNumberFont, TRpAlignment::Right);
        place(cost, left, top + kSubLine, right - left, kSubLine, kNumberFont, TRpAlignment::Right);
    };
    if (form.MaterialColumn) {
        lbl_MPrice = &d.AddLabel("lbl_MPrice", 0, 0, 0, 0);
        lbl_MCost = &d.AddLabel("lbl_MCost", 0, 0, 0, 0);
        money(*lbl_MPrice, *lbl_MCost, e.M, e.L, 0);
    }
    money(lbl_LPrice, lbl_LCost, e.L, e.E, 0);
    money(lbl_EPrice, lbl_ECost, e.E, e.T, 0);
    money(lbl_TPrice, lbl_TCost, e.T, tRight, 0);
    if (form.CodeColumn) {
        lbl_Acode = &d.AddLabel("lbl_Acode", 0, 0, 0, 0);
        place(*lbl_Acode, e.Code, lineTop, (form.ReviewColumn ? e.Review : e.Memo) - e.Code, lineHeight,
              kTextFont, TRpAlignment::Center);
    }
    if (!change) {
        // The item row's name and size span its two lines, clear of its rules.
        for (TRpLabel* l : {&lbl_Name, &lbl_Size}) {
            l->Top = 2;
            l->Height = bandHeight - 4;
        }
    }
    // A name, size or unit too long for its line even at its smallest makes that line taller, as
    // a long memo makes the row taller.
    lbl_Name.Stretch = lbl_Size.Stretch = lbl_Unit.Stretch = true;
    place(lbl_Memo, FMemoLeft, 2, FMemoWidth, bandHeight - 4, kTextFont, TRpAlignment::Left);
    lbl_Memo.WordWrap = true;
    // A memo of more lines than the row holds makes the row taller, clear of its rules; the
    // column rules follow.
    lbl_Memo.Stretch = true;

    // The review value and its two-word mark share the review cell and start hidden. PrintItemRow
    // or PrintChangeRow turns one of them on per row.
    if (form.ReviewColumn) {
        const double w = e.Memo - e.Review;
        if (change) {
            FReview->Value = &Text(d, "RpLabel13", e.Review, 0, w, bandHeight, TRpAlignment::Center);
            // In the 68-unit change band the marks sit at 17 and 34, centred as a pair across the
            // two printed lines, like the value, which spans the whole band.
            FReview->Mark1 =
                &Text(d, "RpLabel31", e.Review, bandHeight / 2 - kSubLine, w, kSubLine, TRpAlignment::Center);
            FReview->Mark2 =
                &Text(d, "RpLabel32", e.Review, bandHeight / 2, w, kSubLine, TRpAlignment::Center);
            FReview->Mark1->Caption = "심사";
            FReview->Mark2->Caption = "제외";
        } else {
            FReview->Value = &Text(d, "lbl_EstimateGJ", e.Review, 0, w, bandHeight, TRpAlignment::Center);
            FReview->Mark1 = &Text(d, "RpLabel13", e.Review, 0, w, kSubLine, TRpAlignment::Center);
            FReview->Mark2 = &Text(d, "RpLabel15", e.Review, kSubLine, w, kSubLine, TRpAlignment::Center);
            FReview->Mark1->Caption = "심사";
            FReview->Mark2->Caption = "제외";
        }
        FReview->Value->Visible = FReview->Mark1->Visible = FReview->Mark2->Visible = false;
    }

    if (change) {
        // The second line: the change.
        FChange = std::make_unique<TChangeLine>();
        TChangeLine& c = *FChange;
        // The second printed line starts two sub-lines down, at 34.
        const double t2 = 2 * kSubLine;
        c.RpLabel15 =
            &Text(d, "RpLabel15", e.Section, 0, e.Num - e.Section, lineHeight, TRpAlignment::Center);
        c.RpLabel17 =
            &Text(d, "RpLabel17", e.Section, t2, e.Num - e.Section, lineHeight, TRpAlignment::Center);
        c.RpLabel18 = &Text(d, "RpLabel18", e.Name, t2, e.Size - e.Name, lineHeight);
        c.RpLabel19 = &Text(d, "RpLabel19", e.Size, t2, e.Unit - e.Size, lineHeight);
        c.RpLabel18->Stretch = c.RpLabel19->Stretch = true;
        c.RpLabel20 = &Text(d, "RpLabel20", e.Unit, t2, e.Qty - e.Unit, lineHeight, TRpAlignment::Center);
        c.RpLabel20->Stretch = true;
        c.RpLabel21 = &Text(d, "RpLabel21", e.Qty, t2, qtyRight - e.Qty, lineHeight, TRpAlignment::Right);
        c.RpLabel21->Font = kNumberFont;
        if (form.MaterialColumn) {
            c.RpLabel24 = &Number(d, "RpLabel24", e.M, t2, e.L - e.M);
            c.RpLabel27 = &Number(d, "RpLabel27", e.M, t2 + kSubLine, e.L - e.M);
        }
        c.RpLabel23 = &Number(d, "RpLabel23", e.L, t2, e.E - e.L);
        c.RpLabel28 = &Number(d, "RpLabel28", e.L, t2 + kSubLine, e.E - e.L);
        c.RpLabel22 = &Number(d, "RpLabel22", e.E, t2, e.T - e.E);
        c.RpLabel29 = &Number(d, "RpLabel29", e.E, t2 + kSubLine, e.T - e.E);
        c.RpLabel26 = &Number(d, "RpLabel26", e.T, t2, tRight - e.T);
        c.RpLabel30 = &Number(d, "RpLabel30", e.T, t2 + kSubLine, tRight - e.T);
        // A dotted rule between the two lines, across the columns of values; it stops before the
        // review group's number, which stands across both lines.
        const double betweenRight = form.ReviewColumn ? e.Review : memoCellLeft;
        TRpShape& between =
            d.AddShape("RpShape30", TRpShapeKind::HorzLine, e.Section, t2 - 1, betweenRight - e.Section, 2);
        between.Pen.Style = TRpPenStyle::Dot;
        between.Pen.Width = 0.25;
        // Where the changed line is empty under a long design name or size, that text may use
        // its room too.
        between.GivesWay = true;
    }

    // ---- page footer ----
    rpl_ConstInfo.Font = kCaptionFont;
    RpLabel25.Font = kCaptionFont;
    RpLabel25.Alignment = TRpAlignment::Right;
    // The part name, the construction and the company come from the bid: they wrap below their
    // line where it has room, clear of the page number and of each other.
    RpLabel2.FromData = rpl_ConstInfo.FromData = RpLabel25.FromData = true;

    // Every event handler forwards to a member, so the report must not outlive this object or be
    // copied apart from it.
    BeforePrint = [this](TRpReport& sender, bool& print) { RpReportBeforePrint(sender, print); };
    OnNeedData = [this](TRpReport& sender, bool& more) { RpReportNeedData(sender, more); };
    DetailBand1.BeforePrint = [this](TRpBand& sender, bool& print) { DetailBand1BeforePrint(sender, print); };
    DetailBand1.AfterPrint = [this](TRpBand& sender, bool printed) {
        DetailBand1AfterPrint(sender, printed);
    };
    OnPreview = [this](TRpPrinter& sender) { RpReportPreview(sender); };

    // Some forms take the part name when the report is built, with a blank name shown as empty.
    // The rest read it in RpReportBeforePrint at every generation.
    if (form.PartNameAtCreation) {
        const std::string name = PartName();
        RpLabel2.Caption = Blank(name) ? std::string() : name;
    }
}

TBidDetailStatement::~TBidDetailStatement() = default;

std::string TBidDetailStatement::PartName() const {
    // Reads the part-name table's current row, so the result depends on where the cursor stands.
    // An empty table gives an empty name.
    return FPartName.Eof() ? std::string() : FPartName.PrintedByName("BP_NAME");
}

// Concatenates the two memos. When the result starts with a comma, the first ", " is removed: an
// empty memo with ", extra" as the second gives "extra".
std::string TBidDetailStatement::JoinChangeMemo(const std::string& memo, const std::string& memo2) {
    std::string text = memo + memo2;
    if (text.starts_with(",")) {
        const std::size_t at = text.find(", ");
        if (at != std::string::npos) text.erase(at, 2);
    }
    return text;
}

// Joins with ", " only when both parts are present. For example, "A" and "B" give "A, B", while ""
// and "B" give "B".
std::string TBidDetailStatement::JoinItemMemo(const std::string& kindText, const std::string& memo) {
    if (kindText.empty()) return memo;
    if (memo.empty()) return kindText;
    return kindText + ", " + memo;
}

void TBidDetailStatement::RpReportBeforePrint(TRpReport&, bool&) {
    // Steps each table back until Previous returns false, which rewinds both tables to their first
    // rows. A second generation, such as a print after a preview, then starts over.
    while (FRows.Previous()) {
    }
    while (FPartName.Previous()) {
    }
    // Clearing the column numbers makes DetailBand1BeforePrint look them up again against the
    // rewound table.
    FColumns.clear();
    const TGlobal& g = FOwner.Global;
    if (Rpstdlbl) Rpstdlbl->Caption = g.PriceBasisFlag == 1 ? g.PriceBasisLabel : FForm.CodeCaption;
    rpl_ConstInfo.Caption = g.Printed(&TGlobal::BidName) + "( " + g.Printed(&TGlobal::ConstCd) + " )";
    RpLabel25.Caption = g.Printed(&TGlobal::CoName);
    if (!FForm.PartNameAtCreation) RpLabel2.Caption = PartName();
    ApplyLayoutRule();
}

// Runs at the start of every generation, because it depends on the bid kind in the owner's global
// settings. The memo's position is reset each time, not left from the previous run.
void TBidDetailStatement::ApplyLayoutRule() {
    const std::string& kind = FOwner.Global.BidKind;
    bool moveMemo = false;
    if (FForm.LayoutRule == TStatementLayoutRule::HideReviewColumn) {
        // For bid kinds "0", "A0", "2" and "3" the review column's captions and right rules are
        // hidden, and the memo takes over the column's space.
        const bool hide = OneOf(kind, {"0", "A0", "2", "3"});
        for (TRpControl* c :
             {static_cast<TRpControl*>(FReview->Caption1), static_cast<TRpControl*>(FReview->Caption2),
              static_cast<TRpControl*>(FReview->HeaderRule), static_cast<TRpControl*>(FReview->DetailRule)})
            if (c) c->Visible = !hide;
        moveMemo = hide;
    } else if (FForm.LayoutRule == TStatementLayoutRule::WidenMemo) {
        moveMemo = OneOf(kind, {"0", "A0"});
    }
    // The caption moves to the old memo's left edge, the memo to the review column's.
    MemoCaption.Left = moveMemo ? kReviewRight : FMemoCaptionLeft;
    // When moved, the memo label runs from 1241 across 219 units to 3 short of the table's right
    // edge; otherwise it returns to the place the constructor set.
    lbl_Memo.Left = (moveMemo ? kReviewLeft : FMemoLeft) + 3;
    lbl_Memo.Width = (moveMemo ? kTableRight - kReviewLeft : FMemoWidth) - 6;
}

void TBidDetailStatement::RpReportNeedData(TRpReport&, bool& MoreData) {
    // The report asks for a row while the table is not at its end. DetailBand1AfterPrint is the
    // only place the cursor moves forward.
    MoreData = !FRows.Eof();
}

// Returns a reference into FValues. It stays valid only until the next row is copied in, so the
// print methods use it within one row.
const std::string& TBidDetailStatement::Value(int column) {
    return FValues[static_cast<std::size_t>(column)];
}

void TBidDetailStatement::DetailBand1BeforePrint(TRpBand&, bool&) {
    const bool change = FForm.Model == TStatementModel::Change;
    // The column list is empty on the first row of each generation, because RpReportBeforePrint
    // clears it.
    if (FColumns.empty()) {
        // Column numbers once per generation; qx_EstimateGJ only where the review rule reads it.
        const int count = change ? static_cast<int>(cChangeColumns) : static_cast<int>(iItemColumns);
        const char* const* names = change ? ChangeColumnNames : ItemColumnNames;
        for (int i = 0; i < count; ++i) {
            // A -1 entry is never read from the table; its value stays an empty string. Only the
            // estimate column is skipped, and only when there is no review value label.
            const bool needed =
                change ? (i != cEstimateGJ || FReview->Value) : (i != iEstimateGJ || FReview->Value);
            FColumns.push_back(needed ? FRows.FieldIndex(names[i]) : -1);
        }
        FValues.assign(FColumns.size(), std::string());
    }
    // Each row's printed values are copied in column order before either print method runs, so
    // those methods read only FValues.
    for (std::size_t i = 0; i < FColumns.size(); ++i)
        FValues[i] = FColumns[i] < 0 ? std::string() : FRows.FieldAsPrinted(FColumns[i]);
    if (change)
        PrintChangeRow();
    else
        PrintItemRow();
}

void TBidDetailStatement::PrintItemRow() {
    lbl_Num.Caption = Value(iNum);
    lbl_Name.Caption = Value(iName);
    lbl_Size.Caption = Value(iSize);
    const std::string& name = Value(iName);
    // The row's name labels the amount when a figure is refused, so any error message points at
    // the line.
    lbl_Qty.Caption = FormatAmountFigure(Value(iQty), name, "수량");
    lbl_Unit.Caption = Value(iUnit);
    ShowMoney(lbl_MPrice, lbl_MCost, name, kMaterial, Value(iMPrice), Value(iMCost));
    ShowMoney(&lbl_LPrice, &lbl_LCost, name, kLabour, Value(iLPrice), Value(iLCost));
    ShowMoney(&lbl_EPrice, &lbl_ECost, name, ExpenseOf(FForm), Value(iEPrice), Value(iECost));
    ShowMoney(&lbl_TPrice, &lbl_TCost, name, kTotal, Value(iTPrice), Value(iTCost));
    lbl_Memo.Caption = JoinItemMemo(Value(iMemo1), Value(iMemo));
    if (lbl_Acode) lbl_Acode->Caption = Value(iAcode);

    // Review marks are drawn only on forms whose rule goes by bid kind. All three labels are
    // hidden first so the previous row's state does not carry over.
    if (FForm.ReviewRule != TStatementReviewRule::ByBidKind || !FReview->Value) return;
    TReview& r = *FReview;
    r.Value->Visible = r.Mark1->Visible = r.Mark2->Visible = false;
    if (!OneOf(FOwner.Global.BidKind, {"1", "A1"})) return;
    // The exact text "심사제외" shows the two-word mark; any other value, including an empty one, is
    // shown as it stands in the value label.
    if (Value(iEstimateGJ) == "심사제외") {
        r.Mark1->Visible = r.Mark2->Visible = true;
    } else {
        r.Value->Caption = Value(iEstimateGJ);
        r.Value->Visible = true;
    }
}

void TBidDetailStatement::PrintChangeRow() {
    // Rows whose class is exactly "S" count as items. Any other class leaves the original quantity
    // and total empty.
    const bool item = Value(cClass) == "S";
    TChangeLine& c = *FChange;
    c.RpLabel15->Caption = Value(cSection1);
    lbl_Num.Caption = Value(cNum);
    lbl_Name.Caption = Value(cOriName);
    lbl_Size.Caption = Value(cOriSize);
    lbl_Unit.Caption = Value(cOriUnit);
    // Quantity and totals of the original line only on items, not on headings.
    static const std::string none;
    // Each line is named by its own name, or the other's where it has none (a new or deleted item).
    const std::string& design = TrimText(Value(cOriName)).empty() ? Value(cName) : Value(cOriName);
    const std::string& changed = TrimText(Value(cName)).empty() ? Value(cOriName) : Value(cName);
    lbl_Qty.Caption = item ? FormatAmountFigure(Value(cOriQty), design, "수량") : none;
    ShowMoney(&lbl_TPrice, &lbl_TCost, design, kTotal, item ? Value(cOriTPrice) : none,
              item ? Value(cOriTCost) : none);
    // The original material, labour and expense figures are formatted on every row, headings
    // included, unlike the quantity and total.
    ShowMoney(lbl_MPrice, lbl_MCost, design, kMaterial, Value(cOriMPrice), Value(cOriMCost));
    ShowMoney(&lbl_LPrice, &lbl_LCost, design, kLabour, Value(cOriLPrice), Value(cOriLCost));
    ShowMoney(&lbl_EPrice, &lbl_ECost, design, ExpenseOf(FForm), Value(cOriEPrice), Value(cOriECost));
    if (lbl_Acode) lbl_Acode->Caption = Value(cAcode);
    lbl_Memo.Caption = JoinChangeMemo(Value(cMemo), Value(cMemo2));

    c.RpLabel17->Caption = Value(cSection2);
    c.RpLabel18->Caption = Value(cName);
    c.RpLabel19->Caption = Value(cSize);
    c.RpLabel20->Caption = Value(cUnit);
    c.RpLabel21->Caption = FormatAmountFigure(Value(cQty), changed, "수량");
    ShowMoney(c.RpLabel24, c.RpLabel27, changed, kMaterial, Value(cMPrice), Value(cMCost));
    ShowMoney(c.RpLabel23, c.RpLabel28, changed, kLabour, Value(cLPrice), Value(cLCost));
    ShowMoney(c.RpLabel22, c.RpLabel29, changed, ExpenseOf(FForm), Value(cEPrice), Value(cECost));
    ShowMoney(c.RpLabel26, c.RpLabel30, changed, kTotal, Value(cTPrice), Value(cTCost));

    // On these forms the review labels follow the judge-way rule instead of the bid kind, with the
    // same hide-then-show order as item rows.
    if (FForm.ReviewRule != TStatementReviewRule::ByJudgeWay || !FReview->Value) return;
    TReview& r = *FReview;
    r.Value->Visible = r.Mark1->Visible = r.Mark2->Visible = false;
    const TGlobal& g = FOwner.Global;
    // Returns unless JudgeWay is 5 or more and the order organisation id is exactly "101".
    if (!(g.JudgeWay < 5 || g.OrderOrgId != "101")) return;
    if (Value(cEstimateGJ) == "심사제외") {
        r.Mark1->Visible = r.Mark2->Visible = true;
    } else {
        r.Value->Caption = Value(cEstimateGJ);
        r.Value->Visible = true;
    }
}

void TBidDetailStatement::DetailBand1AfterPrint(TRpBand&, bool) {
    // Moves to the next row after each detail band, printed or not, so the next OnNeedData sees
    // Eof once the last row is done.
    FRows.Next();
}

void TBidDetailStatement::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}
