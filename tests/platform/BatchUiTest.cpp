/*
 * Tests the batch user interface, where each dialog or message call appends an escaped
 * tab-separated line to a transcript file. Questions and file dialogs take their replies in order
 * from an answers file. The fixture writes the answers file first, builds a TBatchUi over it with
 * a start folder for relative paths, and parses the transcript back after the calls.
 */
#include "platform/BatchUi.h"
#include "platform/FileDialog.h"
#include "platform/ProgramFolders.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

class BatchUiTest : public ::testing::Test {
protected:
    TTempDir Dir;
    fs::path Transcript() const { return Dir.Path() / "t.txt"; }

    // The answers file must exist before the TBatchUi is made, since its settings point at it.
    std::unique_ptr<TBatchUi> MakeUi(const std::string& answers) {
        WriteFile(Dir.Path() / "answers.txt", answers);
        TBatchSettings s;
        s.AnswersPath = (Dir.Path() / "answers.txt").string();
        s.TranscriptPath = Transcript().string();
        s.StartDir = (Dir.Path() / "start").string();
        return std::make_unique<TBatchUi>(s);
    }
    std::vector<TTranscriptLine> Lines() const { return ParseTranscript(ReadFile(Transcript())); }
};

TEST_F(BatchUiTest, TranscriptEscapesItsFields) {
    // Tab, backslash, CR and LF in a field become \t, \\, \r and \n, so each transcript entry
    // stays on one line with exactly three fields.
    EXPECT_EQ(TTranscript::Line("plain", "a\tb", "x\\y\r\nz"), "plain\ta\\tb\tx\\\\y\\r\\nz");
    auto ui = MakeUi("");
    ui->MessageDlg("first\rsecond");
    ui->ShowMessage("보고서");
    ui->WarningBox("w", "경고");
    ui->InformationBox("i", "알림");
    ui->ErrorBox("e", "오류");
    ui->NoteExit(1);
    // ParseTranscript undoes the escaping, so the CR comes back as it was. MessageDlg uses caption
    // "Error" and ShowMessage the application title, and the boxes take the text first and the
    // caption second.
    EXPECT_EQ(Lines(), (std::vector<TTranscriptLine>{{"error", "Error", "first\rsecond"},
                                                     {"plain", ApplicationTitle(), "보고서"},
                                                     {"warning", "경고", "w"},
                                                     {"information", "알림", "i"},
                                                     {"error", "오류", "e"},
                                                     {"exit", "", "1"}}));
}

TEST_F(BatchUiTest, AnswersAreTakenInOrderSkippingBlanksAndComments) {
    // A comment line, an empty line and a whitespace-only line are skipped, and the CR in "yes\r"
    // is dropped.
    auto ui = MakeUi("# a comment\n\nyes\r\n   \nno\nmaybe\n");
    EXPECT_TRUE(ui->QuestionBox("q1", "c"));
    EXPECT_FALSE(ui->QuestionBox("q2", "c"));
    EXPECT_FALSE(ui->QuestionBox("q3", "c")); // anything but "yes" is No
    EXPECT_FALSE(ui->QuestionBox("q4", "c")); // none left: No
    const auto lines = Lines();
    // Each question writes a question line and then an answer line, so four questions give 8
    // lines.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], (TTranscriptLine{"question", "c", "q1"}));
    EXPECT_EQ(lines[1], (TTranscriptLine{"answer", "", "yes"}));
    EXPECT_EQ(lines[5], (TTranscriptLine{"answer", "", "maybe"}));
    EXPECT_EQ(lines[7], (TTranscriptLine{"answer", "", "none"}));
}

