// Test helpers; see TestSupport.h.
#include "TestSupport.h"

#include "platform/NumberText.h"
#include "xls/CompoundFile.h"
#include "xls/LittleEndian.h"
#include "xls/XLSUtils.h"
#include "xls/XLSWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace morvane::xls::test {

// mkdtemp swaps the trailing XXXXXX of the pattern in place for a unique name and creates the
// folder, so FPath is set only once the folder exists.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-xls-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(FPath, ec);
}

std::vector<uint8_t> WorkbookStream(TXLSBook& book) {
    TXLSStream stream;
    // The whole book goes into an in-memory stream, but only the workbook stream's bytes are
    // returned, with no compound document around them, so Records can split them directly.
    TXLSWriter(book).WriteBiff8(stream);
    return stream.WorkbookStream().ToVector();
}

std::vector<Record> Records(const std::vector<uint8_t>& stream) {
    std::vector<Record> out;
    size_t pos = 0;
    // Each record is a four-byte header (id, then body length, as little-endian words) followed by
    // the body. A record of length 16 at pos 0 spans bytes 0 to 19, and the next header starts at
    // 20. Offset keeps the header's position, which tests compare with the offsets the writer
    // stores.
    while (pos + 4 <= stream.size()) {
        const uint16_t id = Get16(&stream[pos]), length = Get16(&stream[pos + 2]);
        // A length reaching past the end throws, so a cut or damaged stream never reads past the
        // vector.
        if (pos + 4 + length > stream.size()) throw std::runtime_error("record runs past the stream");
        out.push_back(
            {id, std::vector<uint8_t>(stream.begin() + pos + 4, stream.begin() + pos + 4 + length), pos});
        pos += 4 + length;
    }
    if (pos != stream.size()) throw std::runtime_error("stray bytes after the last record");
    return out;
}

std::vector<Record> WorkbookRecords(TXLSBook& book) {
    return Records(WorkbookStream(book));
}

std::vector<uint16_t> Ids(const std::vector<Record>& records) {
    std::vector<uint16_t> ids;
    for (const auto& r : records)
        ids.push_back(r.Id);
    return ids;
}

std::vector<Record> Find(const std::vector<Record>& records, uint16_t id) {
    std::vector<Record> out;
    for (const auto& r : records)
        if (r.Id == id) out.push_back(r);
    return out;
}

std::vector<Record> SheetRecords(const std::vector<Record>& records, int n) {
    // bof starts at -1, so the globals BOF makes it 0 and sheet n begins at BOF number n + 1. For
    // n = 0 the second BOF turns inside on, and any later BOF turns it off again.
    int bof = -1;
    std::vector<Record> out;
    bool inside = false;
    for (const auto& r : records) {
        if (r.Id == 0x0809) {
            ++bof;
            inside = bof == n + 1;
        }
        if (inside) out.push_back(r);
        // The wanted substream's EOF is kept before stopping. The globals' EOF is skipped because
        // inside is still false there. An n past the last sheet gives an empty vector.
        if (inside && r.Id == 0x000A) break;
    }
    return out;
}

namespace {

// The FAT and directory of a compound document, read without the engine's help.
struct Document {
    // A reference: the vector passed in must outlive the Document.
    const std::vector<uint8_t>& File;
    cfb::THeader Header;
    std::vector<uint32_t> Fat;
    std::vector<uint8_t> Directory;

