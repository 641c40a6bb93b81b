// Every report job printed by the real program in batch mode with the layout check on
// (MORVANE_LAYOUT_CHECK=1), on the stress bid and on sample bids of the editions whose forms
// differ: no text may be cut and no rule may cross a text or run past its frame, so the
// transcript must hold no `layout` line. One table of cases; each bid (edition and kind) is one
// test, so CTest runs them side by side.
#include "tests/picture/PictureFixtures.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

namespace {

// A job and its arguments, and the report classes it must print (none listed: the job prints
// only where the edition and the bid give it rows). "{item}" stands for the item of
// the first reason paper, "{group}" for its review group, "{proof}" for the evidence database.
struct TLayoutCase {
    std::string Job;
    std::vector<std::string> Args;
    std::vector<std::string> Classes;
};

struct TLayoutBid {
    std::string Name;
    int Edition;
    bool Stress;
    std::vector<TLayoutCase> Cases;
    int JudgeWay = 0; // 0: the builder's own
    std::string StdDiv;
};

std::ostream& operator<<(std::ostream& os, const TLayoutBid& bid) {
    return os << bid.Name;
}

std::string Bytes(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The bill statements, covers, summaries, information sheets and the cost statement.
std::vector<TLayoutCase> BidCases() {
    return {
        {"005", {}, {}},
        {"006", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"007", {}, {"Trpt_FirstPage"}},
        {"008", {}, {"Trep_BidTotal_2"}},
        {"009", {"1"}, {"Trep_BidTotal_1"}},
        // The part kind (argument 3) counts in editions 13, 14 and 16 only; with it edition 13
        // prints its amounts and its long expense name.
        {"019", {"1", "1"}, {}},
        {"044", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"075", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"076", {}, {"Trp_WONGAPRINTneorb"}},
        {"087", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"091", {}, {}},
        {"092", {}, {}},
        {"141", {"1"}, {"Trpt_BidDetailLME2VLNORI"}},
        {"146", {"1"}, {"Trpt_BidDetailLMETBGRTXORI"}},
        {"155", {"1"}, {"Trep_BidTotal_1"}},
        {"156", {}, {"Trep_BidTotal_2"}},
        {"157", {}, {"Trpt_FirstPage"}},
    };
}

// The change documents, the reason papers and the evidence documents and lists.
std::vector<TLayoutCase> ReasonCases() {
    return {
        {"010", {"1", "{item}", "1", "1", "{proof}"}, {}},
        {"014", {"1", "{item}", "1", "{proof}"}, {}},
        {"016", {"0", "{proof}"}, {}},
        {"021", {"{proof}"}, {}},
        {"022", {"{proof}"}, {}},
        {"059", {"1", "{item}", "1", "{proof}"}, {}},
        {"026", {}, {"Trp_DetailChange"}},
        {"027", {}, {"Trp_ReasonChange"}},
        {"043", {}, {"Tfrm_torvexDetailChange"}},
        {"045", {}, {"Trp_ReasonChange"}},
        {"046", {}, {"Trp_ReasonChangetbCom"}},
        {"048", {}, {"TRpReport2"}},
        {"037", {"a", "b", "{group}", "d", "{proof}"}, {"TRpReport2"}},
        {"038", {"a", "b", "{group}", "d", "{proof}"}, {"TRpReport2"}},
        {"039", {"{proof}"}, {}},
        {"040", {"{proof}"}, {}},
        {"041", {"{proof}"}, {"TRpReport2"}},
        {"042", {"{proof}"}, {"TRpReport2"}},
        {"061", {"{proof}", "하수관로 공사", "입찰금액 증빙 목록"}, {}},
        {"062", {"{proof}", "공사", "수량 증빙"}, {}},
        {"053", {}, {"Tu_frm_DetailincrqtyTORVEX"}},
        {"118", {}, {"Trp_DetailChangeVLN6"}},
        {"122", {}, {"Trp_DetailChangeVLN6"}},
        {"123", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"124", {}, {"Trp_ReasonChange"}},
        {"147", {}, {"Trp_ReasonChangetbCom"}},
    };
}

// The subcontract documents.
std::vector<TLayoutCase> SubcontractCases() {
    return {
        {"099", {"1"}, {}},
        {"116", {"1"}, {}},
        {"127", {"4100", "철근콘크리트공사 하도급"}, {"Tu_rep_BidINDSubContMAKE"}},
        {"128", {}, {}},
        {"129", {"1", "4100", "철근콘크리트공사 하도급"}, {}},
        {"131", {"1", "4100", "철근콘크리트공사 하도급"}, {}},
        {"152", {"4100", "철근콘크리트공사 하도급"}, {"Tu_rep_BidINDSubContMAKE"}},
        {"153", {"1", "4100", "철근콘크리트공사 하도급"}, {}},
        {"154", {}, {}},
    };
}

// The editions whose forms differ from edition 2's print the jobs that choose by edition.
std::vector<TLayoutCase> EditionCases() {
    return {{"005", {}, {}},
            {"006", {"1"}, {}},
            {"008", {}, {}},
            {"009", {"1"}, {}},
            {"019", {"1", "1"}, {}},
            {"044", {"1"}, {}},
            {"075", {"1"}, {}},
            {"091", {}, {}},
            {"092", {}, {}},
            {"127", {"4100", "x"}, {}},
            {"128", {}, {}},
            {"146", {"1"}, {}},
            {"026", {}, {}},
            // The ratio paper's rows and sections and the evidence list's columns differ by
            // edition; the subcontract management plan prints in edition 1 only.
            {"039", {"{proof}"}, {}},
            {"061", {"{proof}", "하수관로 공사", "입찰금액 증빙 목록"}, {}},
            {"116", {"1"}, {}}};
}

class LayoutE2E : public ::testing::TestWithParam<TLayoutBid> {};

TEST_P(LayoutE2E, NoTextCutOrCrossed) {
    const TLayoutBid& p = GetParam();
    TRunTree tree;
    TSampleBidOptions options{.EditionNo = p.Edition};
    if (p.JudgeWay != 0) options.JudgeWay = p.JudgeWay;
    if (!p.StdDiv.empty()) options.StdDiv = p.StdDiv;
    if (p.Stress) {
        options.Stress = true;
    } else {
        options.Changes = options.AddedItems = options.Industries = options.ReasonPapers = true;
    }
    const TSampleBid bid = MakeSampleBid(options);
    tree.AddSampleBid(bid, p.Edition == 1 ? "basicbiddataVLN.db" : "bid.db");
    tree.AddSampleBid(MakeSampleEvidence(bid, {Bytes(MakeJpeg(16, 8, 20, 120, 220)), Bytes(MakeGif(6, 4))}),
                      "proof.db");
    const std::string item = bid.RowsOf("Bid_ReasonPaper").at(0)->Text("BD_DetailCd");
    const std::string group = bid.RowsOf("Bid_ReasonPaper").at(0)->Text("BR_EstimateGJ");
    char code[16];
    std::snprintf(code, sizeof code, "1%02dbid.db", p.Edition);

    for (const TLayoutCase& c : p.Cases) {
        std::vector<std::string> args{code, c.Job};
        for (const std::string& a : c.Args)
            args.push_back(a == "{item}" ? item : a == "{group}" ? group : a == "{proof}" ? "proof.db" : a);
        const TRunResult r = RunMorvane(tree, {.Args = args, .Env = {{"MORVANE_LAYOUT_CHECK", "1"}}});
        EXPECT_EQ(r.Status, 0) << "job " << c.Job << ": " << r.Stderr;
        std::vector<std::string> printed;
        for (const TTranscriptLine& line : r.Transcript)
            if (line.Kind == "report" || line.Kind == "print") printed.push_back(line.Caption);
        for (const std::string& cls : c.Classes)
            EXPECT_NE(std::find(printed.begin(), printed.end(), cls), printed.end())
                << "job " << c.Job << ": " << cls;
        for (const TTranscriptLine& line : r.Lines("layout"))
            ADD_FAILURE() << "job " << c.Job << ": " << line.Caption << "\t" << line.Text;
    }
}

// Editions 2 and 13, stress and sample bids: every job, one test per family so that they run side
// by side; the other editions: the jobs that choose their form by edition.
std::vector<TLayoutBid> LayoutBids() {
    std::vector<TLayoutBid> bids;
    for (const auto& [name, edition, stress] : {std::tuple{"StressEd2", 2, true},
                                                {"StressEd13", 13, true},
                                                {"SampleEd2", 2, false},
                                                {"SampleEd13", 13, false}}) {
        bids.push_back({std::string(name) + "Bid", edition, stress, BidCases()});
        bids.push_back({std::string(name) + "Reasons", edition, stress, ReasonCases()});
        bids.push_back({std::string(name) + "Subcontract", edition, stress, SubcontractCases()});
    }
    bids.push_back({"StressEd3", 3, true, SubcontractCases()});
    bids.push_back({"StressEd7", 7, true, {{"099", {"1"}, {"Tu_rep_BidSub_TB"}}}});
    // A changed bid of judge way 3: the change statement's form with the review-group column,
    // whose number stands across the design line and the changed line.
    bids.push_back({"StressEd5JudgeWay3",
                    5,
                    true,
                    {{"075", {"1"}, {"Trpt_BidDetailLME2"}}, {"123", {"1"}, {}}},
                    3,
                    "1"});
    for (int edition : {1, 5, 6, 10, 11})
        bids.push_back({"StressEd" + std::to_string(edition), edition, true, EditionCases()});
    return bids;
}

INSTANTIATE_TEST_SUITE_P(Bids, LayoutE2E, ::testing::ValuesIn(LayoutBids()),
                         [](const auto& info) { return info.param.Name; });

} // namespace
