// The compound-document writer (mini stream, big streams, DIFAT sectors, the sibling tree)
// and the record stream's bounded records.
#include "TestSupport.h"

#include "xls/CompoundFile.h"
#include "xls/CompoundFileWriter.h"
#include "xls/XLSStream.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

TChunkedBytes Pattern(size_t size) {
    TChunkedBytes bytes;
    for (size_t i = 0; i < size; ++i) {
        const auto b = static_cast<uint8_t>(i * 7 + i / 251);
        bytes.Append(&b, 1);
    }
    return bytes;
}

std::vector<uint8_t> Document(const std::vector<TCompoundEntry>& root) {
    std::vector<uint8_t> out;
    TMemorySink sink(out);
    WriteCompoundDocument(root, sink);
    return out;
}

TEST(CompoundFile, StreamsOfEverySizeReadBack) {
    for (size_t size : {size_t(0), size_t(1), size_t(64), size_t(4095), size_t(4096), size_t(70000)}) {
        const TChunkedBytes data = Pattern(size);
        const auto file = Document({TCompoundEntry::Stream(u"Workbook", &data)});
        EXPECT_EQ(file.size() % 512, 0u);
        bool found = false;
        EXPECT_EQ(test::ExtractStream(file, u"Workbook", &found), data.ToVector()) << size;
        EXPECT_TRUE(found);
        cfb::THeader header;
        ASSERT_TRUE(cfb::THeader::Decode(file.data(), header));
        EXPECT_EQ(header.MajorVersion, 3);
        EXPECT_EQ(header.SectorShift, 9);
        EXPECT_EQ(header.MiniSectorShift, 6);
        EXPECT_EQ(header.MiniStreamCutoffSize, 4096u);
        // Streams below 4096 bytes live in the mini stream, so only they make a mini FAT.
        EXPECT_EQ(header.MiniFatSectorCount, (size > 0 && size < 4096) ? 1u : 0u) << size;
        EXPECT_EQ(header.DifatSectorCount, 0u);
    }
}

TEST(CompoundFile, LargeStreamNeedsDifatSectors) {
    // The header lists 109 FAT sectors, which map 109 * 128 sectors of 512 bytes (about
    // 7.1 MB with the FAT's own sectors); a 7.2 MB stream needs more, listed in a DIFAT sector.
    const TChunkedBytes data = Pattern(7200000);
    const auto file = Document({TCompoundEntry::Stream(u"Workbook", &data)});
    cfb::THeader header;
    ASSERT_TRUE(cfb::THeader::Decode(file.data(), header));
    EXPECT_EQ(header.FatSectorCount, 111u); // 14,063 data sectors, directory, FAT, DIFAT
    EXPECT_EQ(header.DifatSectorCount, 1u);
    EXPECT_NE(header.FirstDifatSector, cfb::EndOfChain);
    EXPECT_EQ(test::ExtractStream(file, u"Workbook"), data.ToVector());
}

TEST(CompoundFile, SiblingsFormASortedTree) {
    const TChunkedBytes a = Pattern(100), b = Pattern(5000), c = Pattern(10);
    const auto file =
        Document({TCompoundEntry::Stream(u"Workbook", &a),
                  TCompoundEntry::Stream(u"\x05SummaryInformation", &b), TCompoundEntry::Stream(u"Ab", &c)});
    EXPECT_EQ(test::ExtractStream(file, u"Workbook"), a.ToVector());
    EXPECT_EQ(test::ExtractStream(file, u"\x05SummaryInformation"), b.ToVector());
    EXPECT_EQ(test::ExtractStream(file, u"Ab"), c.ToVector());
    // Directory: root, then the children in name order (shorter first): Ab, Workbook, ...
    cfb::THeader header;
    cfb::THeader::Decode(file.data(), header);
    const uint8_t* dir = &file[(header.FirstDirectorySector + 1) * 512];
    const auto root = cfb::TDirectoryEntry::Decode(dir);
    EXPECT_EQ(root.Name, u"Root Entry");
    EXPECT_EQ(root.Child, 2u); // the middle one
    const auto middle = cfb::TDirectoryEntry::Decode(dir + 2 * 128);
    EXPECT_EQ(middle.Name, u"Workbook");
    EXPECT_EQ(middle.LeftSibling, 1u);
    EXPECT_EQ(middle.RightSibling, 3u);
    EXPECT_THROW(Document({TCompoundEntry::Stream(u"A", &a), TCompoundEntry::Stream(u"a", &c)}), EXLSError);
    EXPECT_THROW(Document({TCompoundEntry::Stream(std::u16string(32, u'x'), &a)}), EXLSError);
}

TEST(XLSStream, BoundedRecordsSplitIntoContinues) {
    TXLSStream stream;
    stream.CreateWrite(TExcelVersion::xvExcel97);
    stream.WriteHeader(0x00EB, 0);
    stream.BeginSplitRecord(8224);
    const std::vector<uint8_t> body(20000, 0xAB);
    stream.Write(body.data(), 7000);
    stream.Write(body.data(), 13000);
    stream.EndSplitRecord();
    const auto records = test::Records(stream.WorkbookStream().ToVector());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Id, 0x00EB);
    EXPECT_EQ(records[0].Body.size(), 8224u);
    EXPECT_EQ(records[1].Id, 0x003C);
    EXPECT_EQ(records[1].Body.size(), 8224u);
    EXPECT_EQ(records[2].Body.size(), 3552u);
}

TEST(XLSStream, SeekAndPatch) {
    TXLSStream stream;
    stream.CreateWrite(TExcelVersion::xvExcel97);
    stream.WriteWordRecord(0x0042, 1200);
    stream.WriteFlaggedString(std::string("\0ab", 3));
    stream.WriteFlaggedString("");
    stream.Seek(4, TXLSStream::TSeekOrigin::Start);
    stream.WriteWord(949);
    stream.Seek(0, TXLSStream::TSeekOrigin::End);
    EXPECT_EQ(stream.Position(), 13u);
    const std::vector<uint8_t> expected{0x42, 0, 2, 0, 0xB5, 0x03, 2, 0, 0, 'a', 'b', 0, 0};
    EXPECT_EQ(stream.WorkbookStream().ToVector(), expected);
    EXPECT_THROW(stream.Seek(1, TXLSStream::TSeekOrigin::End), EXLSError);
}

} // namespace
} // namespace morvane::xls