    explicit Document(const std::vector<uint8_t>& file) : File(file) {
        using namespace cfb;
        if (file.size() < SectorSize || !THeader::Decode(file.data(), Header))
            throw std::runtime_error("no header");
        const uint32_t count = Header.FatSectorCount;
        // The header itself holds up to 109 FAT sector numbers; any further ones come from DIFAT
        // sectors.
        std::vector<uint32_t> fatSectors(Header.Difat.begin(),
                                         Header.Difat.begin() + std::min<uint32_t>(count, 109));
        // Each DIFAT sector holds 127 FAT sector numbers, and its last word names the next DIFAT
        // sector. Reading stops at the chain's end or once FatSectorCount numbers are known.
        for (uint32_t d = Header.FirstDifatSector; d != EndOfChain && fatSectors.size() < count;) {
            const uint8_t* p = Sector(d);
            for (uint32_t k = 0; k < 127 && fatSectors.size() < count; ++k)
                fatSectors.push_back(Get32(p + 4 * k));
            d = Get32(p + 4 * 127);
        }
        // Each FAT sector adds 128 four-byte entries, so two FAT sectors give 256. Entry s names
        // the sector that follows sector s in its chain.
        for (uint32_t s : fatSectors)
            for (uint32_t k = 0; k < 128; ++k)
                Fat.push_back(Get32(Sector(s) + 4 * k));
        Directory = Chain(Header.FirstDirectorySector);
    }
    const uint8_t* Sector(uint32_t s) const {
        // The header fills the file's first sector-sized block, so sector s starts s + 1 sector
        // sizes in: sector 0 right after the header, sector 2 at three sector sizes.
        const size_t at = (static_cast<size_t>(s) + 1) * cfb::SectorSize;
        if (at + cfb::SectorSize > File.size()) throw std::runtime_error("sector past the end");
        return &File[at];
    }
    std::vector<uint8_t> Chain(uint32_t start) const {
        std::vector<uint8_t> out;
        // Fat.at throws for a next sector outside the FAT. The guard throws once more sectors are
        // followed than the FAT has entries, which only a cycle causes. The result is whole
        // sectors, so callers trim it to the stream's size.
        for (uint32_t s = start, guard = 0; s != cfb::EndOfChain; s = Fat.at(s)) {
            if (++guard > Fat.size()) throw std::runtime_error("FAT loop");
            out.insert(out.end(), Sector(s), Sector(s) + cfb::SectorSize);
        }
        return out;
    }
    cfb::TDirectoryEntry Entry(size_t index) const {
        return cfb::TDirectoryEntry::Decode(&Directory.at(index * cfb::DirectoryEntrySize));
    }
    size_t EntryCount() const { return Directory.size() / cfb::DirectoryEntrySize; }
};

} // namespace

std::vector<std::u16string> EntryNames(const std::vector<uint8_t>& file) {
    const Document doc(file);
    std::vector<std::u16string> names;
    // Entry 0, the root entry, is skipped; Empty entries are unused slots.
    for (size_t i = 1; i < doc.EntryCount(); ++i)
        if (doc.Entry(i).Type != cfb::TEntryType::Empty) names.push_back(doc.Entry(i).Name);
    return names;
}

std::vector<uint8_t> ExtractStream(const std::vector<uint8_t>& file, const std::u16string& name,
                                   bool* found) {
    if (found) *found = false;
    const Document doc(file);
    for (size_t i = 1; i < doc.EntryCount(); ++i) {
        const cfb::TDirectoryEntry e = doc.Entry(i);
        // Storages and other entry types are passed over. Only the first stream with the name is
        // returned.
        if (e.Type != cfb::TEntryType::Stream || e.Name != name) continue;
        if (found) *found = true;
        std::vector<uint8_t> data;
        if (e.Size >= doc.Header.MiniStreamCutoffSize) {
            data = doc.Chain(e.StartSector);
        } else if (e.Size > 0) {
            const std::vector<uint8_t> mini = doc.Chain(doc.Entry(0).StartSector);
            const std::vector<uint8_t> miniFat = doc.Chain(doc.Header.FirstMiniFatSector);
            // Mini sector s starts at byte 64 * s of the root entry's stream. The guard, bounded
            // by the mini FAT's byte count, stops a cycle.
            for (uint32_t s = e.StartSector, guard = 0; s != cfb::EndOfChain; s = Get32(&miniFat.at(4 * s))) {
                if (++guard > miniFat.size()) throw std::runtime_error("mini FAT loop");
                data.insert(data.end(), mini.begin() + 64 * s, mini.begin() + 64 * s + 64);
            }
        }
        // The last sector is mostly padding: a 100-byte mini stream reads two 64-byte mini
        // sectors, 128 bytes, trimmed here to 100.
        data.resize(e.Size);
        return data;
    }
    return {};
}

RecordWriter::RecordWriter(TExcelVersion documentVersion) {
    // Every version but Excel 5.0, older ones included, is written as Excel 97, so the stream is
    // "Book" only for BIFF5.
    FStream.CreateWrite(documentVersion == TExcelVersion::xvExcel50 ? documentVersion
                                                                    : TExcelVersion::xvExcel97);
}

