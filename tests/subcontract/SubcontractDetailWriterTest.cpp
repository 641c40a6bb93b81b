// The subcontract detail's three sheet writers: each, handed the grid its job fills from the same
// rows, writes byte for byte the workbook the job writes (jobs 97, 112 and 119, on sample bids).
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillQueries.h"
#include "jobs/subcontract/SubcontractDetail.h"
#include "tests/app/AppFixture.h"

namespace morvane::subcontract {
namespace {

using namespace morvane::bills;

class SubcontractDetailWriterTest : public TJobFormFixture {
protected:
    // A fresh form on the open bid, as the program has for each job: its workbook numbers its
    // sheets from the first again.
    void FreshForm(int editionNo) {
        Form = std::make_unique<Tfrm_Excel>(*Ui, Dm, Global);
        Form->FormCreate();
        Global.EditionNo = editionNo;
        Form->LoadBidInfo("테스트");
    }
};

TEST_F(SubcontractDetailWriterTest, EachWriterAloneWritesWhatItsJobWrites) {
    using TWriter = void (Tfrm_Excel::*)(const TColumnGrid&, Tfrm_Progress*, std::string&);
    const struct { int Job, Edition; } cases[] = {{97, 2}, {97, 3}, {97, 7}, {112, 1}, {119, 2}, {119, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Job) + " in edition " + std::to_string(c.Edition));
        TSampleBidOptions o;
        o.EditionNo = c.Edition;
        o.JudgeWay = 6;
        o.Parts = {{"토목공사", 2}};
        OpenBid(MakeSampleBid(o));
        FreshForm(c.Edition);
        Form->sParam2 = "1";

        const fs::path byJob = Dir.Path() / "하도급내역_job.xls";
        Ui->Answers().Add(byJob.string());
        Form->RunJob(c.Job);
        ASSERT_TRUE(fs::exists(byJob));

        // The job's grid: its statement's rows under its layout.
        const TDetailForm form = c.Job == 112 ? TDetailForm::LME : TDetailForm::Unified;
        const std::optional<TBillGridLayout> byEdition = ByEditionGridLayout(c.Edition);
        TBillRows rows = c.Job == 97
                             ? RunBillQuery(*Dm.BidDb, SubcontractRowsSql(), "1", std::string())
                             : RunBillQuery(*Dm.BidDb, PartDetailSql(form), "1", Global.PriceBasisLabel);
        ASSERT_GT(rows.Count(), 0);
        TColumnGrid grid;
        FreshForm(c.Edition);
        FillBillGrid(grid, c.Job == 97 ? *byEdition : PartDetailGridLayout(form), rows, nullptr);
        const TWriter writer = c.Job == 97    ? &Tfrm_Excel::WriteSubcontractDetailByEditionSheet
                               : c.Job == 112 ? &Tfrm_Excel::WriteSubcontractDetailLMESheet
                                              : &Tfrm_Excel::WriteSubcontractDetailUnifiedSheet;
        const fs::path byWriter = Dir.Path() / "하도급내역_writer.xls";
        Form->xls_ZezaVev->Filename = byWriter.string();
        std::string error;
        ((*Form).*writer)(grid, nullptr, error);
        ASSERT_EQ(error, "");
        EXPECT_TRUE(ReadFile(byWriter) == ReadFile(byJob));
        fs::remove(byJob);
        fs::remove(byWriter);
    }
}

// An edition without a layout of its own: the writer refuses the grid and writes nothing.
TEST_F(SubcontractDetailWriterTest, TheByEditionWriterRefusesAnEditionWithoutALayout) {
    Global.EditionNo = 5;
    const fs::path target = Dir.Path() / "하도급내역_x.xls";
    Form->xls_ZezaVev->Filename = target.string();
    TColumnGrid grid;
    std::string error;
    Form->WriteSubcontractDetailByEditionSheet(grid, nullptr, error);
    EXPECT_EQ(error, SubcontractGridError);
    EXPECT_FALSE(fs::exists(target));
}

} // namespace
} // namespace morvane::subcontract
