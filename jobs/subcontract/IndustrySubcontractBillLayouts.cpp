// The grids and sheets of the industry subcontract bills (see IndustrySubcontractBill.h).
#include "app/u_Global.h"
#include "jobs/bills/BillPriceRules.h"
#include "jobs/subcontract/IndustrySubcontractBill.h"

namespace morvane::subcontract {

using namespace morvane::bills;
using F = TGridFill;
using S = TSheetCell;

namespace {

// SubHeads caption the subcontract columns 7-14 and BidHeads the bid columns 15-22. Both alternate
// a unit price and an amount for material, labour, expense and total. PriceSources covers all
// sixteen columns 7-22 in that same order and is indexed by col - 7.
const char* const SubHeads[8] = {"재료비하도급단가", "재료비하도급금액", "노무비하도급단가", "노무비하도급금액",
                                 "경비하도급단가",   "경비하도급금액",   "합계하도급단가",   "합계하도급금액"};
const char* const BidHeads[8] = {"재료비입찰단가", "재료비입찰금액", "노무비입찰단가", "노무비입찰금액",
                                 "경비입찰단가",   "경비입찰금액",   "합계입찰단가",   "합계입찰금액"};
const char* const PriceSources[16] = {"BD_SUBMPRICE", "BD_SUBMCOST", "BD_SUBLPRICE", "BD_SUBLCOST",
                                      "BD_SUBEPRICE", "BD_SUBECOST", "BD_SUBTPRICE", "BD_SUBTCOST",
                                      "BD_MPrice",    "BD_MCost",    "BD_LPrice",    "BD_LCost",
                                      "BD_EPrice",    "BD_ECost",    "BD_TPrice",    "BD_TCost"};

// Only columns 7-22 are valid. Columns below 15 index SubHeads at col - 7, the rest index BidHeads
// at col - 15; for example, col 16 gives BidHeads[1], the bid material amount.
std::string PriceHead(int col) {
    return col < 15 ? SubHeads[col - 7] : BidHeads[col - 15];
}

// Columns 0-22 of every grid of the family: codes, name, size, unit, the bid quantity, the
// subcontract quantity, then the subcontract and bid prices and amounts ("0" off item rows).
std::vector<TBillGridColumn> FrontColumns() {
    std::vector<TBillGridColumn> c = {
        {0, "공종코드", F::Field, "BP_Cd"},   {1, "코드번호", F::Number, "BD_DetailCd"},
        {2, "품명", F::Trimmed, "BD_Name"},   {3, "규격", F::Trimmed, "BD_Size"},
        {4, "단위", F::Trimmed, "qx_Unit"},   {5, "입찰수량", F::Number, "COMMTQTY"},
        {6, "하도급수량", F::Number, "BD_SUBBDQTY"},
    };
    // Each price column takes its head from PriceHead and its field from PriceSources[col - 7];
    // for example, col 22 reads BD_TCost.
    for (int col = 7; col <= 22; ++col)
        c.push_back({col, PriceHead(col), F::Price, PriceSources[col - 7]});
    return c;
}

// The export grid of jobs 125 and 150: the memo, the item kind, the codes, then column 27.
TBillGridLayout ExportGrid(const char* name, TBillGridColumn last) {
    // The width 28 covers the front columns 0-22, the four fixed columns 23-26 and the caller's
    // column 27.
    TBillGridLayout g{name, 28, FrontColumns()};
    g.Columns.push_back({23, "비  고", F::Memo, ""});
    g.Columns.push_back({24, "세부공종구분", F::Field, "ED_ITEMKIND"});
    g.Columns.push_back({25, "표준시장단가코드", F::Field, "BD_Acode"});
    g.Columns.push_back({26, "원설계코드", F::Field, "BD_OriCode"});
    g.Columns.push_back(std::move(last));
    return g;
}

// The stored-rows table of the imports: the identity and flags after the prices. Of columns 7-22
// the imports read only the subcontract unit prices (7, 9, 11); their statements select no
// amounts (IndustryBillVariantOf). The codes of columns 24 and 25 are shown in the workbook and
// never checked; the item kind, the design quantity and the flags are filled where read.
TBillGridLayout StoredTable(const char* name, int width, const std::string& industryCode,
                            const TIndustryTableExtras& extras) {
    TBillGridLayout g{name, width, FrontColumns()};
    for (TBillGridColumn& c : g.Columns)
        if (c.Col > 7 && c.Col <= 22 && c.Col != 9 && c.Col != 11) c.Fill = F::Empty;
    // Columns 33-35 share one fill: read only when the extras ask for flags, otherwise empty.
    const F flagFill = extras.Flags ? F::Field : F::Empty;
    const TBillGridColumn more[] = {
        {23, "", extras.ItemKind ? F::Field : F::Empty, "QX_ITEMKINDCD"},
        {24, "", F::Empty, "BD_Acode"},
        {25, "", F::Empty, "BD_OriCode"},
        {26, "", F::Field, "BD_Class"},
        {27, "", F::Field, "BD_Kind"},
        {28, "", F::Fixed, industryCode},
        {29, "", F::Field, "BD_MNEGATIVE"},
        {30, "", F::Field, "BD_LNEGATIVE"},
        {31, "", F::Field, "BD_ENEGATIVE"},
        {32, "", extras.DesignQty ? F::Number : F::Empty, "BD_ORIQTY"},
        {33, "", flagFill, "BD_MSUBCONYN"},
        {34, "", flagFill, "BD_LSUBCONYN"},
        {35, "", flagFill, "BD_ESUBCONYN"},
        {36, "", F::Field, "BD_NPERMITTYPE"},
        {37, "", F::Field, "BD_NPERMITQTY"},
    };
    // Only columns below the table width are appended. Width 33 keeps 23-32 and drops the flag and
    // permit columns 33-37, width 36 drops only 36-37, and width 38 keeps them all.
    for (const TBillGridColumn& c : more)
        if (c.Col < width) g.Columns.push_back(c);
    return g;
}

} // namespace

// Only a row of class "S" whose kind is "0", "5" or "8" counts as editable; any other class or
// kind is not.
bool IndustryEditableRow(const std::string& rowClass, const std::string& kind) {
    return rowClass == "S" && (kind == "0" || kind == "5" || kind == "8");
}

const TBillGridLayout& IndustryBillGridLayout() {
    // The grid is built once, on the first call, and every later call returns that same object.
    static const TBillGridLayout grid = ExportGrid("industry", {27, "대공종", F::Field, "BP_PARTCD"});
    return grid;
}

// The editions in this list are the ones whose quantities go to four decimals.
bool IndustryQuantityToFourDecimals(int editionNo) {
    return InNumberList(editionNo, "1,4,5,6,8,9,10,13,14");
}

// DesignQty is the inverse of IndustryQuantityToFourDecimals. For example, edition 8 is in the
// four-decimal list, so it reads no design quantity, but it is the only edition that reads the
// flags.
TIndustryTableExtras IndustryBillTableExtras(int editionNo) {
    return {.ItemKind = editionNo == 10,
            .DesignQty = !IndustryQuantityToFourDecimals(editionNo),
            .Flags = editionNo == 8};
}

TBillGridLayout IndustryBillStoredTable(int editionNo, const std::string& industryCode) {
    // Editions 1 and 2 store 33 columns, so their flag and permit columns are dropped; every other
    // edition stores 36.
    return StoredTable("industry stored", editionNo == 1 || editionNo == 2 ? 33 : 36, industryCode,
                       IndustryBillTableExtras(editionNo));
}

const TBillGridLayout& RevisableIndustryBillGridLayout() {
    static const TBillGridLayout grid =
        ExportGrid("revisable industry", {27, "내역수정공종구분", F::Field, "BD_NPERMITTYPEname"});
    return grid;
}

TBillGridLayout RevisableIndustryBillStoredTable(const std::string& industryCode) {
    // Width 38 keeps every extra column up to 37, including both permit columns.
    return StoredTable("revisable industry stored", 38, industryCode, RevisableBillTableExtras);
}

TBillSheetLayout IndustryBillSheetLayout(const TGlobal& g) {
    const int ed = g.EditionNo;
    // Editions 14 and 16 under judge-way type 1 price material and expense together.
    const bool joined = (ed == 14 || ed == 16) && g.JudgeWayType == 1;
    const bool decimalPrices = InNumberList(ed, "1,2,4,5,6,9");
    // The file spec version is converted with StrToCurr before comparing. When this holds, column
    // 5 is headed as the main contractor's quantity instead of the bid quantity.
    const bool mainContractor = ed == 8 && g.JudgeWayType == 1 && StrToCurr(g.FileSpecVer) >= 78000;
    const bool partColumn = InNumberList(ed, "4,5,6,7,9,10,13,14,16");

    TBillSheetLayout s;
    s.Name = "industry subcontract";
    s.Palette = TBillPalette::IndustrySubcontract;
    s.HeadHeight = 600;
    // Each width entry spans a first and last column; for example, {2, 3, 3840} gives both columns
    // 2 and 3 the width 3840.
    s.Widths = {{0, 0, 2048}, {1, 1, 2560}, {2, 3, 3840}, {4, 4, 2048}, {5, 5, 3072}};
    // When material and expense are priced together, columns 7-8 and 15-16 (the material price and
    // amount of each block) get width 0. Their neighbours get explicit widths, and the combined
    // columns 11-12 and 19-20 are widened to 6400.
    if (joined)
        s.Widths.insert(s.Widths.end(), {{6, 6, 3840},
                                         {7, 8, 0},
                                         {9, 10, 3840},
                                         {11, 12, 6400},
                                         {13, 14, 3840},
                                         {15, 16, 0},
                                         {17, 18, 3840},
                                         {19, 20, 6400},
                                         {21, 22, 3840}});
    else
        s.Widths.push_back({6, 22, 3840});
    s.Widths.insert(s.Widths.end(), {{23, 23, 4352}, {24, 26, 3840}});
    // Column 27 is sized only for these editions. partColumn below also adds it for editions 10,
    // 14 and 16.
    if (InNumberList(ed, "4,5,6,7,9,13")) s.Widths.push_back({27, 27, 3840});
    if (ed == 10) s.Widths.insert(s.Widths.end(), {{28, 28, 4352}, {100, 100, 0}});

    auto& c = s.Columns;
    c = {{0, "공종코드", S::Text, 0, 3}, {1, "코드번호", S::Text, 1, 3}, {2, "품명", S::Text, 2, 3},
         {3, "규격", S::Text, 3, 3},     {4, "단위", S::Text, 4, 2},     {5, mainContractor ? "주계약자수량" : "입찰수량", S::Number, 5, 12},
         {6, "하도급수량", S::Number, 6, 11}};
    // Each price column's format is taken at index col - 7 from one of these two tables, depending
    // on decimalPrices.
    static const int decimalFormats[16] = {11, 6, 10, 6, 10, 6, 5, 6, 5, 6, 5, 6, 5, 6, 5, 6};
    static const int wholeFormats[16] = {9, 6, 9, 6, 9, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    for (int col = 7; col <= 22; ++col) {
        std::string head = PriceHead(col);
        // Under joined, the expense columns carry the combined head. The block comes from col < 15
        // and the price or amount from the column's parity; for example, col 11 gives "(재료비+경비)
        // 하도급단가" and col 20 gives "(재료비+경비) 입찰금액".
        if (joined && (col == 11 || col == 12 || col == 19 || col == 20))
            head = std::string("(재료비+경비) ") + (col < 15 ? "하도급" : "입찰") + (col % 2 ? "단가" : "금액");
        c.push_back({col, head, S::Number, col, (decimalPrices ? decimalFormats : wholeFormats)[col - 7]});
    }
    c.push_back({23, "비  고", S::Text, 23, 2});
    c.push_back({24, "세부공종구분", S::Text, 24, 2});
    // Edition 3 has no standard-market code column. Its sheet column 25 reads source column 26,
    // and the sheet stops there unless partColumn adds 27.
    if (ed == 3) {
        c.push_back({25, "원설계코드", S::Text, 26, 2});
    } else {
        // PriceBasisFlag 1 heads column 25 as the standard market price code; any other value
        // heads it as the actual construction cost code.
        c.push_back({25, g.PriceBasisFlag == 1 ? "표준시장단가코드" : "실적공사비코드", S::Text, 25, 2});
        c.push_back({26, "원설계코드", S::Text, 26, 2});
    }
    if (partColumn) c.push_back({27, "대공종", S::Text, 27, 2});
    // Only edition 10 adds mark column 28 and tag column 100, neither of which reads a source
    // column (source -1), and sets NoticeFormat.
    if (ed == 10) {
        c.push_back({28, "", S::Mark, -1, 3});
        c.push_back({100, std::nullopt, S::Tag, -1, 13});
        s.NoticeFormat = 14;
    }
    s.GridError = "내역 데이타를 나타내는 그리드에 문제가 있습니다.";
    return s;
}

const TBillSheetLayout& RevisableIndustryBillSheetLayout() {
    // The lambda runs once, on the first call, and every later call returns the same sheet.
    static const TBillSheetLayout sheet = [] {
        TBillSheetLayout s;
        s.Name = "revisable industry subcontract";
        s.Palette = TBillPalette::Standard;
        s.HeadHeight = 600;
        s.Widths = {{0, 0, 2048},  {1, 1, 2560},   {2, 3, 3840},   {4, 4, 2048},
                    {5, 5, 3072},  {6, 22, 3840},  {23, 23, 4352}, {24, 25, 3840},
                    {26, 26, 5120}};
        auto& c = s.Columns;
        c = {{0, "공종코드", S::Text, 0, 3}, {1, "코드번호", S::Text, 1, 3},  {2, "품명", S::Text, 2, 3},
             {3, "규격", S::Text, 3, 3},     {4, "단위", S::Text, 4, 2},      {5, "입찰수량", S::Number, 5, 12},
             {6, "하도급수량", S::Number, 6, 11}};
        for (int col = 7; col <= 22; ++col)
            c.push_back({col, PriceHead(col), S::Number, col, col == 7 || col == 9 || col == 11 ? 9 : 6});
        c.push_back({23, "비  고", S::Text, 23, 2});
        c.push_back({24, "세부공종구분", S::Text, 24, 2});
        // Sheet column 25 shows source 26 and sheet column 26 shows source 27, so source 25, the
        // standard-market code, is not shown.
        c.push_back({25, "원설계코드", S::Text, 26, 2});
        c.push_back({26, "내역수정공종구분", S::Text, 27, 2});
        s.GridError = "내역 데이타를 나타내는 그리드에 문제가 있습니다.";
        return s;
    }();
    return sheet;
}

} // namespace morvane::subcontract
