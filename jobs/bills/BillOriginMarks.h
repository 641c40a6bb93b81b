// The origin marks of the compact and grouped bill sheets: the bidder's registration mark in
// column 0 of every bill row, the hidden origin tag in column 100 and the red notice row below
// the bill. The compact bill import rebuilds the mark and the tag from the same bid header and
// refuses a workbook whose cells differ, so these functions are the one definition both sides use.
#pragma once

#include <string>

namespace morvane::bills {

// "[" + bytes 1-3 + "-" + bytes 4-5 + "-" + bytes 6-10 + "]" of the registration number
// (code-page-949 bytes; missing bytes give empty pieces): "1234567890" -> "[123-45-67890]".
std::string BidderRegistrationMark(const std::string& coRegNo);

// The origin tag of one bid, built from the bidder registration number and the ordering
// organisation. The rule is fixed for good: bidders keep exported workbooks and import them
// later, so a tag once written must be rebuilt identically by every later version.
//
//   tag = "MVO1-" + 16 lower-case hexadecimal digits of the 64-bit FNV-1a hash of
//         the UTF-8 bytes of coRegNo, one byte 0x1F, the UTF-8 bytes of orderOrg
//
// (FNV-1a 64: start 0xcbf29ce484222325; per byte: xor the byte, multiply by 0x100000001b3
// modulo 2^64.) The tag holds no secret; it only ties a workbook to the bidder and the
// organisation it was exported for. It is ASCII, so the workbook keeps it byte for byte.
std::string BillOriginTag(const std::string& coRegNo, const std::string& orderOrg);

// The refusal of a workbook whose marks are not this bidder's (another bid's, or none).
inline constexpr const char* BillNotOurWorkbookText =
    "배포한 프로그램으로 내보낸 엑셀로 작성된 파일이 아닙니다.\r배포한 프로그램으로 내보낸 엑셀로 작성하셔야 합니다!!";

// The notice row: the mark followed by the reminder that only workbooks exported by the
// organisation's program are accepted.
std::string BillOriginNotice(const std::string& mark);

} // namespace morvane::bills
