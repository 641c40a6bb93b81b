// The compound-document writer (mini stream, big streams, DIFAT sectors, the sibling tree)
// and reader (the same documents read back, a version-4 document made byte by byte), and the
// record stream's bounded records.
#include "TestSupport.h"

#include "xls/CompoundFile.h"
#include "xls/CompoundFileReader.h"
#include "xls/CompoundFileWriter.h"
#include "xls/LittleEndian.h"
#include "xls/XLSStream.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

TChunkedBytes Pattern(size_t size) {
    TChunkedBytes bytes;
    for (size_t i = 0; i < size; ++i) {
        // Byte i is i * 7 + i / 251 cut to eight bits, so the pattern keeps shifting instead of
        // repeating with a short period. For example, i = 251 gives 1758, which stores as 222.
        const auto b = static_cast<uint8_t>(i * 7 + i / 251);
        bytes.Append(&b, 1);
    }
    return bytes;
}

std::vector<uint8_t> Document(const std::vector<TCompoundEntry>& root) {
    std::vector<uint8_t> out;
    TMemorySink sink(out);
    // The writer goes through a sink that appends to the returned vector.
    WriteCompoundDocument(root, sink);
    return out;
}

TEST(CompoundFile, StreamsOfEverySizeReadBack) {
    // The sizes straddle the 4096-byte cut-off: 4095 goes to the mini stream and 4096 to a big
    // stream. The empty stream needs neither.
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
        // A shift of 9 gives 512-byte sectors and a shift of 6 gives 64-byte mini sectors.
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
    // 111 FAT sectors hold 111 * 128 = 14,208 entries, enough for the 14,176 sectors in use. 109
    // of them fit in the header and the other 2 are listed in the single DIFAT sector.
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
    // Sector n starts at (n + 1) * 512 because the header fills the first 512 bytes. Each
    // directory entry is 128 bytes, so entry 2 starts at dir + 256.
    const uint8_t* dir = &file[(header.FirstDirectorySector + 1) * 512];
    const auto root = cfb::TDirectoryEntry::Decode(dir);
    EXPECT_EQ(root.Name, u"Root Entry");
    EXPECT_EQ(root.Child, 2u); // the middle one
    const auto middle = cfb::TDirectoryEntry::Decode(dir + 2 * 128);
    EXPECT_EQ(middle.Name, u"Workbook");
    // Sorted shorter-first, Ab is entry 1 and the 19-character summary name is entry 3, on either
    // side of Workbook.
    EXPECT_EQ(middle.LeftSibling, 1u);
    EXPECT_EQ(middle.RightSibling, 3u);
    // Two names that differ only in case are refused, and so is a 32-character name.
    EXPECT_THROW(Document({TCompoundEntry::Stream(u"A", &a), TCompoundEntry::Stream(u"a", &c)}), EXLSError);
    EXPECT_THROW(Document({TCompoundEntry::Stream(std::u16string(32, u'x'), &a)}), EXLSError);
}

TEST(CompoundFileReader, ReadsWhatTheWriterWrites) {
    const TChunkedBytes tiny = Pattern(1), small = Pattern(4095), edge = Pattern(4096),
                        big = Pattern(7200000);
    TCompoundEntry storage{u"Storage", true, nullptr, {TCompoundEntry::Stream(u"Inner", &small)}};
    const auto file = Document(
        {TCompoundEntry::Stream(u"Workbook", &big), TCompoundEntry::Stream(u"a", &tiny),
         TCompoundEntry::Stream(u"Empty", nullptr), TCompoundEntry::Stream(u"Edge", &edge), storage});
    const TCompoundFileReader reader(file);
    std::vector<std::u16string> names;
    for (uint32_t id : reader.Root().Children)
        names.push_back(reader.Entries()[id].Name);
    // The reader lists the root's children in sorted order, shorter names first, whatever order
    // they were written in.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a", u"Edge", u"Empty", u"Storage", u"Workbook"}));
    const auto stream = [&](const TCompoundFileReader::TEntry& parent, std::u16string_view name) {
        const int id = reader.FindChild(parent, name);
        EXPECT_GE(id, 0);
        return reader.ReadStream(reader.Entries()[id]);
    };
    // FindChild ignores case, so WORKBOOK and empty find Workbook and Empty.
    EXPECT_EQ(stream(reader.Root(), u"WORKBOOK"), big.ToVector());
    EXPECT_EQ(stream(reader.Root(), u"a"), tiny.ToVector());
    // The stream written without data reads back as zero bytes.
    EXPECT_EQ(stream(reader.Root(), u"empty"), std::vector<uint8_t>{});
    EXPECT_EQ(stream(reader.Root(), u"Edge"), edge.ToVector());
    const auto& inner = reader.Entries()[reader.FindChild(reader.Root(), u"Storage")];
    EXPECT_EQ(stream(inner, u"Inner"), small.ToVector());
    EXPECT_EQ(reader.FindChild(reader.Root(), u"Missing"), -1);
}

