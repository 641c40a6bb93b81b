// The cell-format palette of job 158's partner bid bill: six formats of its own after the
// workbook's format 0, each with a 9-point font of its own (format 1's bold), vertically centred
// and with thin borders: 1 the grey heads, 2 centred text, 3 text, 4 whole amounts, 5 the
// light-yellow unit prices the bidder fills in, 6 the quantity and the total unit price.
#pragma once

#include "xls/XLSBook.h"

namespace morvane::bills {

void AddPartnerBidBillCellFormats(xls::TXLSBook& book);

} // namespace morvane::bills
