// Helpers of the partner bill tests (jobs 136, 139, 158 and their imports 137, 140, 159): the rows
// of a sample bid a partner bill holds, in the order of its sheet.
#pragma once

#include "tools/samplebid/SampleBid.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace morvane::bills::test {

// The bill rows of a part a partner bill holds, in code order: the items of the share (jobs 136
// and 139: the partner contract's, BD_SUBCONT "1") and every group row; never the kind "6" lines.
inline std::vector<const TSampleRow*> PartnerSheetRows(const TSampleBid& bid, const std::string& share = "1",
                                                       const std::string& partCd = "1") {
    std::vector<const TSampleRow*> rows;
    for (const TSampleRow* r : bid.DetailRows(partCd)) {
        if (r->Text("BD_Kind") == "6") continue;
        if (r->Text("BD_Class") == "S" && r->Text("BD_SUBCONT") != share) continue;
        rows.push_back(r);
    }
    return rows;
}

// The sheet row of the first partner-bill row that meets the condition (0 when none does).
template <class Condition>
int PartnerSheetRowOf(const std::vector<const TSampleRow*>& rows, Condition condition) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (condition(*rows[i])) return static_cast<int>(i) + 1;
    ADD_FAILURE() << "no such partner bill row";
    return 0;
}

} // namespace morvane::bills::test