TEST(CompoundFileReader, VersionFourDocument) {
    // 4,096-byte sectors: the header padded to one sector, then the FAT, the directory and a
    // stream of two sectors.
    std::vector<uint8_t> file(5 * 4096, 0);
    cfb::THeader h;
    h.MajorVersion = 4;
    h.SectorShift = 12;
    h.FatSectorCount = 1;
    h.FirstDirectorySector = 1;
    h.Difat[0] = 0;
    const auto header = h.Encode();
    std::copy(header.begin(), header.end(), file.begin());
    Put32(&file[0x28], 1); // directory sectors, counted in version 4
    uint8_t* fat = &file[4096];
    // One FAT sector holds 4096 / 4 = 1024 entries, all marked free except the four chains set
    // below.
    for (uint32_t i = 0; i < 1024; ++i)
        Put32(fat + 4 * i, cfb::FreeSect);
    // Sector 0 is marked as FAT, sector 1 ends the directory chain, and sector 2 leads to sector
    // 3, which ends the stream.
    Put32(fat, cfb::FatSect), Put32(fat + 4, cfb::EndOfChain), Put32(fat + 8, 3),
        Put32(fat + 12, cfb::EndOfChain);
    cfb::TDirectoryEntry root, stream;
    root.Name = u"Root Entry", root.Type = cfb::TEntryType::Root, root.Child = 1,
    root.StartSector = cfb::EndOfChain;
    // 5000 bytes fill sector 2 and the first 904 bytes of sector 3.
    stream.Name = u"Book", stream.Type = cfb::TEntryType::Stream, stream.StartSector = 2, stream.Size = 5000;
    const auto r = root.Encode(), st = stream.Encode();
    std::copy(r.begin(), r.end(), file.begin() + 2 * 4096);
    std::copy(st.begin(), st.end(), file.begin() + 2 * 4096 + 128);
    for (size_t i = 0; i < 5000; ++i)
        file[3 * 4096 + i] = static_cast<uint8_t>(i % 251);
    const TCompoundFileReader reader(file);
    const auto bytes = reader.ReadStream(reader.Entries()[reader.FindChild(reader.Root(), u"Book")]);
    ASSERT_EQ(bytes.size(), 5000u);
    EXPECT_EQ(bytes[4999], 4999 % 251);
    // Byte 4096 is the first byte of sector 3, so it is right only if the reader follows the chain
    // from sector 2.
    EXPECT_EQ(bytes[4096], 4096 % 251);
}

TEST(XLSStream, BoundedRecordsSplitIntoContinues) {
    TXLSStream stream;
    stream.CreateWrite(TExcelVersion::xvExcel97);
    stream.WriteHeader(0x00EB, 0);
    // The split record splits at 8224 body bytes regardless of how the writes fall: 7000 and 13000
    // make 20000 bytes.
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
    // The first record and one CONTINUE record take 8224 bytes each, which leaves 20000 - 16448 =
    // 3552 for the last.
    EXPECT_EQ(records[2].Body.size(), 3552u);
}

TEST(XLSStream, SeekAndPatch) {
    TXLSStream stream;
    stream.CreateWrite(TExcelVersion::xvExcel97);
    stream.WriteWordRecord(0x0042, 1200);
    stream.WriteFlaggedString(std::string("\0ab", 3));
    stream.WriteFlaggedString("");
    stream.Seek(4, TXLSStream::TSeekOrigin::Start);
    // Bytes 4 and 5 hold the word record's value, so 949 = 0x03B5 overwrites 1200 as B5 03,
    // little-endian.
    stream.WriteWord(949);
    stream.Seek(0, TXLSStream::TSeekOrigin::End);
    // The 6-byte word record and the two strings make 13 bytes.
    EXPECT_EQ(stream.Position(), 13u);
    const std::vector<uint8_t> expected{0x42, 0, 2, 0, 0xB5, 0x03, 2, 0, 0, 'a', 'b', 0, 0};
    EXPECT_EQ(stream.WorkbookStream().ToVector(), expected);
    // Seeking one byte past the end throws instead of growing the stream.
    EXPECT_THROW(stream.Seek(1, TXLSStream::TSeekOrigin::End), EXLSError);
}

} // namespace
} // namespace morvane::xls