RecordWriter& RecordWriter::Add(uint16_t id, const biff::TRecordBody& body) {
    body.WriteTo(FStream, id, 0xFFFF);
    return *this;
}

RecordWriter& RecordWriter::Raw(const std::vector<uint8_t>& bytes) {
    FStream.Write(bytes.data(), bytes.size());
    return *this;
}

std::vector<uint8_t> RecordWriter::Plain() const {
    return FStream.WorkbookStream().ToVector();
}

std::vector<uint8_t> RecordWriter::Document() const {
    std::vector<uint8_t> out;
    TMemorySink sink(out);
    FStream.Save(sink);
    return out;
}

biff::TRecordBody Bof8(uint16_t type) {
    biff::TRecordBody body;
    // Sixteen bytes: four words and two double words, with the substream type as the second word.
    // The writer's own globals BOF has these exact bytes with type 5.
    body.Word(0x0600).Word(type).Word(0x18AF).Word(0x07CD).DWord(0x000040C1).DWord(0x00000106);
    return body;
}

biff::TRecordBody Cell(uint16_t row, uint16_t col, uint16_t xf) {
    biff::TRecordBody body;
    // Six bytes; callers append the value bytes of their record type after them.
    body.Word(row).Word(col).Word(xf);
    return body;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    // Standard error goes into the same pipe, so Output holds both. If popen fails, Status stays
    // -1 and Output stays empty.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.Output.append(buffer, n);
    const int status = pclose(pipe);
    // A command ended by a signal, not by exit, also gives Status -1.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ShellQuote(const std::string& text) {
    // Inside single quotes the shell expands nothing. Each quote in the text becomes '\'' (close,
    // escaped quote, reopen), so it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::vector<std::string> XlrdDump(const std::string& path, const std::string& rows) {
    const CommandResult r =
        RunCommand("/usr/bin/python3 " + ShellQuote(MORVANE_XLRD_DUMP) + " " + ShellQuote(path) +
                   (rows.empty() ? "" : " --rows " + ShellQuote(rows)));
    // EXPECT_EQ only marks the test failed; the lines are still returned, so the caller sees what
    // the script printed.
    EXPECT_EQ(r.Status, 0) << r.Output;
    std::vector<std::string> lines;
    std::istringstream in(r.Output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> XlrdValues(const std::string& path) {
    const CommandResult r = RunCommand("/usr/bin/python3 " + ShellQuote(MORVANE_XLRD_DUMP) + " " +
                                       ShellQuote(path) + " --values");
    EXPECT_EQ(r.Status, 0) << r.Output;
    std::vector<std::string> lines;
    std::istringstream in(r.Output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("cell\t", 0) == 0) lines.push_back(line);
    return lines;
}

std::vector<std::string> DumpFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            fields.push_back(field);
            field.clear();
        } else if (line[i] == '\\' && i + 1 < line.size()) {
            const char c = line[++i];
            field += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        } else {
            field += line[i];
        }
    }
    // The last field is pushed even when empty, so "a\t" gives "a" and "", and an empty line gives
    // one empty field.
    fields.push_back(field);
    return fields;
}

