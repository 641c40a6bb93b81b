// Conversion of 8-bit texts of older workbook versions (BIFF2 to BIFF5) to UTF-8 by the
// file's code page, through glibc iconv. Bytes that do not convert become U+FFFD; an
// unknown code page is taken as 949, the code page of the program's users.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane::xls {

std::string CodepageToUtf8(std::string_view bytes, uint16_t codepage);

} // namespace morvane::xls
