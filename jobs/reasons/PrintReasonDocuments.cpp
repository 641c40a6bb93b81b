// Jobs 10 to 18, 20 to 22 and 54 to 60: the reason documents of the bid, or of one item. For each
// reason paper, in the query's order, the job prints what its number asks for (see
// ReasonDocumentsOf): a cover when the review group changes, the paper, its unit-price
// breakdown, a page per evidence picture, the list of its cost-saving plans and each plan with
// its pictures. Every document is a form of its own, previewed (printed, for job 21) and freed
// before the next; a failure ends the job with the documents before it printed.
//
// The evidence database is opened read-only where it is first needed (the first paper whose
// evidence prints) and serves the rest of the run; a missing one is an error of the run (the
// top-level handler reports it, status 1). Jobs without evidence never open it.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/reasons/ContractDocForms.h"
#include "jobs/reasons/ReasonProofDbs.h"
#include "jobs/reasons/ProofImageForms.h"
#include "jobs/reasons/ReasonCovers.h"
#include "jobs/reasons/ReasonDocumentQueries.h"
#include "jobs/reasons/ReasonPaperForms.h"
#include "jobs/reasons/StoredPicture.h"
#include "platform/NumberText.h"

#include <map>
#include <memory>

using namespace morvane::reasons;

namespace {

// The reason title whose paper prints with the smaller title fonts.
const char* const kLongTitle = "기타 특별한 사유에 의한 절감(단순 물량수정인 경우 포함)";

// The title quotes the reason title and adds the document's own words; the long reason title gets
// fonts 12 and 10 instead of 14 and 12.
void ApplyItemHead(TReasonItemForm& form, const TSQLiteTable& row, const std::string& title,
                   const std::string& reviewGroup) {
    const std::string reasonTitle = row.PrintedByName("BR_Title");
    form.rpl_Title.Caption = "\"" + reasonTitle + "\"" + title;
    form.rpl_EstimateGJ.Caption = "○ 부적정(또는 심사대상) 공종명 : 제 " + reviewGroup + " 공종";
    const bool small = reasonTitle == kLongTitle;
    form.rpl_Title.Font.Size = small ? 12 : 14;
    form.rpl_EstimateGJ.Font.Size = small ? 10 : 12;
    const std::string name = row.PrintedByName("BD_Name");
    form.rpl_Name.Caption = name;
    form.rpl_Size.Caption = row.PrintedByName("BD_Size");
    form.rpl_Unit.Caption = row.PrintedByName("BD_Unit");
    // Forms without amounts stop after name, size and unit.
    if (!form.HasAmounts()) return;
    const struct {
        TRpLabel* Label;
        const char* Column;
        const char* What;
    } numbers[] = {{form.rpl_Qty, "BD_Qty", "수량"},
                   {form.rpl_MPrice, "BD_MPrice", "재료비 단가"},
                   {form.rpl_LPrice, "BD_LPrice", "노무비 단가"},
                   {form.rpl_EPrice, "BD_EPrice", "경비 단가"},
                   {form.rpl_TPrice, "BD_TPrice", "합계 단가"},
                   {form.rpl_MCost, "BD_MCost", "재료비 금액"},
                   {form.rpl_LCost, "BD_LCost", "노무비 금액"},
                   {form.rpl_ECost, "BD_ECost", "경비 금액"},
                   {form.rpl_TCost, "BD_TCost", "합계 금액"}};
    // Each of the nine figures is formatted with the item name and its own word, such as "수량" or
    // "합계 금액", passed along.
    for (const auto& n : numbers)
        n.Label->Caption = FormatAmountFigure(row.PrintedByName(n.Column), name, n.What);
    form.rpl_Memo->Caption.clear();
}

void ApplyImageHead(TProofImageForm& form, const TSQLiteTable& row, const std::string& bidName,
                    const std::string& reviewGroup, const std::string& proofName) {
    form.rpl_Des.Caption = bidName;
    form.RpLabel2.Caption = "제 " + reviewGroup + " 공종";
    form.RpLabel3.Caption = row.PrintedByName("BD_Name");
    form.RpLabel8.Caption = row.PrintedByName("BD_Size");
    form.RpLabel10.Caption = row.PrintedByName("BD_Unit");
    form.RpLabel12.Caption = row.PrintedByName("BR_Title");
    form.RpLabel14.Caption = proofName;
}

// The twelve headings of the plan documents from BID_CDTITLE.
std::array<std::string, 12> ReadPlanHeadings(TSQLiteDatabase& db) {
    // The titles of both code prefixes are gathered into one map keyed by BC_CDID, so a code
    // returned twice keeps the title read last.
    std::map<std::string, std::string> titles;
    for (const char* prefix : {"1%", "2%"}) {
        db.AddParamText(":PREFIX", prefix);
        for (TSQLiteTable t = db.GetTable(PlanHeadingsSql); !t.Eof(); t.Next())
            titles[t.FieldByName("BC_CDID")] = t.PrintedByName("BC_TITLE");
    }
    // Each heading is its fixed prefix plus the title stored for its code; a code with no stored
    // title leaves its heading empty.
    std::array<std::string, 12> headings{};
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const auto it = titles.find(PlanHeadings[i].Code);
        if (it != titles.end()) headings[i] = PlanHeadings[i].Prefix + it->second;
    }
    return headings;
}

} // namespace

