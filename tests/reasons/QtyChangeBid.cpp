/*
 * Builds sample bids with quantity changes for the reason tests and finds their changed items
 * again. QtyChangeBid takes a one-group, five-item bid (with an optional second part), drops its
 * four change tables and refills them: the first changeable item is lowered, the second renamed
 * and, on request, the third raised, and a deleted item 900, an added item and a newly registered
 * item 800 are added, each with its reason row in BID_DETAILADDQTY. ChangedStatementBid adds order
 * numbers and a changed fourth item on top of that. QtyChangeItems picks the changed items out of
 * a bid, and ReportPdf checks that a run made exactly one report.
 */
#include "QtyChangeBid.h"

#include <gtest/gtest.h>

namespace morvane::reasons::test {

namespace {

// Items of part "1" of class "S" whose kind is not "6", in the order RowsOf returns them.
std::vector<TSampleRow*> ChangeableItems(TSampleBid& bid) {
    std::vector<TSampleRow*> items;
    for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
        if (r->Text("BP_Cd") == "1" && r->Text("BD_Class") == "S" && r->Text("BD_Kind") != "6") items.push_back(r);
    return items;
}

} // namespace

TSampleBid QtyChangeBid(const TQtyChangeBidOptions& options) {
    TSampleBidOptions o;
    o.EditionNo = options.EditionNo;
    o.JudgeWay = options.JudgeWay;
    o.Parts = {{"토목공사", 1}};
    if (options.SecondPart) o.Parts.push_back({"건축공사", 1});
    o.TopGroups = 1;
    o.ItemsPerGroup = 5;
    TSampleBid bid = MakeSampleBid(o);
    for (const char* table : {"BID_DETAILADDQTY", "BID_DETAIL_DEL", "BID_DETAILADD", "BID_DETAILNEWREG"})
        bid.RemoveTable(table);
    // The items in code order (the builder adds them so).
    std::vector<TSampleRow*> items = ChangeableItems(bid);
    TSampleRow& lowered = *items.at(0);
    TSampleRow& renamed = *items.at(1);
    auto addQty = [&bid](const TSampleRow& item) -> TSampleRow& {
        return bid.Add("BID_DETAILADDQTY").Set("BP_Cd", std::string("1")).Set("BD_DetailCd", *item.Get("BD_DetailCd"));
    };
    // The original quantity is set 2 above the current one, so the item reads as lowered: a
    // quantity of 10 gets an original quantity of 12.
    const double loweredQty = std::stod(lowered.Text("BD_Qty"));
    lowered.Set("BD_QTYMODIFIED", std::string("1")).Set("BD_ORIQty", loweredQty + 2);
    addQty(lowered).Set("BD_REASON", std::string("현장 여건 변경\r\n물량 감소"));

    renamed.Set("BD_ITEMMODIFIED", std::string("1")).Set("BD_OriName", "기존 " + renamed.Text("BD_Name"));
    addQty(renamed).Set("BD_REASON", std::string("명칭 정정"));

    if (options.RaisedItem) {
        TSampleRow& raised = *items.at(2);
        // The original quantity is set 1 below the current one, and the item is given an extra
        // quantity of 5 in its reason row.
        const double qty = std::stod(raised.Text("BD_Qty"));
        raised.Set("BD_QTYMODIFIED", std::string("1"))
            .Set("BD_ORIQty", qty - 1)
            .Set("BD_EstimateGJ", std::string("0"));
        addQty(raised).Set("BD_ADDQTY", 5.0);
    }

    // The deleted item 900 takes its name, size and unit from the fourth changeable item, with an
    // original quantity of 4, and gets a reason row under the same code.
    const TSampleRow& like = *items.at(3);
    bid.Add("BID_DETAIL_DEL")
        .Set("BP_Cd", std::string("1"))
        .Set("BD_DetailCd", static_cast<std::int64_t>(900))
        .Set("BD_Class", std::string("S"))
        .Set("BD_Kind", std::string("0"))
        .Set("BD_Name", like.Text("BD_Name"))
        .Set("BD_OriName", like.Text("BD_Name"))
        .Set("BD_OriSize", like.Text("BD_Size"))
        .Set("BD_OriUnit", like.Text("BD_Unit"))
        .Set("BD_ORIQty", 4.0)
        .Set("BD_EstimateGJ", std::string("2"));
    bid.Add("BID_DETAILADDQTY")
        .Set("BP_Cd", std::string("1"))
        .Set("BD_DetailCd", static_cast<std::int64_t>(900))
        .Set("BD_REASON", std::string("공종 삭제"));

    // The reason of the added item separates its two lines with a bare carriage return, while the
    // lowered item uses CR LF.
    bid.Add("BID_DETAILADD")
        .Set("BP_Cd", std::string("1"))
        .Set("BDA_DETAILCD", static_cast<std::int64_t>(1))
        .Set("BDA_NAME", std::string("추가 배수로"))
        .Set("BDA_SIZE", std::string("D600"))
        .Set("BDA_UNIT", std::string("M"))
        .Set("BDA_QTY", 12.5)
        .Set("BDA_ESTMATEGJ", std::string("3"))
        .Set("BD_REASON", std::string("신설 필요\r배수 불량"));

    // The newly registered item 800 has an original quantity of 0 and its own reason row with an
    // extra quantity of 1.5.
    bid.Add("BID_DETAILNEWREG")
        .Set("BP_Cd", std::string("1"))
        .Set("BD_DetailCd", static_cast<std::int64_t>(800))
        .Set("BD_Class", std::string("S"))
        .Set("BD_Kind", std::string("0"))
        .Set("BD_Name", std::string("신규 집수정"))
        .Set("BD_Size", std::string("1.0x1.0"))
        .Set("BD_Unit", std::string("개소"))
        .Set("BD_Qty", 3.0)
        .Set("BD_ORIQTY", 0.0)
        .Set("BD_QTYMODIFIED", std::string("1"))
        .Set("BD_ITEMMODIFIED", std::string("1"))
        .Set("BD_EstimateGJ", std::string("1"))
        .Set("BD_dtPcd", static_cast<std::int64_t>(0));
    bid.Add("BID_DETAILADDQTY")
        .Set("BP_Cd", std::string("1"))
        .Set("BD_DetailCd", static_cast<std::int64_t>(800))
        .Set("BD_ADDQTY", 1.5)
        .Set("BD_REASON", std::string("신규 등록"));
    return bid;
}

TSampleBid ChangedStatementBid(int judgeWay) {
    TSampleBid bid = QtyChangeBid({.JudgeWay = judgeWay, .SecondPart = true});
    for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
        if (r->Text("BP_Cd") == "1") r->Set("BD_ORDERNO", std::to_string(50 * std::stoll(r->Text("BD_DetailCd"))));
    // The fourth changeable item is marked with item change "2", an empty original name and an
    // original quantity of 0.
    ChangeableItems(bid).at(3)->Set("BD_ITEMMODIFIED", std::string("2"))
        .Set("BD_QTYMODIFIED", std::string("1"))
        .Set("BD_OriName", std::string())
        .Set("BD_ORIQty", 0.0);
    bid.RowsOf("BID_DETAILNEWREG").at(0)->Set("BD_ORDERNO", std::string("125"));
    return bid;
}

TQtyChangeItems QtyChangeItems(const TSampleBid& bid) {
    TQtyChangeItems out;
    // The first two qualifying rows in DetailRows order become Lowered and Renamed. Every later
    // row with BD_QTYMODIFIED "1" overwrites Raised, so the last one wins, and in
    // ChangedStatementBid's bid that can be the fourth item.
    for (const TSampleRow* r : bid.DetailRows("1")) {
        if (r->Text("BD_Class") != "S" || r->Text("BD_Kind") == "6") continue;
        if (!out.Lowered)
            out.Lowered = r;
        else if (!out.Renamed)
            out.Renamed = r;
        else if (r->Text("BD_QTYMODIFIED") == "1")
            out.Raised = r;
    }
    return out;
}

std::string ReportPdf(const TRunResult& r, const std::string& form) {
    EXPECT_EQ(r.Status, 0) << r.Stderr;
    const auto reports = r.Lines("report");
    // Anything other than exactly one report line records a failure showing the count, with the
    // first transcript text or, for an empty transcript, stderr, and returns an empty string.
    if (reports.size() != 1u) {
        ADD_FAILURE() << "reports: " << reports.size() << " " << (r.Transcript.empty() ? r.Stderr : r.Transcript[0].Text);
        return {};
    }
    EXPECT_EQ(reports[0].Caption, form);
    const std::string& text = reports[0].Text;
    // Drops the text from the last space on: "x.pdf 3" gives "x.pdf". A text without a space comes
    // back whole, since rfind returns npos.
    return text.substr(0, text.rfind(' '));
}

} // namespace morvane::reasons::test
