// The review palettes as tables (see ReviewPalettes.h).
#include "jobs/review/ReviewPalettes.h"

#include "jobs/bills/BillPalette.h"

#include <array>

namespace morvane::review {

using namespace xls;
using bills::AddCellFormatTable;
using bills::BillTextMask;
using F = bills::TBillCellFormatSpec;

namespace {

constexpr const char* Mask3 = "#,###.###;-#,###.###;\"\";@";
// Same three decimals as Mask3, but the zero section prints 0 instead of leaving the cell blank.
constexpr const char* Mask3Zero = "#,###.###;-#,###.###;0;@";
constexpr const char* Mask4 = "#,###.####;-#,###.####;\"\";@";
constexpr const char* Mask0 = "#,###;-#,###;\"\";@";
constexpr const char* Mask7 = "#,###.#######;-#,###.#######;\"\";@";
constexpr const char* Mask2 = "#,###.##;-#,###.##;\"\";@";
constexpr const char* Mask5 = "#,###.#####;-#,###.#####;\"\";@";
// The "0" before the point keeps the leading zero, so 0.25 shows as 0.25 where Mask4 would show
// .25.
constexpr const char* Mask4Zero = "#,##0.####;-#,##0.####;\"\";@";
constexpr const char* Mask1 = "#,###.#;-#,###.#;\"\";@";

// Formats 1-5 of the price lists, with the head plain or filled grey.
constexpr std::array<F, 5> PriceListFront(bool grey) {
    // A format's number is its array index plus one, so index 0 is format 1, the head. The grey
    // flag changes only the head's fill.
    return {{
        {.Bold = true,
         .Fill = grey ? xcGrey25 : xcAutomatic,
         .Horiz = chaCenter,
         .Vert = cvaCenter,
         .Mask = BillTextMask},
        {.Vert = cvaCenter, .Mask = BillTextMask},
        {.Horiz = chaRight, .Vert = cvaCenter, .Mask = BillTextMask},
        {.Horiz = chaCenter, .Vert = cvaCenter, .Mask = BillTextMask},
        {.Vert = cvaCenter, .Mask = Mask3},
    }};
}

// A number format with the default horizontal alignment, centred vertically, showing the given
// mask.
constexpr F Numbers(const char* mask) {
    return {.Vert = cvaCenter, .Mask = mask};
}

// Format 1 of every review-group palette, shared by job 28's, the major materials', the review
// groups' and the reason items' tables.
constexpr F GroupHead{.Bold = true, .Horiz = chaCenter, .Vert = cvaCenter, .Mask = BillTextMask};

// The second entry is default-initialised, so format 2 of job 28 has no mask and no alignment of
// its own.
constexpr std::array<F, 7> ReviewGroupAmount{{
    GroupHead,
    {},
    {.Horiz = chaRight, .Mask = BillTextMask},
    {.Horiz = chaCenter, .Vert = cvaCenter},
    Numbers(Mask3),
    Numbers(Mask0),
    {.Horiz = chaLeft, .Mask = BillTextMask},
}};

constexpr std::array<F, 6> MajorMaterial{{
    GroupHead,
    {},
    {.Horiz = chaRight, .Mask = BillTextMask},
    {.Horiz = chaCenter, .Vert = cvaCenter, .Mask = BillTextMask},
    Numbers(Mask3Zero),
    Numbers(Mask0),
}};

constexpr std::array<F, 4> ReviewGroup{{
    GroupHead,
    {.Horiz = chaRight, .Vert = cvaCenter, .Mask = Mask0},
    {.Horiz = chaRight, .Vert = cvaCenter, .Mask = Mask4, .Options = foWrapText},
    {.Horiz = chaLeft, .Vert = cvaCenter, .Options = foWrapText},
}};

// The initializer fills indices 0-5, and the rest start default. The loop and the two assignments
// below overwrite every remaining index, so all seventeen formats are set.
constexpr std::array<F, 17> ReasonItemPalette() {
    std::array<F, 17> table{{
        GroupHead,
        {.Vert = cvaCenter, .Mask = BillTextMask},
        {.Horiz = chaRight, .Vert = cvaCenter, .Mask = BillTextMask},
        {.Horiz = chaCenter, .Vert = cvaCenter, .Mask = BillTextMask},
        {.Horiz = chaCenter, .Vert = cvaCenter, .Mask = BillTextMask},
        {.Horiz = chaRight, .Vert = cvaCenter, .Mask = Mask4},
    }};
    // The nine indices 6-14 all take the same whole-number mask.
    for (std::size_t i = 6; i <= 14; ++i) // formats 7 to 15
        table[i] = Numbers(Mask0);
    table[15] = Numbers(Mask4);
    table[16] = Numbers(Mask2);
    return table;
}

// Formats 1-7 of the check lists of jobs 70, 71 and 72: the head without a mask (plain or light
// yellow), texts left and centred, numbers right-aligned whole, to 5 and to 4 decimals (job 72's
// shows a zero before the point), and the wrapped text left.
constexpr std::array<F, 7> CheckListFront(bool yellow, const char* fourDecimals) {
    return {{
        {.Bold = true, .Fill = yellow ? xcLightYellow : xcAutomatic, .Horiz = chaCenter, .Vert = cvaCenter},
        {.Horiz = chaLeft, .Vert = cvaCenter},
        {.Horiz = chaCenter, .Vert = cvaCenter},
        {.Horiz = chaRight, .Vert = cvaCenter, .Mask = Mask0},
        {.Horiz = chaRight, .Vert = cvaCenter, .Mask = Mask5},
        {.Horiz = chaRight, .Vert = cvaCenter, .Mask = fourDecimals},
        {.Horiz = chaLeft, .Vert = cvaCenter, .Options = foWrapText},
    }};
}

// Appends b after a at compile time, so b's first entry takes the format number after a's last.
// For example, a one-entry b after PriceListFront becomes format 6.
template <std::size_t N, std::size_t M>
constexpr std::array<F, N + M> Join(const std::array<F, N>& a, const std::array<F, M>& b) {
    std::array<F, N + M> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = a[i];
    for (std::size_t i = 0; i < M; ++i)
        out[N + i] = b[i];
    return out;
}

} // namespace

void AddQtyViolationCellFormats(TXLSBook& book) {
    // The price lists' head and General texts, then the change and quantities to four decimals.
    static constexpr auto front = PriceListFront(false);
    // Takes formats 1-4 from the price lists but puts four decimals where they have three. The
    // array's seven entries become formats 1-7.
    static constexpr std::array<F, 7> table{front[0],       front[1],       front[2],      front[3],
                                            Numbers(Mask4), Numbers(Mask4), Numbers(Mask4)};
    AddCellFormatTable(book, table);
}

void AddNegotiationRateCellFormats(TXLSBook& book) {
    static constexpr auto table = CheckListFront(false, Mask4);
    AddCellFormatTable(book, table);
}

void AddReasonPaperListCellFormats(TXLSBook& book) {
    static constexpr auto table = CheckListFront(true, Mask4);
    AddCellFormatTable(book, table);
}

void AddAddedItemCellFormats(TXLSBook& book) {
    // CheckListFront's seven entries plus one right-aligned, one-decimal entry, which becomes
    // format 8.
    static constexpr auto table =
        Join(CheckListFront(true, Mask4Zero),
             std::array<F, 1>{{{.Horiz = chaRight, .Vert = cvaCenter, .Mask = Mask1}}});
    AddCellFormatTable(book, table);
}

void AddPriceViolationCellFormats(TXLSBook& book) {
    // As a static constexpr, the table is built during constant initialization and not on each
    // call.
    static constexpr auto table = PriceListFront(false);
    AddCellFormatTable(book, table);
}

void AddMarketPriceViolationCellFormats(TXLSBook& book) {
    // Five price-list formats plus one, so the four-decimal number is format 6.
    static constexpr auto table = Join(PriceListFront(true), std::array<F, 1>{Numbers(Mask4)});
    AddCellFormatTable(book, table);
}

void AddMarketPriceListCellFormats(TXLSBook& book) {
    static constexpr auto table = Join(PriceListFront(true), std::array<F, 1>{Numbers(Mask0)});
    AddCellFormatTable(book, table);
}

void AddPerformancePriceListCellFormats(TXLSBook& book) {
    static constexpr auto table = Join(PriceListFront(false), std::array<F, 1>{Numbers(Mask0)});
    AddCellFormatTable(book, table);
}

void AddUnitPriceViolationCellFormats(TXLSBook& book) {
    // The two appended entries become format 6 (whole numbers) and format 7 (seven decimals).
    static constexpr auto table =
        Join(PriceListFront(false), std::array<F, 2>{Numbers(Mask0), Numbers(Mask7)});
    AddCellFormatTable(book, table);
}

void AddReviewGroupAmountCellFormats(TXLSBook& book) {
    AddCellFormatTable(book, ReviewGroupAmount);
}

void AddMajorMaterialCellFormats(TXLSBook& book) {
    AddCellFormatTable(book, MajorMaterial);
}

void AddReviewGroupCellFormats(TXLSBook& book) {
    AddCellFormatTable(book, ReviewGroup);
}

void AddReviewReasonItemCellFormats(TXLSBook& book) {
    static constexpr auto table = ReasonItemPalette();
    AddCellFormatTable(book, table);
}

} // namespace morvane::review