std::string CompareWithXlrd(const TXLSBook& book, const std::string& path) {
    const TSheet& sheet = book.Sheets().Items(0);
    std::ostringstream out;
    int xlrdCells = 0;
    for (const std::string& line : XlrdValues(path)) {
        const auto f = DumpFields(line); // cell sheet row col ctype value
        if (f.size() != 6 || f[1] != "0") continue;
        ++xlrdCells;
        const int row = std::stoi(f[2]), col = std::stoi(f[3]), type = std::stoi(f[4]);
        // GetCell and the Read calls take the column before the row, the reverse of the dump's
        // order.
        const TCell* cell = sheet.GetCell(col, row);
        const std::string where = "(" + f[2] + "," + f[3] + ") ";
        if (!cell) {
            out << where << "missing, xlrd has " << f[5] << "\n";
            continue;
        }
        const std::string text = sheet.ReadString(col, row);
        switch (type) {
        case 1: // text
            if (text != f[5]) out << where << "text \"" << text << "\" != \"" << f[5] << "\"\n";
            break;
        case 2: // number
        case 3: // date
            // Numbers and dates are compared exactly, with no tolerance, so a value changed in its
            // last bit is reported.
            if (sheet.ReadFloat(col, row) != std::stod(f[5]))
                out << where << "number " << FloatToStr(sheet.ReadFloat(col, row)) << " != " << f[5] << "\n";
            break;
        case 4: // boolean
            // The dump gives a boolean as 1 or 0, while the engine's text is TRUE or FALSE.
            if (text != (f[5] == "1" ? "TRUE" : "FALSE"))
                out << where << "boolean " << text << " != " << f[5] << "\n";
            break;
        case 5: // error code
            if (text != ErrorCodeText(static_cast<uint8_t>(std::stoi(f[5]))))
                out << where << "error " << text << " != " << f[5] << "\n";
            break;
        case 6: // blank
            if (cell->Type != TCellType::Blank) out << where << "not blank\n";
            break;
        default:
            out << where << "unknown xlrd type " << type << "\n";
        }
    }
    int cells = 0;
    // The loop only sees cells that xlrd has; comparing the counts also catches cells only the
    // engine has.
    sheet.Cells().ForEach([&](uint32_t, const TCell&) { ++cells; });
    if (cells != xlrdCells) out << "engine has " << cells << " cells, xlrd " << xlrdCells << "\n";
    // Without this check, a dump that read nothing would report no difference and pass.
    if (xlrdCells == 0) out << "xlrd read no cell\n";
    return out.str();
}

std::vector<std::string> Lines(const std::vector<std::string>& dump, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : dump)
        if (line.rfind(prefix + "\t", 0) == 0) out.push_back(line);
    return out;
}

std::vector<std::string> LibreOfficeConvertAll(const std::vector<std::string>& paths, const TempDir& dir,
                                               const std::string& filter, const std::string& extension,
                                               const std::string& inputFilter) {
    const std::string out = dir.File("converted");
    // A profile of its own in the temporary folder, given as a file URL, keeps runs from sharing
    // or changing any other LibreOffice profile.
    const std::string profile = "file://" + dir.File("profile");
    std::string files;
    for (const std::string& path : paths)
        files += " " + ShellQuote(path);
    const CommandResult r = RunCommand(
        "soffice --headless --norestore -env:UserInstallation=" + ShellQuote(profile) +
        (inputFilter.empty() ? "" : " --infilter=" + ShellQuote(inputFilter)) + " --convert-to " +
        ShellQuote(extension + ":" + filter) + " --outdir " + ShellQuote(out) + files);
    EXPECT_EQ(r.Status, 0) << r.Output;
    std::vector<std::string> results;
    for (const std::string& path : paths) {
        // Results are named by the input's stem plus the new extension in one output folder, so
        // a.xls and other/a.xls would both become a.csv. The path is returned even when the file
        // is missing; the failure is only recorded.
        results.push_back(out + "/" + std::filesystem::path(path).stem().string() + "." + extension);
        EXPECT_TRUE(std::filesystem::exists(results.back()))
            << "LibreOffice wrote no " << extension << " for " << path << ": " << r.Output;
    }
    return results;
}

std::string LibreOfficeConvert(const std::string& path, const TempDir& dir, const std::string& filter,
                               const std::string& extension, const std::string& inputFilter) {
    return LibreOfficeConvertAll({path}, dir, filter, extension, inputFilter)[0];
}

std::vector<std::string> LibreOfficeCsvAll(const std::vector<std::string>& paths, const TempDir& dir) {
    std::vector<std::string> texts;
    for (const std::string& csv : LibreOfficeConvertAll(paths, dir, "Text - txt - csv (StarCalc):44,34,76", "csv")) {
        const std::vector<uint8_t> bytes = ReadFileBytes(csv);
        texts.emplace_back(bytes.begin(), bytes.end());
    }
    return texts;
}

std::string LibreOfficeCsv(const std::string& path, const TempDir& dir) {
    return LibreOfficeCsvAll({path}, dir)[0];
}

} // namespace morvane::xls::test
