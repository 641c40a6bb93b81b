// The pieces the reason-paper and evidence jobs share with the other families: opening evidence
// databases, stored pictures, names made fit for files, the palettes and the review-group layout
// routines as an outside reader sees them.
#include "app/Base64.h"
#include "jobs/reasons/ProofDb.h"
#include "jobs/reasons/ReasonPalettes.h"
#include "jobs/reasons/ReasonPaperSql.h"
#include "jobs/reasons/StoredPicture.h"
#include "jobs/reasons/u_proofinfoprint.h"
#include "jobs/reasons/u_xls_EstimateGJ.h"
#include "tests/app/AppFixture.h"
#include "tests/bills/BillReadBack.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/reasons/ReasonFixtures.h"

#include <gtest/gtest.h>

namespace {

using morvane::bills::test::FormatDifferences;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TReadFormat;
using morvane::bills::test::TReadSheet;

// Copies the bytes one for one into a string, zero bytes included, so pictures can be compared
// exactly.
std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

using morvane::reasons::test::Base64Lines;
using morvane::reasons::test::HexDigits;

using S = TStoredPictureState;

TEST(StoredPicture, ThePictureStartsWithinItsFirstEightBytes) {
    const std::string jpeg = Text(MakeJpeg(4, 3, 200, 10, 10));
    const std::string gif = Text(MakeGif(5, 2));
    // Type is the declared picture type, Blob the raw stored bytes and GifText the base64 text
    // used for GIFs.
    struct TCase {
        const char* Name;
        std::string Type, Blob, GifText;
        S State;
        std::string Bytes; // the picture's bytes
    };
    // Up to 7 junk bytes are skipped, putting the signature at 1-based position 8 at most; 8 junk
    // bytes fail. The type matches in any letter case. An empty blob is Invalid, while empty GIF
    // text is Empty.
    const std::vector<TCase> cases = {
        {"signature first", "JPG", jpeg, "", S::Picture, jpeg},
        {"3 junk bytes", "JPG", "abc" + jpeg, "", S::Picture, jpeg},
        {"4 junk bytes, lower-case type", "jpg", "abcd" + jpeg, "", S::Picture, jpeg},
        {"7 junk bytes: position 8", "Jpg", "1234567" + jpeg, "", S::Picture, jpeg},
        {"8 junk bytes: position 9", "JPG", "12345678" + jpeg, "", S::Invalid, ""},
        {"9 bytes", "JPG", jpeg.substr(0, 9), "", S::Invalid, ""},
        {"no blob", "JPG", "", "", S::Invalid, ""},
        {"GIF in CR LF lines", "GIF", "", Base64Lines(gif), S::Picture, gif},
        {"GIF in LF lines", "gif", "", "R0lG" + std::string("\n") + Base64Lines(gif).substr(4), S::Picture,
         gif},
        {"empty GIF text", "GIF", "", "", S::Empty, ""},
        {"a PDF", "PDF", "%PDF-1.4 0123456789", "", S::Unsupported, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TStoredPicture p = DecodeStoredPicture(c.Type, c.Blob, c.GifText);
        EXPECT_EQ(p.State, c.State);
        // A picture exists exactly when the state is Picture; the ASSERT ends the case before the
        // dereference below.
        ASSERT_EQ(p.Picture.has_value(), c.State == S::Picture);
        if (p.Picture) {
            // The returned bytes start at the signature, so any junk in front of it is dropped.
            EXPECT_EQ(Text(p.Picture->Bytes()), c.Bytes);
        }
    }
    // The start is a zero-based offset: two junk bytes put the GIF signature at 2.
    EXPECT_EQ(StoredPictureStart("xyGIF89a0123"), 2u);
}

TEST(StoredPicture, BytesThatDoNotDecodeRaise) {
    const std::string jpeg = Text(MakeJpeg(4, 3, 200, 10, 10));
    const std::string gif = Text(MakeGif(5, 2));
    // Garbage after a JPEG signature, a GIF behind a "JPG" type, a JPEG behind a "GIF" type.
    EXPECT_THROW(DecodeStoredPicture("JPG", "\xFF\xD8\xFF" + std::string(40, 'x'), ""), EPictureError);
    EXPECT_THROW(DecodeStoredPicture("JPG", gif, ""), EPictureError);
    EXPECT_THROW(DecodeStoredPicture("GIF", "", Base64Lines(jpeg)), EPictureError);
    // Five characters cannot form whole four-character base64 groups, so the base64 error comes
    // before any picture check.
    EXPECT_THROW(DecodeStoredPicture("GIF", "", "R0lGO"), EBase64Error);
}

TEST(StoredPicture, ReadsTheBlobsBytesWhateverTheColumnsDeclaredType) {
    TTempDir dir;
    const std::string jpeg = Text(MakeJpeg(4, 3, 200, 10, 10));
    // The three leading bytes are not valid UTF-8, which shows that a TEXT column still returns
    // the bytes unchanged; three is within the seven junk bytes allowed.
    const std::string blob = "\x01\x80\xFE" + jpeg; // junk that is no UTF-8
    for (const char* declared : {"BLOB", "TEXT"}) {
        SCOPED_TRACE(declared);
        const fs::path path = dir.Path() / (std::string(declared) + ".db");
        {
            TSQLiteDatabase db(path.string());
            db.ExecSQL(std::string("CREATE TABLE Bid_Proof (BP_No TEXT, BP_ImageType TEXT, BP_Image ") +
                       declared + ", BP_ImageGIF TEXT)");
            // An x'..' hex literal stores the exact bytes, even in the TEXT column.
            db.ExecSQL("INSERT INTO Bid_Proof VALUES ('7', 'JPG', x'" + HexDigits(blob) + "', NULL)");
        }
        TSQLiteDatabase db(path.string(), false, true);
        const TStoredPicture p = ReadStoredPicture(db, "7");
        ASSERT_EQ(p.State, S::Picture);
        EXPECT_EQ(Text(p.Picture->Bytes()), jpeg);
        // An unknown number yields NoRow instead of raising.
        EXPECT_EQ(ReadStoredPicture(db, "8").State, S::NoRow);
        // Row 1 is the single inserted row, and row 2 lies past the end of the table.
        EXPECT_EQ(Text(ReadStoredPictureOfRow(db, 1).Picture->Bytes()), jpeg);
        EXPECT_EQ(ReadStoredPictureOfRow(db, 2).State, S::NoRow);
    }
}

class ProofDbOpen : public TJobFormFixture {};

TEST_F(ProofDbOpen, ARelativePathIsTheCurrentFoldersAndAMissingFileIsNeverCreated) {
    // Changing into DataDir makes the relative argument below resolve to DataDir.
    ASSERT_EQ(chdir(DataDir().c_str()), 0);
    {
        TSQLiteDatabase db((DataDir() / "proof.db").string());
        db.ExecSQL("CREATE TABLE t (a INTEGER)");
    }
    // A relative argument is joined onto the current folder; an absolute one comes back unchanged.
    EXPECT_EQ(AbsoluteArgumentPath("proof.db"), (DataDir() / "proof.db").string());
    EXPECT_EQ(AbsoluteArgumentPath("/x/proof.db"), "/x/proof.db");
    std::unique_ptr<TSQLiteDatabase> db;
    // When opened with true the database refuses the insert below; when opened with false it
    // accepts it.
    ASSERT_TRUE(Form->OpenProofDb("proof.db", true, db));
    EXPECT_EQ(db->FileName(), (DataDir() / "proof.db").string());
    EXPECT_EQ(CurrentDir(), DataDir().string()); // the open moves nowhere
    EXPECT_ANY_THROW(db->ExecSQL("INSERT INTO t VALUES (1)"));
    ASSERT_TRUE(Form->OpenProofDb("proof.db", false, db));
    db->ExecSQL("INSERT INTO t VALUES (1)");
    // A successful open leaves ResultCode at 0.
    EXPECT_EQ(Form->ResultCode, 0);

    // Both a missing file and an empty argument make the open fail with ResultCode 1 and one
    // warning.
    for (const std::string arg : {"missing.db", ""}) {
        ClearTranscript();
        Form->ResultCode = 0;
        std::unique_ptr<TSQLiteDatabase> none;
        EXPECT_FALSE(Form->OpenProofDb(arg, false, none));
        EXPECT_EQ(Form->ResultCode, 1);
        // An empty argument is not made absolute, so the message quotes an empty path.
        const std::string path = arg.empty() ? "" : (DataDir() / arg).string();
        EXPECT_EQ(Transcript(), (std::vector<TTranscriptLine>{{"warning", "실행오류",
                                                               "Failed to open database \"" + path +
                                                                   "\" : unable to open database file"}}));
    }
    // The failed open must not have created the file.
    EXPECT_FALSE(fs::exists(DataDir() / "missing.db"));
}

// Slashes, backslashes, colons, * ? " ' < > |, CR, LF, tab and DEL are all dropped; spaces and
// dots stay, so "../../x" becomes "....x" with no separator left.
TEST(SanitizeFileName, RemovesWhatAFileNameCannotHoldAndControlCharacters) {
    EXPECT_EQ(Tfrm_Excel::SanitizeFileName("A/B: 1"), "AB 1");
    EXPECT_EQ(Tfrm_Excel::SanitizeFileName("a\\b*c?d\"e'f<g>h|i"), "abcdefghi");
    EXPECT_EQ(Tfrm_Excel::SanitizeFileName("줄\r\n바꿈\t\x7F끝"), "줄바꿈끝");
    EXPECT_EQ(Tfrm_Excel::SanitizeFileName("../../x"), "....x");
}

// ---- palettes as python3-xlrd reads them ----

// xlrd: horizontal 0 general, 1 left, 2 centre, 3 right; vertical 1 centre, 2 bottom.
const std::string TextMask = "General;-General;\"\";@";
// The sections read positive; negative; zero; text: whole numbers with thousands separators, and
// zero shown empty.
const std::string WholeMask = "#,###;-#,###;\"\";@";

// Writes one cell per format of a palette in row 0 and reads them back.
TReadSheet PaletteSheet(const std::function<void(morvane::xls::TXLSBook&)>& add, int formats,
                        const fs::path& path) {
    // Format indexes start at 1; WriteString takes the column first, so format f lands in row 0,
    // column f - 1.
    auto book = morvane::xls::TXLSBook::CreateJobFormComponent();
    add(*book);
    for (int f = 1; f <= formats; ++f)
        book->Sheets()[0].WriteString(f - 1, 0, "x", f);
    book->Filename = path.string();
    book->Write();
    return ReadBillSheet(path);
}

TEST(ReasonPalettes, FormatsAsAnOutsideReaderSeesThem) {
    TTempDir dir;
    using namespace morvane::reasons;
    struct TPalette {
        const char* Name;
        std::function<void(morvane::xls::TXLSBook&)> Add;
        std::vector<TReadFormat> Formats;
    };
    // M5 and M4 show up to five and up to four decimal places.
    const std::string M5 = "#,###.#####;-#,###.#####;\"\";@", M4 = "#,###.####;-#,###.####;\"\";@";
    const std::string Acc = EstimateGJAccountingMask;
    const std::vector<TPalette> palettes = {
        {"plain list",
         AddPlainListCellFormats,
         {{180, 700, 8, TextMask, 2, 1, true, 0, 64},
          {180, 400, 8, "General", 0, 2, true, 0, 64},
          {180, 400, 8, TextMask, 3, 2, true, 0, 64},
          {180, 400, 8, WholeMask, 0, 1, true, 0, 64},
          {180, 400, 8, "General", 1, 1, true, 0, 64}}},
        {"proof list",
         AddProofListCellFormats,
         {{180, 700, 8, "General", 2, 1, true, 1, 22},
          {180, 400, 8, "General", 1, 1, true, 1, 43},
          {180, 400, 8, "General", 2, 1, true, 0, 64},
          {180, 400, 8, WholeMask, 3, 1, true, 1, 43},
          {180, 400, 8, M5, 3, 1, true, 0, 64},
          {180, 400, 8, M4, 3, 1, true, 0, 64},
          {180, 400, 8, "General", 1, 1, true, 0, 64},
          {180, 400, 8, "General", 1, 1, true, 0, 64}}},
        {"proof file list",
         AddProofFileListCellFormats,
         {{180, 700, 8, "General", 2, 1, true, 1, 43},
          {180, 400, 8, "General", 1, 1, true, 0, 64},
          {180, 400, 8, "General", 2, 1, true, 0, 64},
          {180, 400, 8, WholeMask, 3, 1, true, 0, 64},
          {180, 400, 8, M5, 3, 1, true, 0, 64},
          {180, 400, 8, M4, 3, 1, true, 0, 64},
          {180, 400, 8, "General", 1, 1, true, 0, 64},
          {180, 400, 8, "General", 1, 1, true, 0, 64}}},
        {"review groups",
         SetupEstimateGJFormats,
         {{180, 700, 8, Acc, 2, 1, true, 0, 64},
          {220, 700, 8, "General", 2, 1, false, 0, 64},
          {200, 400, 8, Acc, 2, 1, true, 0, 64},
          {200, 400, 8, "General", 0, 2, false, 0, 64},
          {180, 400, 8, Acc, 1, 1, true, 0, 64}}},
    };
    for (const TPalette& p : palettes) {
        SCOPED_TRACE(p.Name);
        const int n = static_cast<int>(p.Formats.size());
        // Every palette is written to the same path, each run replacing the file from the one
        // before.
        const TReadSheet sheet = PaletteSheet(p.Add, n, dir.Path() / "palette.xls");
        for (int f = 1; f <= n; ++f)
            EXPECT_EQ(FormatDifferences(sheet.At(0, f - 1), p.Formats[static_cast<std::size_t>(f - 1)]), "")
                << "format " << f;
    }
}

TEST(EstimateGJ, FormatsStartAfreshAndWidthsAndMergedRangesGoToSheetZero) {
    using namespace morvane::reasons;
    auto book = morvane::xls::TXLSBook::CreateJobFormComponent();
    AddPlainListCellFormats(*book);
    SetupEstimateGJFormats(*book);
    // The count is 6, not 10 or more, so the five plain-list formats added first are gone once the
    // review-group formats are set up.
    EXPECT_EQ(book->Formats().Count(), 6);
    SetupEstimateGJColumns(*book);
    const auto& columns = book->Sheets()[0].ColumnFormats;
    ASSERT_EQ(columns.Count(), 6);
    const int widths[] = {2560, 3840, 3840, 3840, 3840, 4608};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(columns[c].Col1(), c);
        EXPECT_EQ(columns[c].Col2(), c);
        EXPECT_EQ(columns[c].Width(), widths[c]);
    }
    // The arguments after the book are row1, col1, row2, col2: the first call merges row 0 across
    // columns 6 to 10, the second merges rows 0 to 2 of column 4.
    AddEstimateGJMergedCell(*book, 0, 6, 0, 10);
    AddEstimateGJMergedCell(*book, 0, 4, 2, 4);
    const auto& merged = book->Sheets()[0].MergedCells;
    ASSERT_EQ(merged.Count(), 2);
    // Merged ranges are kept in the order they were added.
    EXPECT_EQ((std::array{merged[0].Row1, merged[0].Col1, merged[0].Row2, merged[0].Col2}),
              (std::array{0, 6, 0, 10}));
    EXPECT_EQ((std::array{merged[1].Row1, merged[1].Col1, merged[1].Row2, merged[1].Col2}),
              (std::array{0, 4, 2, 4}));
}

TEST(ReasonPaperSql, LabelsTheReviewGroupAndThePartKind) {
    TTempDir dir;
    TSampleBid bid = MakeSampleBid();
    const fs::path path = dir.Path() / "bid.db";
    bid.Write(path.string());
    TSQLiteDatabase db(path.string(), false);
    // Clearing the papers leaves only the six inserted below.
    db.ExecSQL("DELETE FROM Bid_ReasonPaper");
    // With part code B, the query labels part 1 "토목" in qx_Name.
    db.ExecSQL("UPDATE Bid_Part SET BP_PartCd = 'B' WHERE BP_Cd = '1'");
    const char* groups[] = {"0", "B", "C", "D", "FALSE", "12"};
    // Both "0" and "FALSE" map to 심사제외, and B, C and D get named groups; any other value, such as
    // "12", passes through as its own label.
    const char* labels[] = {"심사제외", "간접노무비", "경비등합계", "일반관리비", "심사제외", "12"};
    const TSQLiteTable items =
        db.GetTable("SELECT BD_DetailCd FROM Bid_Detail WHERE BP_Cd = '1' AND BD_Class = 'S' "
                    "ORDER BY BD_DetailCd LIMIT 6");
    ASSERT_EQ(items.Count(), 6);
    // The loop advances a copy of the table with Next, so that items is left as it was.
    TSQLiteTable t = items;
    for (int i = 0; i < 6; ++i, t.Next()) {
        db.AddParamText(":gj", groups[i]);
        db.AddParamText(":cd", t.FieldByName("BD_DetailCd"));
        db.ExecSQL("UPDATE Bid_Detail SET BD_EstimateGJ = :gj WHERE BP_Cd = '1' AND BD_DetailCd = :cd");
        db.AddParamText(":cd", t.FieldByName("BD_DetailCd"));
        // Paper numbers 1 to 6 follow the items' detail-code order, so ordering the result by
        // paper number pairs row i with groups[i].
        db.AddParamInt(":no", i + 1);
        db.ExecSQL(
            "INSERT INTO Bid_ReasonPaper (BP_Cd, BD_DetailCd, BR_No, BR_Title) VALUES ('1', :cd, :no, 'T')");
    }
    TSQLiteTable r =
        db.GetTable(morvane::reasons::ReasonPaperSql() + morvane::reasons::ReasonPaperWorkbookOrder);
    ASSERT_EQ(r.Count(), 6);
    for (int i = 0; i < 6; ++i, r.Next()) {
        EXPECT_EQ(r.FieldByName("qx_EstimateGJ"), labels[i]);
        EXPECT_EQ(r.FieldByName("qx_Name"), "토목");
        EXPECT_EQ(r.FieldByName("BR_No"), std::to_string(i + 1));
    }
}

// Both layouts of the evidence list are one form to the user: one caption.
TEST(ProofInfoPrintForms, CarryTheirCaption) {
    // Both layouts of the evidence list carry one and the same caption.
    EXPECT_EQ(Tfrm_proofinfoprint().Caption, "증빙서 목록 출력");
    EXPECT_EQ(Tfrm_proofinfoprintvln().Caption, "증빙서 목록 출력");
}

} // namespace
