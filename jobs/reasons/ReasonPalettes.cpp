// The evidence and breakdown palettes (see ReasonPalettes.h).
#include "jobs/reasons/ReasonPalettes.h"

#include "jobs/bills/BillPalette.h"

#include <array>

namespace morvane::reasons {

using namespace xls;
using bills::BillTextMask;
using F = bills::TBillCellFormatSpec;

namespace {

// Each mask has four sections: positive, negative, zero and text. A zero prints empty, and text
// shows unchanged.
constexpr const char* WholeMask = "#,###;-#,###;\"\";@";
// Mask5 and Mask4 show up to five and four decimals, keeping the thousands separators.
constexpr const char* Mask5 = "#,###.#####;-#,###.#####;\"\";@";
constexpr const char* Mask4 = "#,###.####;-#,###.####;\"\";@";

// Entry i becomes cell format i + 1, after the workbook's format 0. The empty second entry is the
// plain format.
constexpr std::array<F, 5> PlainList{{
    {.Bold = true, .Horiz = chaCenter, .Vert = cvaCenter, .Mask = BillTextMask},
    {},
    {.Horiz = chaRight, .Mask = BillTextMask},
    {.Vert = cvaCenter, .Mask = WholeMask},
    {.Horiz = chaLeft, .Vert = cvaCenter, .Options = foWrapText},
}};

// Entries 1 and 3 here, formats 2 and 4, carry the light-yellow fill that the file list removes.
constexpr std::array<F, 8> ProofList{{
    {.Bold = true, .Fill = xcGrey25, .Horiz = chaCenter, .Vert = cvaCenter, .Options = foWrapText},
    {.Fill = xcLightYellow, .Horiz = chaLeft, .Vert = cvaCenter, .Options = foWrapText},
    {.Horiz = chaCenter, .Vert = cvaCenter, .Options = foWrapText},
    {.Fill = xcLightYellow, .Horiz = chaRight, .Vert = cvaCenter, .Mask = WholeMask, .Options = foWrapText},
    {.Horiz = chaRight, .Vert = cvaCenter, .Mask = Mask5, .Options = foWrapText},
    {.Horiz = chaRight, .Vert = cvaCenter, .Mask = Mask4, .Options = foWrapText},
    {.Horiz = chaLeft, .Vert = cvaCenter, .Options = foWrapText},
    {.Horiz = chaLeft, .Vert = cvaCenter, .Options = foWrapText},
}};

// The evidence list is copied at compile time and only three fills change: the head becomes light
// yellow, and formats 2 and 4 lose their fill.
constexpr std::array<F, 8> ProofFileListTable() {
    std::array<F, 8> table = ProofList;
    table[0].Fill = xcLightYellow;
    table[1].Fill = xcAutomatic;
    table[3].Fill = xcAutomatic;
    return table;
}

} // namespace

void AddPlainListCellFormats(TXLSBook& book) {
    bills::AddCellFormatTable(book, PlainList);
}

void AddProofListCellFormats(TXLSBook& book) {
    bills::AddCellFormatTable(book, ProofList);
}

void AddProofFileListCellFormats(TXLSBook& book) {
    // The table is computed once as a constant rather than on every call.
    static constexpr std::array<F, 8> ProofFileList = ProofFileListTable();
    bills::AddCellFormatTable(book, ProofFileList);
}

} // namespace morvane::reasons
