// The layouts of the coded bills: job 113 (editions 1 and 6, read back by job 114), job 132
// (edition 6) and job 133 (edition 4). The code columns 공종코드, 순번 and 번호 come first, then the
// name, size and unit, one quantity column (수량) or the split quantity (설계수량 and 증감수량),
// the unit prices and the amounts, the memo, the detail kind, the price-basis code and the initial
// design code, then the job's own columns: the buy tax, the insured quantity and the trade name
// of jobs 113 and 132, the evaluation 평가 of job 133.
//
// One judge-way rule per job gives the variant, and grid and sheet both follow it, so that every
// sheet column carries the grid column its head names:
//   job 113: split for judge ways 7 and 14, and for 8 when the bid has a file-spec version;
//            single for 5, 6, 8 (without one), 11 and 13;
//   job 132: split for 7 and 8; single for 5, 6, 11 and 13;
//   job 133: no codes for bid kinds "0" and "A0" (whatever the judge way); split with the
//            evaluation for 6; single for 5, 11 and 13.
// Any other judge way gets no sheet (the writer's grid error). Jobs 113 and 132 still fill their
// single-quantity grid then; job 133 fills none.
#pragma once

#include "jobs/bills/BillLayout.h"

#include <cstdint>
#include <optional>

namespace morvane::bills {

enum class TCodedVariant : std::uint8_t {
    None,                // no sheet for the bid
    Single,              // one quantity column 수량
    Split,               // 설계수량 and 증감수량
    NoCode,              // job 133, bid kinds "0" and "A0": the 16-column sheet without the codes
    SplitWithEvaluation, // job 133, judge way 6: split, and 평가 after the codes
};

// Jobs 113, 132 and 133.
bool IsCodedBillJob(TBillJob job);

// The variant a coded job gives the bid.
TCodedVariant CodedVariant(TBillJob job, const TBillContext& context);

// The grid of a coded job: 23 (split) or 22 columns for jobs 113 and 132; 16, 21 or 19 for job
// 133. A bid without a variant gets the single-quantity grid.
TBillGridLayout CodedGridLayout(TBillJob job, const TBillContext& context);

// The sheet of a coded job, none without a variant. Job 113's last two width ranges are edition
// 1's only: in edition 6 those columns keep the sheet's default width.
std::optional<TBillSheetLayout> CodedSheetLayout(TBillJob job, const TBillContext& context);

} // namespace morvane::bills
