// The design-change detail bills (jobs 26, 118, 122, 43, 53) run by the real program in batch
// mode and read back with pdftotext: the memo of every sort of change, the cut amounts of an
// added quantity, the new items after the stored ones, the empty bid, the forms by edition.
#include "QtyChangeBid.h"
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace morvane::reasons {
namespace {

using test::QtyChangeBid;

// The quantity-change bid, its items reworked for the detail bills (items in code order):
//  0 lowered 10 -> 7, no added quantity;       1 renamed only;
//  2 raised by an added quantity of 3 at the material price 1,234.5;
//  3 lowered 30 -> 10 with its own memo;       the first group row: item kind "4", kind "1";
//  a new item of BID_DETAILADD, and a purchase-tax mark on it.
TSampleBid DetailChangeBid(int edition = 2) {
    TSampleBid bid = QtyChangeBid({.EditionNo = edition});
    std::vector<TSampleRow*> items, groups;
    for (TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        if (r->Text("BP_Cd") != "1" || r->Text("BD_Kind") == "6") continue;
        (r->Text("BD_Class") == "S" ? items : groups).push_back(r);
    }
    std::sort(items.begin(), items.end(), [](const TSampleRow* a, const TSampleRow* b) {
        return std::stoll(a->Text("BD_DetailCd")) < std::stoll(b->Text("BD_DetailCd"));
    });
    for (TSampleRow* r : items)
        r->Set("ED_ITEMKIND", std::string()).Set("BD_Kind", std::string("0")).Set("BD_Memo", std::string());
    items.at(0)->Set("BD_Qty", 7.0).Set("BD_ORIQty", 10.0);
    items.at(2)->Set("BD_MPrice", 1234.5);
    for (TSampleRow* q : bid.RowsOf("BID_DETAILADDQTY"))
        if (q->Text("BD_DetailCd") == items.at(2)->Text("BD_DetailCd")) q->Set("BD_ADDQTY", 3.0);
    items.at(3)
        ->Set("BD_QTYMODIFIED", std::string("1"))
        .Set("BD_Qty", 10.0)
        .Set("BD_ORIQty", 30.0)
        .Set("BD_Memo", std::string("자재 단가 조정"));
    bid.Add("BID_DETAILADDQTY")
        .Set("BP_Cd", std::string("1"))
        .Set("BD_DetailCd", *items.at(3)->Get("BD_DetailCd"));
    groups.at(0)
        ->Set("ED_ITEMKIND", std::string("4"))
        .Set("BD_Kind", std::string("1"))
        .Set("BD_Memo", std::string());
    bid.Add("BID_DETAILADDQTY")
        .Set("BP_Cd", std::string("1"))
        .Set("BD_DetailCd", *groups.at(0)->Get("BD_DetailCd"));
    bid.RowsOf("BID_DETAILADD").at(0)->Set("BD_BuyTax", std::string("1"));
    return bid;
}

std::string ReportText(const TRunResult& r, const std::string& form) {
    const std::string pdf = test::ReportPdf(r, form);
    if (pdf.empty()) return {};
    EXPECT_NE(PdfInfo(pdf).find("842 x 595 pts (A4)"), std::string::npos);
    return WithoutBlanks(PdfText(pdf));
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(DesignChangePrintE2E, Job118MemosOfEverySortOfChange) {
    TRunTree tree;
    tree.AddSampleBid(DetailChangeBid());
    const std::string text =
        ReportText(RunMorvane(tree, {.Args = {"102bid.db", "118"}}), "Trp_DetailChangeVLN6");
    SCOPED_TRACE(text);
    for (const char* expected : {"물량증감내역서", "변경(감)", "물량감소(-3.0)", "세부공종변경",
                                 "물량감소(-20.0),자재단가", "일반자재,무대", "물량증가(1.0)"})
        EXPECT_TRUE(Has(text, expected)) << expected;
    // No memo keeps its leading separator, and no review group prints on this form.
    EXPECT_FALSE(Has(text, "\n,"));
    EXPECT_FALSE(Has(text, "심사"));
    EXPECT_FALSE(Has(text, "신규"));
}

TEST(DesignChangePrintE2E, Job26PricesTheAddedQuantityAndPutsNewItemsLast) {
    TRunTree tree;
    tree.AddSampleBid(DetailChangeBid());
    const std::string text = ReportText(RunMorvane(tree, {.Args = {"102bid.db", "026"}}), "Trp_DetailChange");
    SCOPED_TRACE(text);
    EXPECT_TRUE(Has(text, "제30조제4호에따른별도공종내역서"));
    EXPECT_TRUE(Has(text, "물량증가(3.0)"));
    // 3 x 1,234.5 cut to 3,703.
    EXPECT_TRUE(Has(text, "3,703"));
    EXPECT_FALSE(Has(text, "3,703.5"));
    ExpectInOrderIgnoringBlanks(text, {"변경(증)", "원설계", "신규", "추가배수로"});
    // The raised item's review group "0" is marked "심사" over "제외".
    ExpectInOrderIgnoringBlanks(text, {"거푸집", "심사", "변경(증)", "제외"});

    // Without added quantities and new items: the message, no report, status 0.
    TRunTree plain;
    TSampleBid bid = QtyChangeBid({.RaisedItem = false});
    bid.RemoveTable("BID_DETAILADD");
    plain.AddSampleBid(bid);
    const TRunResult r = RunMorvane(plain, {.Args = {"102bid.db", "026"}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"plain", "Morvane", "데이터가 없습니다."}, Exit0}));
    EXPECT_TRUE(ListFiles(plain.Work()).empty());
}

TEST(DesignChangePrintE2E, Jobs122And43And53ByEdition) {
    TRunTree tree;
    tree.AddSampleBid(DetailChangeBid(2));
    // Job 122: a null added quantity never counts as an increase of 0.
    const std::string j122 =
        ReportText(RunMorvane(tree, {.Args = {"102bid.db", "122"}}), "Trp_DetailChangeVLN6");
    EXPECT_TRUE(Has(j122, "물량감소(-3.0)"));
    EXPECT_FALSE(Has(j122, "물량증가(1.0)"));
    const std::string j43 =
        ReportText(RunMorvane(tree, {.Args = {"102bid.db", "043"}}), "Tfrm_torvexDetailChange");
    EXPECT_TRUE(Has(j43, "매입세"));
    EXPECT_TRUE(Has(j43, "제30조제4호에따른별도공종내역서"));
    // Job 53 in edition 2: the rise over the design quantity (1 for the raised item).
    const std::string j53 =
        ReportText(RunMorvane(tree, {.Args = {"102bid.db", "053"}}), "Tu_frm_DetailincrqtyTORVEX");
    EXPECT_TRUE(Has(j53, "증가되는물량에따른내역서"));

    TRunTree five;
    five.AddSampleBid(DetailChangeBid(5));
    EXPECT_TRUE(Has(ReportText(RunMorvane(five, {.Args = {"105bid.db", "043"}}), "Tfrm_torvexDetailChange"),
                    "공종추가내역서"));
    // Edition 5: the added quantity 3 itself, and its amount 3,703.
    const std::string f53 =
        ReportText(RunMorvane(five, {.Args = {"105bid.db", "053"}}), "Tu_frm_DetailincrqtyTORVEX");
    EXPECT_TRUE(Has(f53, "3,703"));
    // A bid without new items still previews job 43.
    TRunTree none;
    TSampleBid bid = QtyChangeBid();
    bid.RemoveTable("BID_DETAILADD");
    none.AddSampleBid(bid);
    EXPECT_TRUE(Has(ReportText(RunMorvane(none, {.Args = {"102bid.db", "043"}}), "Tfrm_torvexDetailChange"),
                    "Page:1"));
}

} // namespace
} // namespace morvane::reasons
