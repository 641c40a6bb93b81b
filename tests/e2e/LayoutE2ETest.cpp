// Every report class the program prints, printed by the real program in batch mode with the
// layout check on (MORVANE_LAYOUT_CHECK=1): on the stress bid in each edition, judge way and bid
// kind where the class's form or what it prints differs, and every report job on sample bids of
// editions 2 and 13. No text may be cut and no rule may cross a text or run past its frame, so the
// transcript must hold no `layout` line. One table of cases; each bid (edition and variant) is one
// test, so CTest runs them side by side.
#include "tests/picture/PictureFixtures.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

namespace {

// A job and its arguments, and the report classes it must print (none listed: the job prints
// nothing for this bid). "{item}" stands for the item of the first reason paper, "{group}" for its
// review group, "{proof}" for the evidence database.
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
    std::string StdDiv{};
    std::string BidKind{};
    std::string JudgeWayType{};
};

std::ostream& operator<<(std::ostream& os, const TLayoutBid& bid) {
    return os << bid.Name;
}

std::string Bytes(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

const std::string kProof = "{proof}";
const std::vector<std::string> kIndustry = {"4100", "철근콘크리트공사 하도급"};
const std::vector<std::string> kPartIndustry = {"1", "4100", "철근콘크리트공사 하도급"};
const std::vector<std::string> kRatioArgs = {"a", "b", "{group}", "d", "{proof}"};
// The part kind (argument 3) counts in editions 13, 14 and 16 only; with it edition 13 prints its
// amounts and its long expense name.
const std::vector<std::string> kCostArgs = {"1", "1"};
// Every document of every reason paper: covers, papers, breakdowns, evidence pages and the
// cost-saving plans with their pictures (the reason-document jobs print subsets of these).
const std::vector<std::string> kReasonDocuments = {
    "TprtreasonVLNtitle",  "Tfrm_rep_ReasonPaper_Ver5", "Tfrm_rep_Danga_Ver512", "Tfrm_Rep_Image_Ver5",
    "Tfrm_contractdocprt", "Tfrm_contractDetailPrt",    "Tfrm_contraImagever79"};

// The sample bids: the statements, covers, summaries, information sheets and the cost statement
// (edition 13's of the first part kind). The summaries of a revisable bid also with a level, to
// which its newly registered items belong.
std::vector<TLayoutCase> SampleBidCases(int edition) {
    return {
        {"005", {}, {}},
        {"006", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"007", {}, {"Trpt_FirstPage"}},
        {"008", {}, {"Trep_BidTotal_2"}},
        {"009", {"1"}, {"Trep_BidTotal_1"}},
        {"019", kCostArgs, {edition == 13 ? "Trpt_CostAccount_Biren" : "Trpt_CostAccount_Ver5"}},
        {"044", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"075", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"076", {}, {"Trp_WONGAPRINTneorb"}},
        {"087", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"091", {}, {}},
        {"092", {}, {}},
        {"141", {"1"}, {"Trpt_BidDetailLME2VLNORI"}},
        {"146", {"1"}, {"Trpt_BidDetailLMETBGRTXORI"}},
        {"155", {"1"}, {"Trep_BidTotal_1"}},
        {"155", {"1", "1"}, {"Trep_BidTotal_1"}},
        {"156", {}, {"Trep_BidTotal_2"}},
        {"157", {}, {"Trpt_FirstPage"}},
    };
}

// The sample bids: the change documents, the reason papers and the evidence documents and lists.
std::vector<TLayoutCase> SampleReasonCases() {
    return {
        {"010", {"1", "{item}", "1", "1", kProof}, {}},
        {"014", {"1", "{item}", "1", kProof}, {}},
        {"016", {"0", kProof}, {}},
        {"021", {kProof}, {}},
        {"022", {kProof}, {}},
        {"059", {"1", "{item}", "1", kProof}, {}},
        {"026", {}, {"Trp_DetailChange"}},
        {"027", {}, {"Trp_ReasonChange"}},
        {"043", {}, {"Tfrm_torvexDetailChange"}},
        {"045", {}, {"Trp_ReasonChange"}},
        {"046", {}, {"Trp_ReasonChangetbCom"}},
        {"048", {}, {"TRpReport2"}},
        {"037", kRatioArgs, {"TRpReport2"}},
        {"038", kRatioArgs, {"TRpReport2"}},
        {"039", {kProof}, {}},
        {"040", {kProof}, {}},
        {"041", {kProof}, {"TRpReport2"}},
        {"042", {kProof}, {"TRpReport2"}},
        {"061", {kProof, "하수관로 공사", "입찰금액 증빙 목록"}, {}},
        {"062", {kProof, "공사", "수량 증빙"}, {}},
        {"053", {}, {"Tu_frm_DetailincrqtyTORVEX"}},
        {"118", {}, {"Trp_DetailChangeVLN6"}},
        {"122", {}, {"Trp_DetailChangeVLN6"}},
        {"123", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"124", {}, {"Trp_ReasonChange"}},
        {"147", {}, {"Trp_ReasonChangetbCom"}},
    };
}

// The sample bids: the subcontract documents.
std::vector<TLayoutCase> SampleSubcontractCases() {
    return {
        {"099", {"1"}, {}},
        {"116", {"1"}, {}},
        {"127", kIndustry, {"Tu_rep_BidINDSubContMAKE"}},
        {"128", {}, {}},
        {"129", kPartIndustry, {}},
        {"131", kPartIndustry, {}},
        {"152", kIndustry, {"Tu_rep_BidINDSubContMAKE"}},
        {"153", kPartIndustry, {}},
        {"154", {}, {}},
    };
}

// The stress bid runs every report class the program prints, each by one job that prints it, in
// each edition, judge way and bid kind where the class's form or what it prints differs (a job
// whose document is the same as one already run is left out: jobs 41, 42 and 48 print job 39's
// ratio paper, job 122 job 118's detail bill and job 124 job 45's reason paper; the reason-document
// jobs 10 to 21 and 54 to 60 print parts of what job 22 prints).

// Edition 2: the statements, covers, summaries, information sheets and cost statements.
std::vector<TLayoutCase> StressBidCases() {
    return {
        {"005", {}, {"Trp_prt3"}},
        {"006", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"007", {}, {"Trpt_FirstPage"}},
        {"008", {}, {"Trep_BidTotal_2"}},
        {"009", {"1"}, {"Trep_BidTotal_1"}},
        // Down to the items of the second part, with their units.
        {"009", {"2", "4"}, {"Trep_BidTotal_1"}},
        {"019", kCostArgs, {"Trpt_CostAccount_Ver5"}},
        {"044", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"075", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"076", {}, {"Trp_WONGAPRINTneorb"}},
        {"087", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"091", {}, {"Trp_prt33"}},
        {"092", {}, {"Trpt_FirstPageDae"}},
        {"141", {"1"}, {"Trpt_BidDetailLME2VLNORI"}},
        {"146", {"1"}, {"Trpt_BidDetailLMETBGRTXORI"}},
        {"155", {"1"}, {"Trep_BidTotal_1"}},
        {"156", {}, {"Trep_BidTotal_2"}},
        {"157", {}, {"Trpt_FirstPage"}},
    };
}

// Edition 2: the reason documents, change documents, ratio papers and evidence documents and lists.
std::vector<TLayoutCase> StressReasonCases() {
    return {
        {"022", {kProof}, kReasonDocuments},
        {"026", {}, {"Trp_DetailChange"}},
        {"027", {}, {"Trp_ReasonChange"}},
        {"037", kRatioArgs, {"TRpReport2"}},
        {"038", kRatioArgs, {"TRpReport2"}},
        {"039", {kProof}, {"TRpReport2"}},
        {"040", {kProof}, {"TRptproof"}},
        {"043", {}, {"Tfrm_torvexDetailChange"}},
        {"045", {}, {"Trp_ReasonChange"}},
        {"046", {}, {"Trp_ReasonChangetbCom"}},
        {"053", {}, {"Tu_frm_DetailincrqtyTORVEX"}},
        {"061", {kProof, "하수관로 공사", "입찰금액 증빙 목록"}, {"Tfrm_proofinfoprint"}},
        {"062", {kProof, "공사", "수량 증빙"}, {"Tfrm_proofinfoprint"}},
        {"118", {}, {"Trp_DetailChangeVLN6"}},
        {"123", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
        {"147", {}, {"Trp_ReasonChangetbCom"}},
    };
}

// Edition 2: the subcontract documents.
std::vector<TLayoutCase> StressSubcontractCases() {
    return {
        {"099", {"1"}, {"Tu_rep_BidSubCont"}},
        {"127", kIndustry, {"Tu_rep_BidINDSubContMAKE"}},
        {"128", {}, {"Trep_BidINDEXtbONLYPlan"}},
        {"129", kPartIndustry, {"Trp_IndWONGAPRINTDoc"}},
        {"131", kPartIndustry, {"Trp_IndkongsabiTorvex"}},
        {"152", kIndustry, {"Tu_rep_BidINDSubContMAKE"}},
    };
}

// The other editions, each with the jobs whose form or content differs from edition 2's.
std::vector<TLayoutBid> StressEditionBids() {
    const std::vector<TLayoutCase> ratioPapers = {{"037", kRatioArgs, {"TRpReport2"}},
                                                  {"038", kRatioArgs, {"TRpReport2"}},
                                                  {"039", {kProof}, {"TRpReport2"}}};
    auto with = [](std::vector<TLayoutCase> a, const std::vector<TLayoutCase>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<std::string> edition4Documents = {"Tprtreasontitle", "Tfrm_rep_ReasonPaperWDQFM",
                                                  "Tfrm_rep_DangaVerWDQ"};
    edition4Documents.insert(edition4Documents.end(), kReasonDocuments.begin() + 3, kReasonDocuments.end());
    return {
        {"StressEd1",
         1,
         true,
         {{"005", {}, {"Trp_prtVELUN"}},
          {"007", {}, {"Trpt_FirstPage"}},
          {"019", kCostArgs, {"Trpt_CostAccount_Ver5"}},
          {"061", {kProof, "하수관로 공사", "입찰금액 증빙 목록"}, {"Tfrm_proofinfoprintvln"}},
          {"062", {kProof, "공사", "수량 증빙"}, {"Tfrm_proofinfoprintvln"}},
          {"091", {}, {"Trp_prtVELUN"}},
          {"092", {}, {"Trpt_FirstPageDae"}},
          {"116", {"1"}, {"Tu_rep_BidSubContjongbid3"}},
          {"127", kIndustry, {"Tu_rep_BidINDSubContMAKE"}},
          {"128", {}, {"Tu_rep_BidINDPlanfrm"}},
          {"131", kPartIndustry, {"Trp_IndWONGAPRINTDocvlninv"}},
          {"152", kIndustry, {"Tu_rep_BidINDSubContMAKE"}}}},
        {"StressEd3", 3, true,
         with({{"005", {}, {"Trp_prt"}},
               {"019", kCostArgs, {"Trp_WONGAPRINTneorb"}},
               {"076", {}, {"Trp_WONGAPRINTneorb"}},
               {"091", {}, {"Trp_prt0"}},
               {"099", {"1"}, {"Tu_rep_BidSub_Z"}},
               {"128", {}, {"Trep_BidINDEXtbONLYPlan"}},
               {"153", kPartIndustry, {"Trp_IndkongsabiTorvex"}},
               {"154", {}, {"Trep_BidINDEXtbONLYPlan"}}},
              ratioPapers)},
        {"StressEd5", 5, true,
         with({{"019", kCostArgs, {"Trpt_CostAccount_Ver5"}},
               {"043", {}, {"Tfrm_torvexDetailChange"}},
               {"053", {}, {"Tu_frm_DetailincrqtyTORVEX"}},
               {"127", kIndustry, {"Tu_rep_BidINDSubContMAKE"}},
               {"128", {}, {"Tu_rep_BidINDPlanfrm"}},
               {"131", kPartIndustry, {"Trp_IndWONGAPRINTDocvlninv"}}},
              ratioPapers)},
        {"StressEd6", 6, true, {{"005", {}, {"Trp_prtVELUN"}}, {"128", {}, {"Trep_BidINDEXtbONLYPlan"}}}},
        {"StressEd13",
         13,
         true,
         {{"005", {}, {"Trp_prt14"}},
          {"008", {}, {"Trep_BidTotal_2"}},
          {"009", {"1"}, {"Trep_BidTotal_1"}},
          {"155", {"2", "4"}, {"Trep_BidTotal_1"}},
          {"019", kCostArgs, {"Trpt_CostAccount_Biren"}},
          {"044", {"1"}, {"Trpt_BidDetailLME2_A1or1"}},
          {"127", kIndustry, {"Tu_rep_BidINDSubContMAKE"}},
          {"128", {}, {"Tu_rep_BidINDPlanfrm"}},
          {"129", kPartIndustry, {"Trp_IndWONGAPRINTDoc"}},
          {"131", kPartIndustry, {"Trp_IndWONGAPRINTDocvlninv"}},
          {"152", kIndustry, {"Tu_rep_BidINDSubContMAKE"}}}},
        {"StressEd17",
         17,
         true,
         {{"019", kCostArgs, {"Trpt_CostAccount_Ver5"}},
          {"131", kPartIndustry, {"Trp_IndWONGAPRINTDocvlninv"}}}},
        // Forms that only other editions print: edition 4's information sheet, reason documents
        // and bidder cost statement, edition 7's subcontract plan; and the summaries, cost
        // statements and industry documents of editions 10 and 11.
        {"StressEd4",
         4,
         true,
         {{"005", {}, {"Trp_prtWDQ"}},
          {"022", {kProof}, edition4Documents},
          {"076", {}, {"Trp_WONGAPRINTwdq"}},
          {"091", {}, {"Trp_prtWDQ"}}}},
        {"StressEd7", 7, true, {{"099", {"1"}, {"Tu_rep_BidSub_TB"}}}},
        {"StressEd10",
         10,
         true,
         {{"008", {}, {"Trep_BidTotal_2"}},
          {"009", {"1"}, {"Trep_BidTotal_1"}},
          {"019", kCostArgs, {"Trpt_CostAccount_Ver5"}},
          {"127", kIndustry, {"Tu_rep_BidINDSubContMAKE"}},
          {"128", {}, {"Trep_BidINDEXtbONLYPlan"}}}},
        {"StressEd11",
         11,
         true,
         {{"008", {}, {"Trep_BidTotal_2"}}, {"019", kCostArgs, {"Trpt_CostAccount_Ver5"}}}},
        // The forms chosen by judge way, bid kind and judge-way type. Judge way 3 with the standard
        // market price: the change statement's form with the review-group column, whose number
        // stands across the design line and the changed line.
        {"StressEd5JudgeWay3",
         5,
         true,
         {{"075", {"1"}, {"Trpt_BidDetailLME2"}}, {"123", {"1"}, {"Trpt_BidDetailLME2"}}},
         3,
         "1"},
        {"StressEd1JudgeWay5",
         1,
         true,
         {{"006", {"1"}, {"Trpt_BidDetailLME2_ORIA1or1"}},
          {"027", {}, {"Trp_ReasonChangeVLN6"}},
          {"044", {"1"}, {"Trpt_BidDetailLME2_A2orori2"}},
          {"075", {"1"}, {"Trpt_BidDetailLME2"}},
          {"087", {"1"}, {"Trpt_BidDetailLME2"}},
          {"124", {}, {"Trp_ReasonChangeVLN6"}}},
         5},
        {"StressEd2JudgeWay6",
         2,
         true,
         {{"006", {"1"}, {"Trpt_BidDetailLME2"}},
          {"044", {"1"}, {"Trpt_BidDetailLMETBGRTXORI"}},
          {"141", {"1"}, {"Trpt_BidDetailLME2_ORIA1or1"}}},
         6},
        {"StressEd2Kind0",
         2,
         true,
         {{"006", {"1"}, {"Trpt_BidDetailLME2_General"}},
          {"087", {"1"}, {"Trpt_BidDetailLME2_General"}},
          {"123", {"1"}, {"Trpt_BidDetailLME2_General"}}},
         0,
         {},
         "0"},
        // Editions 14 and 16 under judge-way type 1: labour apart from material and expense.
        {"StressEd14JudgeWayType1",
         14,
         true,
         {{"008", {}, {"Trep_BidTotal_ORV2"}},
          {"009", {"1"}, {"Trep_BidTotal_ORV"}},
          {"019", kCostArgs, {"Trpt_CostAccount_Biren"}},
          {"044", {"1"}, {"Trpt_BidDetailLME_ORVORI"}},
          {"122", {}, {"Trp_DetailChangeORV"}}},
         6,
         {},
         {},
         "1"},
        {"StressEd16JudgeWayType1", 16, true, {{"044", {"1"}, {"Trpt_BidDetailLME2_ORV"}}}, 5, {}, {}, "1"},
    };
}

class LayoutE2E : public ::testing::TestWithParam<TLayoutBid> {};

TEST_P(LayoutE2E, NoTextCutOrCrossed) {
    const TLayoutBid& p = GetParam();
    TRunTree tree;
    TSampleBidOptions options{.EditionNo = p.Edition};
    if (p.JudgeWay != 0) options.JudgeWay = p.JudgeWay;
    if (!p.StdDiv.empty()) options.StdDiv = p.StdDiv;
    if (!p.BidKind.empty()) options.BidKind = p.BidKind;
    if (!p.JudgeWayType.empty()) options.JudgeWayType = p.JudgeWayType;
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

// The stress bid: edition 2 in three families so that they run side by side, then the other
// editions and variants; the sample bids of editions 2 and 13: every job.
std::vector<TLayoutBid> LayoutBids() {
    std::vector<TLayoutBid> bids = {{"StressEd2Bid", 2, true, StressBidCases()},
                                    {"StressEd2Reasons", 2, true, StressReasonCases()},
                                    {"StressEd2Subcontract", 2, true, StressSubcontractCases()}};
    for (TLayoutBid& bid : StressEditionBids())
        bids.push_back(std::move(bid));
    for (const auto& [name, edition] : {std::pair{"SampleEd2", 2}, {"SampleEd13", 13}}) {
        bids.push_back({std::string(name) + "Bid", edition, false, SampleBidCases(edition)});
        bids.push_back({std::string(name) + "Reasons", edition, false, SampleReasonCases()});
        bids.push_back({std::string(name) + "Subcontract", edition, false, SampleSubcontractCases()});
    }
    return bids;
}

INSTANTIATE_TEST_SUITE_P(Bids, LayoutE2E, ::testing::ValuesIn(LayoutBids()),
                         [](const auto& info) { return info.param.Name; });

} // namespace
