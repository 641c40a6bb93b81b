// The rows of the quantity-change reason paper (물량변경사유서): for every bill item whose
// quantity or description was changed against the design, a design line and a changed line with
// the reason the bidder gave; deleted and new items follow the same two-line pattern. One family
// of queries, five variants by print job, shared by the print jobs (27, 45, 46, 124, 147), their
// workbooks (121 reads job 45's rows, 148 job 147's) and the change check list.
//
// Every row has the columns, in this order: BP_CD, BD_DETAILCD, PRTDATE, SECTION1, BD_ORINAME,
// BD_ORISIZE, BD_ORIUNIT, BD_ORIQTY (the design line), BD_ESTIMATEGJ, SECTION2, BD_NAME, BD_SIZE,
// BD_UNIT, BD_QTY (the changed line), BD_REASON. Three groups of rows:
//  A  changed items: bill items (kind not 6) with a BID_DETAILADDQTY row; SECTION2 "변경",
//     "변경(감)" or "변경(증)" by the variant's conditions; the changed line shows only what
//     changed, the quantity with the added quantity;
//  B  deleted items (BID_DETAIL_DEL), "변경(삭제)" and an empty changed line;
//  C  new items, "신규" under an empty design line: BID_DETAILADD rows (part and item code
//     9000000 and 9000000 + BDA_DETAILCD), or for job 147 the BID_DETAILNEWREG rows with a
//     BID_DETAILADDQTY row, built like group A.
// The added quantity and the reason are those of the item's BID_DETAILADDQTY row (a null
// reason reads as one blank).
//
// Order: jobs 27, 45, 46 and 124 sort by BP_CD, then BD_DETAILCD, with the new items after every
// stored and deleted item (the number 9000000 would sort before every text part code); job 147
// keeps group A, then B, then C, each by BP_CD and BD_DETAILCD. A stored and a deleted item of
// one code keep that order (A before B).
//
// PRTDATE is the local date (LocalToday), bound as :PRTDATE.
#pragma once

#include "platform/SQLiteDatabase.h"

#include <string>

namespace morvane::reasons {

// The result columns by position.
enum TQtyChangeColumn : int {
    QcBpCd = 0,
    QcDetailCd,
    QcPrintDate,
    QcSection1,
    QcOriName,
    QcOriSize,
    QcOriUnit,
    QcOriQty,
    QcEstimateGJ,
    QcSection2,
    QcName,
    QcSize,
    QcUnit,
    QcQty,
    QcReason,
};

// The statement of a print job's variant: job 27, 45, 46, 124 or 147; any other number raises
// std::invalid_argument. The one parameter is :PRTDATE.
std::string QtyChangeReasonSql(int job);

// The rows of that variant, with today's local date as PRTDATE.
TSQLiteTable QtyChangeReasonRows(TSQLiteDatabase& db, int job);

} // namespace morvane::reasons
