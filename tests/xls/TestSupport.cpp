// Test helpers; see TestSupport.h.
#include "TestSupport.h"

#include "xls/CompoundFile.h"
#include "xls/LittleEndian.h"
#include "xls/XLSWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace morvane::xls::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-xls-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
}

std::vector<uint8_t> WorkbookStream(TXLSBook& book) {
    TXLSStream stream;
    TXLSWriter(book).WriteBiff8(stream);
    return stream.WorkbookStream().ToVector();
}

std::vector<Record> Records(const std::vector<uint8_t>& stream) {
    std::vector<Record> out;
    size_t pos = 0;
    while (pos + 4 <= stream.size()) {
        const uint16_t id = Get16(&stream[pos]), length = Get16(&stream[pos + 2]);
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
    int bof = -1;
    std::vector<Record> out;
    bool inside = false;
    for (const auto& r : records) {
        if (r.Id == 0x0809) {
            ++bof;
            inside = bof == n + 1;
        }
        if (inside) out.push_back(r);
        if (inside && r.Id == 0x000A) break;
    }
    return out;
}

std::vector<uint8_t> ExtractStream(const std::vector<uint8_t>& file, const std::u16string& name,
                                   bool* found) {
    using namespace cfb;
    if (found) *found = false;
    THeader h;
    if (file.size() < SectorSize || !THeader::Decode(file.data(), h)) throw std::runtime_error("no header");
    auto sector = [&](uint32_t s) -> const uint8_t* {
        const size_t at = (static_cast<size_t>(s) + 1) * SectorSize;
        if (at + SectorSize > file.size()) throw std::runtime_error("sector past the end");
        return &file[at];
    };
    std::vector<uint32_t> fatSectors(h.Difat.begin(),
                                     h.Difat.begin() + std::min<uint32_t>(h.FatSectorCount, 109));
    for (uint32_t d = h.FirstDifatSector; d != EndOfChain && fatSectors.size() < h.FatSectorCount;) {
        const uint8_t* p = sector(d);
        for (uint32_t k = 0; k < 127 && fatSectors.size() < h.FatSectorCount; ++k)
            fatSectors.push_back(Get32(p + 4 * k));
        d = Get32(p + 4 * 127);
    }
    std::vector<uint32_t> fat;
    for (uint32_t s : fatSectors)
        for (uint32_t k = 0; k < 128; ++k)
            fat.push_back(Get32(sector(s) + 4 * k));
    auto chain = [&](uint32_t start) {
        std::vector<uint8_t> out;
        for (uint32_t s = start, guard = 0; s != EndOfChain; s = fat.at(s)) {
            if (++guard > fat.size()) throw std::runtime_error("FAT loop");
            out.insert(out.end(), sector(s), sector(s) + SectorSize);
        }
        return out;
    };
    const std::vector<uint8_t> dir = chain(h.FirstDirectorySector);
    const TDirectoryEntry root = TDirectoryEntry::Decode(dir.data());
    for (size_t at = 0; at + DirectoryEntrySize <= dir.size(); at += DirectoryEntrySize) {
        const TDirectoryEntry e = TDirectoryEntry::Decode(&dir[at]);
        if (e.Type != TEntryType::Stream || e.Name != name) continue;
        if (found) *found = true;
        std::vector<uint8_t> data;
        if (e.Size >= h.MiniStreamCutoffSize) {
            data = chain(e.StartSector);
        } else if (e.Size > 0) {
            const std::vector<uint8_t> mini = chain(root.StartSector);
            std::vector<uint8_t> miniFatBytes = chain(h.FirstMiniFatSector);
            for (uint32_t s = e.StartSector, guard = 0; s != EndOfChain; s = Get32(&miniFatBytes.at(4 * s))) {
                if (++guard > miniFatBytes.size()) throw std::runtime_error("mini FAT loop");
                data.insert(data.end(), mini.begin() + 64 * s, mini.begin() + 64 * s + 64);
            }
        }
        data.resize(e.Size);
        return data;
    }
    return {};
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
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.Output.append(buffer, n);
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ShellQuote(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::vector<std::string> XlrdDump(const std::string& path, const std::string& rows) {
    const CommandResult r =
        RunCommand("/usr/bin/python3 " + ShellQuote(MORVANE_XLRD_DUMP) + " " + ShellQuote(path) +
                   (rows.empty() ? "" : " --rows " + ShellQuote(rows)));
    EXPECT_EQ(r.Status, 0) << r.Output;
    std::vector<std::string> lines;
    std::istringstream in(r.Output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Lines(const std::vector<std::string>& dump, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : dump)
        if (line.rfind(prefix + "\t", 0) == 0) out.push_back(line);
    return out;
}

std::string LibreOfficeCsv(const std::string& path, const TempDir& dir) {
    const std::string out = dir.File("csv");
    const std::string profile = "file://" + dir.File("profile");
    const CommandResult r =
        RunCommand("soffice --headless --norestore -env:UserInstallation=" + ShellQuote(profile) +
                   " --convert-to " + ShellQuote("csv:Text - txt - csv (StarCalc):44,34,76") + " --outdir " +
                   ShellQuote(out) + " " + ShellQuote(path));
    EXPECT_EQ(r.Status, 0) << r.Output;
    const std::string stem = std::filesystem::path(path).stem().string();
    const std::vector<uint8_t> bytes = ReadFileBytes(out + "/" + stem + ".csv");
    EXPECT_FALSE(bytes.empty()) << "LibreOffice wrote no CSV: " << r.Output;
    return std::string(bytes.begin(), bytes.end());
}

} // namespace morvane::xls::test
