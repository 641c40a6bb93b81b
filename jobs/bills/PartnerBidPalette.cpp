// Job 158's palette (see PartnerBidPalette.h): six formats of the standard palette's kinds, in
// an order of its own.
#include "jobs/bills/PartnerBidPalette.h"

#include "jobs/bills/BillPalette.h"

#include <span>

namespace morvane::bills {

void AddPartnerBidBillCellFormats(xls::TXLSBook& book) {
    // The standard heads, centred text and text, whole amounts, and the seven-decimal numbers
    // light yellow and plain.
    for (const int standard : {1, 2, 3, 6, 11, 12})
        AddCellFormatTable(book, std::span(&StandardBillCellFormat(standard), 1));
}

} // namespace morvane::bills
