// The origin marks (see BillOriginMarks.h).
#include "jobs/bills/BillOriginMarks.h"

#include "app/MorvaneRun.h"

#include <cstdint>

namespace morvane::bills {

std::string BidderRegistrationMark(const std::string& coRegNo) {
    auto bytes = [&](int start, int count) { return Tfrm_Excel::CopyMbcs(coRegNo, start, count, false); };
    // The pieces take bytes 1-3, 4-5 and 6-10, so the brackets and both dashes are always there;
    // "12345" gives "[123-45-]", and bytes past the tenth are dropped.
    return "[" + bytes(1, 3) + "-" + bytes(4, 2) + "-" + bytes(6, 5) + "]";
}

std::string BillOriginTag(const std::string& coRegNo, const std::string& orderOrg) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    };
    for (const char c : coRegNo)
        add(static_cast<unsigned char>(c));
    // The separator byte keeps the two fields apart, so ("12", "3") and ("1", "23") hash
    // differently.
    add(0x1F);
    for (const char c : orderOrg)
        add(static_cast<unsigned char>(c));
    static const char digits[] = "0123456789abcdef";
    std::string tag = "MVO1-";
    // Sixteen 4-bit steps, highest nibble first, keep leading zeros, so every tag is 21 characters
    // long.
    for (int shift = 60; shift >= 0; shift -= 4)
        tag += digits[(hash >> shift) & 15];
    return tag;
}

std::string BillOriginNotice(const std::string& mark) {
    return mark + " *** 반드시 발주기관에서 배포된 프로그램으로 내보낸 엑셀로 작성해야 합니다!!";
}

} // namespace morvane::bills