TEST_F(BatchUiTest, FileDialogs) {
    // The answers in order are a relative save path, an absolute save path, a cancel, and two
    // files joined by '|' for a multi-select open dialog.
    auto ui = MakeUi("out/입찰내역_공사\n/abs/x.xls\ncancel\na.jpg|/b/c.gif\n");
    TSaveDialog save(*ui, "sdlg_Bid");
    save.DefaultExt = "xls";
    save.FileName = "입찰내역_공사_토목";
    ASSERT_TRUE(save.Execute());
    // A relative answer is resolved against StartDir, and DefaultExt is appended when the name has
    // no extension.
    EXPECT_EQ(save.FileName, (Dir.Path() / "start/out/입찰내역_공사.xls").string()); // relative + extension
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "/abs/x.xls");
    EXPECT_FALSE(save.Execute());
    TOpenDialog images(*ui, "dlg_Image", true);
    ASSERT_TRUE(images.Execute());
    // A multi-select dialog splits on '|' and resolves each relative name separately.
    EXPECT_EQ(images.Files, (std::vector<std::string>{(Dir.Path() / "start/a.jpg").string(), "/b/c.gif"}));
    EXPECT_FALSE(images.Execute()); // nothing left: cancelled
    const auto lines = Lines();
    EXPECT_EQ(lines[0], (TTranscriptLine{"save", "sdlg_Bid", "입찰내역_공사_토목"}));
    EXPECT_EQ(lines[6], (TTranscriptLine{"open", "dlg_Image", ""}));
    EXPECT_EQ(lines.back(), (TTranscriptLine{"answer", "", "none"}));
}

TEST_F(BatchUiTest, ProgressReportsItsLastStateWhenItCloses) {
    auto ui = MakeUi("");
    {
        // The caption, message and gauge are only stored while the progress is open; nothing is
        // logged until it is destroyed.
        auto p = ui->OpenProgress();
        p->SetCaption("토목공사내역 데이타 엑셀 내보내기.");
        p->SetMessage("Excel포맷으로 변환하는 중.");
        p->SetGauge(7, 10);
    } // closed when it goes
    // The gauge is written after the message as position/total.
    EXPECT_EQ(Lines(), (std::vector<TTranscriptLine>{{"progress", "토목공사내역 데이타 엑셀 내보내기.",
                                                      "Excel포맷으로 변환하는 중. 7/10"}}));
}

// Descriptions and patterns alternate in '|'-separated pairs, and ';' splits one part into several
// patterns.
TEST(DialogFilter, PartsArePairedAndNonPatternsReadAsXls) {
    struct TCase {
        const char* Filter;
        std::vector<std::pair<std::string, std::vector<std::string>>> Entries;
    } cases[] = {
        {"입찰내역 Excel 파일|입찰내역_*.xls|입찰내역 Excelx 파일|입찰내역_*.xlsx",
         {{"입찰내역 Excel 파일", {"입찰내역_*.xls"}}, {"입찰내역 Excelx 파일", {"입찰내역_*.xlsx"}}}},
        {"하도급내역 Excel 파일|하도급내역_*.xls|하도급내역 Excelx 파일",
         {{"하도급내역 Excel 파일", {"하도급내역_*.xls"}}, {"하도급내역 Excelx 파일", {"*.xls"}}}},
        {"모든 Microsoft Office Excel 파일|모든 Microsoft Office Excel 파일(*.xls)",
         {{"모든 Microsoft Office Excel 파일", {"*.xls"}}}},
        {"JPEG파일 또는 GIF파일만 가능(*.jpg;*.gif)|*.jpg;*.gif",
         {{"JPEG파일 또는 GIF파일만 가능(*.jpg;*.gif)", {"*.jpg", "*.gif"}}}},
        {"빈 패턴|", {{"빈 패턴", {"*.xls"}}}},
        {"", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Filter);
        // A missing or empty pattern part, or one that is not a pattern, reads as *.xls, and an
        // empty filter gives no entries.
        const auto entries = ParseDialogFilter(c.Filter);
        ASSERT_EQ(entries.size(), c.Entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].Description, c.Entries[i].first);
            EXPECT_EQ(entries[i].Patterns, c.Entries[i].second);
        }
    }
}

} // namespace