// Checks the arguments, reads the reason papers in one query, then prints each paper's documents
// in turn, as ReasonDocumentsOf sets for the job.
void Tfrm_Excel::PrintReasonDocuments() {
    const int job = JobNo;
    // 1. The arguments the item-filtered jobs cannot do without.
    const bool fourArgs = job == 10 || job == 11 || job == 12;
    // Jobs 10 to 12 need arguments 2 to 5, and jobs 13 to 15, 20 and 56 to 59 need arguments 2 to
    // 4; a blank one shows all the arguments and nothing prints.
    const bool threeArgs = job == 13 || job == 14 || job == 15 || job == 20 || (job >= 56 && job <= 59);
    if ((fourArgs && (sParam2.empty() || sParam3.empty() || sParam4.empty() || sParam5.empty())) ||
        (threeArgs && (sParam2.empty() || sParam3.empty() || sParam4.empty()))) {
        std::string text = "파라미터를 확인하세요.(sParam1=" + sParam1 + ",sParam2=" + sParam2 + ",sParam3=" + sParam3 +
                           ",sParam4=" + sParam4;
        if (fourArgs) text += ",sParam5=" + sParam5;
        Ui.ShowMessage(text + ")");
        return;
    }

    // 2. The documents and the evidence database of the job.
    const TReasonDocumentSet docs = ReasonDocumentsOf(job);
    // ProofArgument counts from argument 2: 1 takes sParam2 and 5 takes sParam6, while 0 leaves
    // the evidence path empty.
    const std::string* const args[] = {&sParam2, &sParam3, &sParam4, &sParam5, &sParam6};
    const std::string proofArgument =
        docs.ProofArgument > 0 ? *args[docs.ProofArgument - 1] : std::string();
    TSQLiteDatabase& bidDb = *dm_main.BidDb;
    TReasonProofDbs proofDbs;
    const int edition = Global.EditionNo;
    // Job 21 sends every document straight to the printer; every other job previews it.
    auto show = [job](TReasonForm& form) {
        if (job == 21)
            form.RpReport1.Print();
        else
            form.RpReport1.Preview();
    };

    // 3. The reason papers.
    // Job 16 reads argument 2 as its evidence database, so it cannot take the item filter either.
    const bool filtered = !sParam2.empty() && job != 16 && job != 18 && job != 21 && job != 22 && job != 60;
    // The reason number narrows the papers only for jobs 10 to 12, 54 and 55, and only when
    // argument 5 is given; job 54 with argument 5 blank is filtered by part, item and group alone.
    const bool byReasonNo =
        filtered && !sParam5.empty() && (job == 10 || job == 11 || job == 12 || job == 54 || job == 55);
    // The filter parameters are bound before the query that reads them.
    if (filtered) {
        bidDb.AddParamText(":BP_CD", sParam2);
        bidDb.AddParamText(":BD_DETAILCD", sParam3);
        bidDb.AddParamText(":BD_ESTIMATEGJ", sParam4);
        if (byReasonNo) bidDb.AddParamText(":BR_NO", sParam5);
    }
    TSQLiteTable rows = bidDb.GetTable(ReasonDocumentSql(job, edition, filtered, byReasonNo));

    // 4. Each paper's documents.
    std::string previousGroup;
    for (; !rows.Eof(); rows.Next()) {
        const std::string reviewGroup = rows.PrintedByName("qx_EstimateGJ");
        const std::string BR_No = rows.FieldByName("BR_No");
        const std::string BR_Title = rows.FieldByName("BR_Title"); // the key of its titles

        if (docs.CoverAndPaper) {
            // previousGroup starts empty, so the first paper gets a cover unless its group prints
            // as empty; later covers come only where the group differs from the paper before, in
            // query order.
            if (reviewGroup != previousGroup) {
                std::unique_ptr<TReasonCover> cover;
                // Edition 4 takes its own cover, paper and breakdown forms; every other edition
                // shares the others.
                if (edition == 4) {
                    cover = std::make_unique<Tprtreasontitle>();
                } else {
                    auto general = std::make_unique<TprtreasonVLNtitle>();
                    general->EditionCode = EditionCode;
                    cover = std::move(general);
                }
                // The bid name in angle brackets is broken into lines by the cover and added one
                // line at a time.
                for (std::string& line : cover->BreakTitle("<" + Global.Printed(&TGlobal::BidName) + ">"))
                    cover->RpTITLE2.Lines.Add(std::move(line));
                cover->Rpestimateno.Caption = "[ " + reviewGroup + " 번 공종 ]";
                previousGroup = reviewGroup;
                show(*cover);
            }
            std::unique_ptr<TReasonPaperForm> paper;
            if (edition == 4)
                paper = std::make_unique<Tfrm_rep_ReasonPaperWDQFM>(bidDb, proofDbs);
            else
                paper = std::make_unique<Tfrm_rep_ReasonPaper_Ver5>(bidDb, proofDbs);
            // The paper gets exactly one record: its number, its six reasons with each CR turned
            // into CRLF, and the evidence path.
            TResonPaper record;
            record.No = StrToFloat(BR_No);
            for (int n = 1; n <= 6; ++n)
                record.Reason(n) = CrToCrLf(rows.PrintedByName("BR_Reason" + std::to_string(n)));
            record.ProofDbPath = proofArgument;
            paper->ReasonPapers.assign(1, std::move(record));
            // Titles are looked up by the raw field value of BR_Title, not by its printed text.
            paper->LoadReasonTitles(BR_Title);
            ApplyItemHead(*paper, rows, "에 대한 입찰금액 사유서", reviewGroup);
            show(*paper);
        }

        if (docs.Breakdown) {
            TSQLiteTable lines = dm_main.GetDangaRows(BR_No);
            // A paper without breakdown lines gets no breakdown page.
            if (lines.Count() > 0) {
                // Row 0 stays the head and the lines fill rows 1 to Count; every cell is cleared
                // first because the grid is reused from paper to paper.
                agrd_Danga.SetRowCount(lines.Count() + 1);
                for (int r = 1; !lines.Eof(); lines.Next(), ++r) {
                    for (int c = 0; c < agrd_Danga.ColCount(); ++c)
                        agrd_Danga.SetCell(c, r, {});
                    SetGridCellByField(agrd_Danga, "qx_Mode", "", r);
                    const std::string detail = lines.PrintedByName("BDG_Detail");
                    SetGridCellByField(agrd_Danga, "BDG_No", lines.PrintedByName("BDG_No"), r);
                    SetGridCellByField(agrd_Danga, "BDG_Detail", detail, r);
                    const std::pair<const char*, const char*> costs[] = {{"BDG_MCost", "재료비"},
                                                                         {"BDG_LCost", "노무비"},
                                                                         {"BDG_ECost", "경비"},
                                                                         {"BDG_TCost", "합계"}};
                    for (const auto& [cost, what] : costs)
                        SetGridCellByField(agrd_Danga, cost,
                                           FormatAmountFigure(lines.PrintedByName(cost), detail, what), r);
                    SetGridCellByField(agrd_Danga, "BDG_BPNo", lines.FieldByName("BDG_BPNo"), r);
                }
                std::unique_ptr<TDangaForm> breakdown;
                if (edition == 4)
                    breakdown = std::make_unique<Tfrm_rep_DangaVerWDQ>(agrd_Danga);
                else
                    breakdown = std::make_unique<Tfrm_rep_Danga_Ver512>(agrd_Danga);
                ApplyItemHead(*breakdown, rows, "에 대한 단가산출서", reviewGroup);
                show(*breakdown);
            }
        }

        if (docs.ProofImages) {
            // The evidence database is opened on this first use and reused for every later paper.
            TSQLiteDatabase& proofDb = proofDbs.Get(proofArgument);
            proofDb.AddParamInt(":BR_NO", StrToInt(BR_No));
            for (TSQLiteTable proofs = proofDb.GetTable(PaperProofsSql); !proofs.Eof(); proofs.Next()) {
                auto page = std::make_unique<Tfrm_Rep_Image_Ver5>();
                page->ShowStoredPicture(ReadStoredPicture(proofDb, proofs.FieldByName("BP_No")));
                ApplyImageHead(*page, rows, Global.Printed(&TGlobal::BidName), reviewGroup,
                               proofs.PrintedByName("BP_ProofName"));
                show(*page);
            }
        }

        // A paper whose job prints neither the plan list nor the plan documents ends here.
        if (!docs.PlanList && !docs.PlanDocuments) continue;
        const std::string planHead = "○ 부적정(또는 심사대상) 공종명 : 제 " + reviewGroup + " 공종";
        // The plans of this paper, keyed by its number; the list prints only when some exist.
        bidDb.AddParamInt(":BRP_NO", StrToInt(BR_No));
        TSQLiteTable plans = bidDb.GetTable(PlanDocumentsSql);
        if (docs.PlanList && plans.Count() > 0) {
            auto list = std::make_unique<Tfrm_contractdocprt>(plans);
            list->rpl_Title.Caption = " 절감시공계획서 작성목록";
            list->rpl_EstimateGJ.Caption = planHead + ",  사유서:" + rows.PrintedByName("BR_Title");
            show(*list);
        }
        if (!docs.PlanDocuments) continue;
        // The headings are read again for each paper that prints plan documents.
        const std::array<std::string, 12> headings = ReadPlanHeadings(bidDb);
        // The cursor is walked back to the first plan before the loop, wherever it stands.
        while (!plans.Bof())
            plans.Previous();
        for (; !plans.Eof(); plans.Next()) {
            const std::string BRP_NO = plans.FieldByName("BRP_NO");
            const std::string BCD_NO = plans.FieldByName("BCD_NO");
            // Plan and content numbers are rebound as text for the count query and the document
            // that follow.
            bidDb.AddParamText(":BRP_NO", BRP_NO);
            bidDb.AddParamText(":BCD_NO", BCD_NO);
            const TSQLiteTable count = bidDb.GetTable(PlanContentCountSql);
            // A plan whose count row gives PRTMAKEYN as 0, or as text that is not a number, is
            // skipped; a plan with no count row still prints.
            if (!count.Eof() && StrToFloatDef0(count.FieldByName("PRTMAKEYN")) == 0) continue;

            auto document = std::make_unique<Tfrm_contractDetailPrt>(bidDb);
            document->SectionTitles = headings;
            document->rpl_EstimateGJ.Caption = planHead + ",   사유서:" + rows.PrintedByName("BR_Title");
            document->pTitleChange_Ver5(BRP_NO, BCD_NO);
            show(*document);
            // The document is freed before its pictures print, as every document is freed before
            // the next.
            document.reset();

            TSQLiteDatabase& proofDb = proofDbs.Get(proofArgument);
            proofDb.AddParamText(":BRP_NO", BRP_NO);
            proofDb.AddParamText(":BCD_NO", BCD_NO);
            // Each picture of this plan content gets its own page, with the item head of the paper
            // it belongs to.
            for (TSQLiteTable proofs = proofDb.GetTable(PlanProofsSql); !proofs.Eof(); proofs.Next()) {
                auto page = std::make_unique<Tfrm_contraImagever79>();
                page->ShowStoredPicture(ReadStoredPicture(proofDb, proofs.FieldByName("BP_No")));
                ApplyImageHead(*page, rows, Global.Printed(&TGlobal::BidName), reviewGroup,
                               proofs.PrintedByName("BP_ProofName"));
                // Adds the content's number and name under the item head.
                page->RpBCD_NONAME.Caption =
                    proofs.PrintedByName("BCD_NO1") + " - " + proofs.PrintedByName("BCD_NAME1");
                show(*page);
            }
        }
    }
}
