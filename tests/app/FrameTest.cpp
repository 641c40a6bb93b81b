/*
 * Tests start-up and the job frame. The first command-line argument is split into an edition code
 * and a bid database path, and empty arguments are dropped. FormShow turns the arguments into job
 * state and loads the bid header. RunJob dispatches on the job number. Other tests check the
 * configuration of the job form's dialogs and grid, and how the progress window reports each
 * change to the UI port's view.
 */
#include "tests/app/AppFixture.h"

#include "app/u_frm_Progress.h"
#include "platform/NumberText.h"

#include <set>

namespace {

// The first three characters form the edition code and the rest is the path; a shorter argument is
// all code. CutEditionCode drops the first character of a three-character code only, and
// EditionNoOf parses what remains. For example, "101bid.db" gives "101", "bid.db", "01", and then
// 1.
TEST(StartUpArguments, EditionCodeAndPath) {
    struct TCase {
        const char* Argument;
        const char *Code, *Path, *Cut;
        int EditionNo;
    } cases[] = {
        {"113/data/bid.db", "113", "/data/bid.db", "13", 13},
        {"101bid.db", "101", "bid.db", "01", 1},
        {"13", "13", "", "13", 13}, // two characters: not cut
        {"1", "1", "", "1", 1},
        {"", "", "", "", 0},
        {"102", "102", "", "02", 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Argument);
        const TEditionArgument a = SplitEditionArgument(c.Argument);
        EXPECT_EQ(a.EditionCode, c.Code);
        EXPECT_EQ(a.BidDbCmdPath, c.Path);
        EXPECT_EQ(CutEditionCode(a.EditionCode), c.Cut);
        EXPECT_EQ(EditionNoOf(CutEditionCode(a.EditionCode)), c.EditionNo);
    }
    // EditionNoOf throws for non-digit text rather than reading it as zero.
    EXPECT_THROW(EditionNoOf("1x"), EConvertError);
}

TEST(StartUpArguments, EmptyArgumentsAreDropped) {
    const char* argv[] = {"Morvane", "", "102bid.db", "", "051", "0", nullptr};
    // The count 6 leaves out the trailing nullptr, and argv[0] never appears in the result. Only
    // the empty strings go; "0" stays.
    EXPECT_EQ(CommandLineArguments(6, argv), (std::vector<std::string>{"102bid.db", "051", "0"}));
}

class FrameTest : public TJobFormFixture {};

TEST_F(FrameTest, FormShowFillsTheJobState) {
    MakeSampleBid().Write((DataDir() / "bid.db").string());
    // The arguments are: edition and path, job number, then the job parameters.
    Form->FormShow({"102bid.db", "180", "0", "0", "c", "d", "e"});
    EXPECT_EQ(Form->EditionCode, "02");
    EXPECT_EQ(Global.EditionNo, 2);
    EXPECT_EQ(Form->BidDbCmdPath, "bid.db");
    EXPECT_EQ(Dm.BidDbPath, "bid.db"); // relative: resolved in the data folder, now current
    EXPECT_EQ(fs::canonical(Dm.DataDir), fs::canonical(DataDir()));
    EXPECT_EQ(Form->sParam1, "180");
    EXPECT_EQ(Form->sParam2, "");  // job argument 1 "0" arrives empty
    EXPECT_EQ(Form->sParam3, "0"); // job argument 2 "0" stays
    EXPECT_EQ(Form->sParam6, "e");
    EXPECT_EQ(Global.BidName, "한빛시 하수관로 정비공사");
    EXPECT_EQ(Form->ResultCode, 0);
}

TEST_F(FrameTest, Edition101KeepsTheCommandLinePathButOpensTheBasicDataFile) {
    // Edition 101 reads its data from basicbiddataVLN.db in the data folder.
    MakeSampleBid({.EditionNo = 1}).Write((DataDir() / "basicbiddataVLN.db").string());
    Form->FormShow({"101C:\\bids\\mybid.db", "180"});
    EXPECT_EQ(Form->BidDbCmdPath, "C:\\bids\\mybid.db");
    EXPECT_EQ(fs::path(Dm.BidDbPath).filename(), "basicbiddataVLN.db");
    EXPECT_EQ(Global.EditionNo, 1);
}

TEST_F(FrameTest, Job142SkipsTheHeaderLoad) {
    MakeSampleBid({.BidInfoRow = false}).Write((DataDir() / "bid.db").string());
    Form->FormShow({"102bid.db", "142"});
    EXPECT_EQ(Global.BidName, "");
    EXPECT_EQ(Form->ResultCode, 1); // no registration number in the settings
    // "0142" is not taken as job 142, so the header load runs against the bid that has no Bid_Info
    // row, and it throws.
    EXPECT_THROW(Form->FormShow({"102bid.db", "0142"}), ESQLiteException);
}

// Every row of the job table exists: numbers without a row show the default message, 180 ends at
// once, and every other number reaches its operation (each job has tests of its own); none of them
// falls through to the default message.
TEST_F(FrameTest, EveryRowOfTheJobTable) {
    const std::set<int> defaults = {0,   24,  32,  34,  47,  49,  63,  64,  65,  66,  67,  68,  69,  74,
                                    77,  78,  79,  80,  81,  82,  83,  117, 143, 164, 165, 166, 167, 168,
                                    169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 181, -1,  1000};
    const TTranscriptLine noReport{"plain", ApplicationTitle(), "보고서를 선택하지 않았습니다!!!"};
    OpenBid(MakeSampleBid()); // the built jobs run on a real bid
    Form->sParam2 = "1";
    // Walks every number from -1 through 181, so a job left out of the table would show up as a
    // default message.
    for (int job = -1; job <= 181; ++job) {
        SCOPED_TRACE(job);
        ClearTranscript();
        Form->ResultCode = 0;
        Form->JobNo = job;
        // Job 180 must produce no message, and each default produces exactly the one no-report
        // message. ResultCode stays 0 in both cases.
        if (job == 180 || defaults.count(job)) {
            Form->RunJob(job);
            const auto lines = Transcript();
            if (job == 180) {
                EXPECT_TRUE(lines.empty());
            } else {
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_EQ(lines[0], noReport);
            }
            EXPECT_EQ(Form->ResultCode, 0);
            continue;
        }
        // A built job may throw. Only the absence of the no-report message is checked, so the
        // exception itself is ignored.
        try {
            Form->RunJob(job); // a built job may fail here for want of answers or a front end
        } catch (const std::exception&) {
        }
        for (const auto& line : Transcript())
            EXPECT_NE(line, noReport);
    }
}

TEST_F(FrameTest, JobFormComponents) {
    EXPECT_EQ(Form->sdlg_Bid.DefaultExt, "xls");
    EXPECT_EQ(Form->sdlg_Bid.FileName, "입찰내역_");
    EXPECT_EQ(Form->sdlg_hadodata.Filter, "하도급내역 Excel 파일|하도급내역_*.xls|하도급내역 Excelx 파일");
    EXPECT_EQ(Form->odlg_BidSub.Filter, "하도급내역 Excel 파일|입찰내역_*.xls");
    EXPECT_TRUE(Form->dlg_Image.MultiSelect());
    EXPECT_FALSE(Form->odlg_Bid.MultiSelect());
    // A grid of nine columns, two of them fixed. The column named BDG_ProofName sits at index 7
    // and holds its caption in the row-0 cell.
    const TColumnGrid& g = Form->agrd_Danga;
    EXPECT_EQ(g.ColCount(), 9);
    EXPECT_EQ(g.FixedCols, 2);
    EXPECT_EQ(g.ColumnByName("BDG_ProofName"), 7);
    EXPECT_EQ(g.Column(2).Header, "내 용");
    EXPECT_EQ(g.Cell(7, 0), "증빙서류선택");
    EXPECT_EQ(g.Column(8).Header, "");
}

// A progress view that records what it was told.
class TRecordingView : public TProgressView {
public:
    // The log is owned by the UI and held by reference, so it outlives the view and still holds
    // the "close" entry recorded when the view goes.
    explicit TRecordingView(std::vector<std::string>& log) : FLog(log) {}
    void SetCaption(const std::string& c) override { FLog.push_back("caption " + c); }
    void SetMessage(const std::string& m) override { FLog.push_back("message " + m); }
    void SetGauge(int p, int m) override {
        FLog.push_back("gauge " + std::to_string(p) + "/" + std::to_string(m));
    }
    void Close() override { FLog.push_back("close"); }

private:
    std::vector<std::string>& FLog;
};

class TRecordingUi : public TUiPort {
public:
    std::vector<std::string> Log;
    void ShowMessageBox(TMessageKind, const std::string&, const std::string&) override {}
    bool AskQuestion(const std::string&, const std::string&) override { return false; }
    bool ExecuteFileDialog(TFileDialog&) override { return false; }
    // Each progress window gets a fresh view that appends to the same Log.
    std::unique_ptr<TProgressView> OpenProgress() override { return std::make_unique<TRecordingView>(Log); }
    bool IsBatch() const override { return true; }
};

TEST(ProgressWindow, EveryChangeIsShownAtOnceAndTheGaugeClips) {
    TRecordingUi ui;
    {
        // The inner scope destroys the window before the log is checked, so the log ends with
        // "close".
        Tfrm_Progress p(ui);
        p.SetCaption("토목공사내역 데이타 엑셀 내보내기.");
        p.edt_Message.SetText("데이타 조회중.");
        p.edt_Message.SetText("데이타 조회중."); // unchanged: nothing to repaint
        p.gg_Main.SetMaxValue(2);
        p.gg_Main.AddProgress(1);
        EXPECT_EQ(p.gg_Main.PercentDone(), 50);
        p.gg_Main.AddProgress(1);
        p.gg_Main.AddProgress(1); // more steps than the maximum: stays full
        EXPECT_EQ(p.gg_Main.Progress(), 2);
        EXPECT_EQ(p.gg_Main.PercentDone(), 100);
        p.gg_Main.SetMaxValue(0);
        EXPECT_EQ(p.gg_Main.PercentDone(), 0); // no division by a zero maximum
    }                                          // closed when it goes, even on an early exit
    // "gauge 0/100" comes first, from constructing the window. The repeated message adds no entry.
    // The step past the maximum logs "gauge 2/2" again, with progress held at 2. SetMaxValue(0)
    // logs "gauge 0/0".
    EXPECT_EQ(ui.Log, (std::vector<std::string>{"gauge 0/100", "caption 토목공사내역 데이타 엑셀 내보내기.",
                                                "message 데이타 조회중.", "gauge 0/2", "gauge 1/2",
                                                "gauge 2/2", "gauge 2/2", "gauge 0/0", "close"}));
}

} // namespace
