// Job 25 end to end: the evidence pictures of an evidence database written as files under the
// folder of job argument 2, one folder per review group and item and one per reason title, and
// the ways the job ends early.
#include "tests/picture/PictureFixtures.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>

namespace {

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Every file under the tree but the output folder and the files of every run (its answers,
// transcript and output, the second database the start-up opens).
std::set<std::string> FilesBesideOutput(const TRunTree& tree) {
    static const std::set<std::string> runFiles = {"answers.txt", "stderr.txt", "stdout.txt",
                                                   "transcript.txt", "data/qebbiddata.db"};
    std::set<std::string> out;
    for (const std::string& f : ListFiles(tree.Root()))
        if (f.rfind("data/out/", 0) != 0 && f.rfind("runtime/", 0) != 0 && !runFiles.count(f)) out.insert(f);
    return out;
}

struct ProofImagesE2E : ::testing::Test {
    TRunTree Tree;
    TSampleBid Bid = MakeSampleBid({.ReasonPapers = true});
    std::string Jpeg = Text(MakeJpeg(16, 8, 20, 120, 220));
    std::string Gif = Text(MakeGif(6, 4));
    fs::path Proof;

    void SetUp() override {
        Tree.AddSampleBid(Bid);
        Proof = Tree.AddSampleBid(MakeSampleEvidence(Bid, {Jpeg, Gif}), "proof.db");
    }
    // "제" + review group + "공종-" + item name of paper n's item.
    std::string GroupFolder(int paper) const {
        const TSampleRow* p = Bid.RowsOf("Bid_ReasonPaper")[static_cast<std::size_t>(paper - 1)];
        for (const TSampleRow* d : Bid.RowsOf("Bid_Detail"))
            if (d->Text("BP_Cd") == "1" && d->Text("BD_DetailCd") == p->Text("BD_DetailCd"))
                return "제" + d->Text("BD_EstimateGJ") + "공종-" + d->Text("BD_Name");
        return {};
    }
    std::vector<std::string> ExpectedFiles() const {
        const std::string a = GroupFolder(1) + "/AB 1/", b = GroupFolder(2) + "/_/";
        std::vector<std::string> files = {a + "시험 성적.JPG", a + "자재 검수.JPG", a + "전경 사진.JPG",
                                          b + "....x.JPG", b + "도면 캡처.GIF"};
        std::sort(files.begin(), files.end());
        return files;
    }
    void ExpectPictures() const {
        const fs::path out = Tree.Data() / "out";
        ASSERT_EQ(ListFiles(out), ExpectedFiles());
        for (const std::string& f : ExpectedFiles())
            EXPECT_EQ(ReadFile(out / f), f.ends_with(".GIF") ? Gif : Jpeg) << f;
    }
};

TEST_F(ProofImagesE2E, Job25WritesEachPictureOnceWithoutItsJunkAndNothingOutsideTheFolder) {
    const std::set<std::string> before = FilesBesideOutput(Tree);
    const std::string proof = DumpDatabase(Proof);
    // The temporary folder is the tree's own, so that a temporary picture would show.
    fs::create_directories(Tree.Root() / "tmp");
    const TRunResult r = RunMorvane(Tree, {.Args = {"102bid.db", "025", "proof.db", "out"},
                                           .Env = {{"TMPDIR", (Tree.Root() / "tmp").string()}}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    // Nine linked rows: the 9-byte blob and the late start are skipped without a step.
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"progress", "증빙자료 저장", "증빙자료 저장중입니다. 7/9"},
                                            {"exit", "", "0"}}))
        << r.Stderr;
    ExpectPictures();
    // No temporary picture, no file beside the tree, the evidence database as it was.
    EXPECT_EQ(FilesBesideOutput(Tree), before);
    EXPECT_EQ(DumpDatabase(Proof), proof);
}

TEST_F(ProofImagesE2E, Job25ReadsThePicturesBytesWhereTheColumnIsDeclaredText) {
    ExecSql(
        Proof,
        "CREATE TABLE P (BP_Cd TEXT, BP_Image TEXT, BP_ImageGIF TEXT, BP_ImageType TEXT, BP_Memo TEXT, "
        "BP_No TEXT, BP_ProofName TEXT); INSERT INTO P SELECT BP_Cd, BP_Image, BP_ImageGIF, BP_ImageType, "
        "BP_Memo, BP_No, BP_ProofName FROM Bid_Proof; DROP TABLE Bid_Proof; ALTER TABLE P RENAME TO "
        "Bid_Proof");
    const TRunResult r =
        RunMorvane(Tree, {.Args = {"102bid.db", "025", "proof.db", (Tree.Data() / "out").string()}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    ExpectPictures();
}

TEST_F(ProofImagesE2E, Job25EndsWithItsBoxOnAPictureThatDoesNotDecode) {
    ExecSql(Proof, "UPDATE Bid_Proof SET BP_Image = x'FFD8FF00112233445566778899' WHERE BP_No = '1'");
    const TRunResult r = RunMorvane(Tree, {.Args = {"102bid.db", "025", "proof.db", "out"}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Lines("warning"),
              (std::vector<TTranscriptLine>{{"warning", "알림", " 파일저장중 오류가 발생하였습니다."}}));
}

TEST_F(ProofImagesE2E, Job25EndsBeforeWritingWithoutItsArgumentsOrItsDatabase) {
    const std::set<std::string> before = FilesBesideOutput(Tree);
    const std::string missing = (Tree.Data() / "없는.db").string();
    struct TCase {
        std::vector<std::string> Args;
        TTranscriptLine Box;
        int Status;
    };
    const std::vector<TCase> cases = {
        {{"102bid.db", "025", "proof.db", " "},
         {"plain", "Morvane", "파라미터(sParam2=proof.db, sParam3= )를 확인하세요!!!"},
         0},
        {{"102bid.db", "025", "없는.db", "out"},
         {"warning", "실행오류",
          "Failed to open database \"" + missing + "\" : unable to open database file"},
         1},
    };
    for (const TCase& c : cases) {
        const TRunResult r = RunMorvane(Tree, {.Args = c.Args});
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_EQ(r.Transcript.at(0), c.Box);
    }
    EXPECT_FALSE(fs::exists(Tree.Data() / "out"));
    EXPECT_EQ(FilesBesideOutput(Tree), before);
}

} // namespace
