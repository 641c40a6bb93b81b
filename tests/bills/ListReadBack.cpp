/*
 * Gives the formats each of the two palettes should read back as. The template palette's format is
 * the marked palette's format of the same number, with format 3 changed to pattern 1 and
 * foreground 43. The permitted-quantity palette's format is an entry of a fixed table.
 */
#include "ListReadBack.h"

#include "jobs/bills/BillPalette.h"

#include <array>

namespace morvane::bills::test {

namespace {

// xlrd: horizontal 0 general, 1 left, 2 centre, 3 right; vertical 1 centre, 2 bottom.
const std::array<TReadFormat, 9> PermitQty{{
    {},
    {180, 700, 8, BillTextMask, 2, 1, true, 1, 22},
    {180, 400, 8, "General", 0, 2, true, 0, 64},
    {180, 400, 8, BillTextMask, 3, 2, true, 0, 64},
    {180, 400, 8, "General", 2, 1, true, 0, 64},
    {180, 400, 8, "#,###.####;-#,###.####;\"\";@", 0, 1, true, 0, 64},
    {180, 400, 8, "#,###;-#,###;\"\";@", 0, 1, true, 0, 64},
    {180, 400, 8, "#,###.#;-#,###.#;\"\";@", 0, 1, true, 0, 64},
    {180, 400, 8, BillTextMask, 1, 1, true, 0, 64},
}};

} // namespace

TReadFormat TemplatePaletteFormat(int format) {
    TReadFormat f = MarkedPaletteFormat(format);
    if (format == 3) {
        f.Pattern = 1;
        f.Fore = 43;
    }
    return f;
}

const TReadFormat& PermitQtyPaletteFormat(int format) {
    // Entry 0 is empty, so formats 1-8 index the table directly; at() throws std::out_of_range
    // past 8.
    return PermitQty.at(static_cast<std::size_t>(format));
}

} // namespace morvane::bills::test
