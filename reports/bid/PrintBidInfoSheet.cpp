// Jobs 5 and 91: the bid information sheet, with the review-method line (job 5) or without it
// (job 91), in the form of the edition. No empty check: a bid without parts prints the sheet
// without part lines. The tables are freed when the preview closes, the Bid_Info table first,
// also when a step fails; the report stays with the job form until the end of the run.
#include "app/MorvaneRun.h"
#include "platform/SQLiteTable.h"
#include "reports/bid/BidInfoComposites.h"
#include "reports/bid/BidInfo_Print.h"

namespace {

template <class TSheet, class... TArgs> void PreviewSheet(Tfrm_Excel& form, TArgs&... tables) {
    auto sheet = std::make_shared<TSheet>(form, tables...);
    form.BidInfoSheetReport = sheet;
    sheet->Preview();
}

template <class TComposite> void PreviewComposite(Tfrm_Excel& form, TSQLiteTable& parts) {
    auto holder = std::make_shared<TComposite>(form, parts);
    form.BidInfoSheetReport = holder;
    holder->RpCompositeReport5.Preview();
}

} // namespace

void Tfrm_Excel::PrintBidInfoSheet() {
    TSQLiteTable parts = dm_main.BidDb->GetTable(" SELECT * FROM BID_PART ORDER BY BP_CD ");
    TSQLiteTable bidInfo = dm_main.BidDb->GetTable(" SELECT * FROM BID_INFO ");
    switch (Global.EditionNo) {
    case 1:
    case 6:
        PreviewComposite<Trp_prtVELUN>(*this, parts);
        break;
    case 2:
    case 8:
        PreviewSheet<Trp_prt3>(*this, parts);
        break;
    case 4:
        PreviewComposite<Trp_prtWDQ>(*this, parts);
        break;
    case 13:
    case 14:
    case 16:
        PreviewSheet<Trp_prt14>(*this, parts, bidInfo);
        break;
    default:
        PreviewSheet<Trp_prt>(*this, parts, bidInfo);
        break;
    }
}

// Editions without a form of their own print nothing and end at once.
void Tfrm_Excel::PrintBidInfoSheetNoReviewMethod() {
    TSQLiteTable parts = dm_main.BidDb->GetTable(" SELECT * FROM BID_PART ORDER BY BP_CD ");
    TSQLiteTable bidInfo = dm_main.BidDb->GetTable(" SELECT * FROM BID_INFO ");
    switch (Global.EditionNo) {
    case 1:
    case 8:
        PreviewComposite<Trp_prtVELUN>(*this, parts);
        break;
    case 2:
        PreviewSheet<Trp_prt33>(*this, parts);
        break;
    case 3:
    case 5:
        PreviewSheet<Trp_prt0>(*this, parts, bidInfo);
        break;
    case 4:
        PreviewComposite<Trp_prtWDQ>(*this, parts);
        break;
    default:
        break;
    }
}
