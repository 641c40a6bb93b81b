// Record stream writing; see XLSStream.h.
#include "XLSStream.h"

#include "CompoundFileReader.h"
#include "CompoundFileWriter.h"
#include "LittleEndian.h"
#include "XLSUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane::xls {

// Resets the object into an empty write stream: FSplitBound 0 means no split record is open, so
// Write goes straight to RawWrite, and a null FExtras makes Save write the workbook stream alone.
void TXLSStream::CreateWrite(TExcelVersion version) {
    FVersion = version;
    FReading = false;
    FInput.clear();
    FCopy.clear();
    FData = {};
    FStream.Clear();
    FPosition = 0;
    FSplitBound = 0;
    FExtras = nullptr;
    FWriteStorages = false;
}

// Appends when the position is at the end of the stream; after a Seek back it overwrites in place
// from FPosition instead. Either way the position moves past the bytes written.
void TXLSStream::RawWrite(const void* data, size_t count) {
    if (FPosition == FStream.Size())
        FStream.Append(data, count);
    else
        FStream.WriteAt(FPosition, data, count);
    FPosition += count;
}

// Both words are stored low byte first: id 0x0809 with length 16 gives the bytes 09 08 10 00.
void TXLSStream::WriteHeader(uint16_t id, uint16_t length) {
    const uint8_t b[4] = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                          static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)};
    RawWrite(b, 4);
}

void TXLSStream::WriteRecord(uint16_t id, const void* data, uint16_t length) {
    // At the end of the stream (most records, every cell), header and body go straight into
    // the stream's current chunk when they fit there.
    if (FPosition == FStream.Size()) {
        // When Extend gives no room (null), the record falls through to the header-then-body path
        // below.
        if (uint8_t* at = FStream.Extend(4u + length)) {
            Put16(at, id), Put16(at + 2, length);
            if (length) std::memcpy(at + 4, data, length);
            FPosition += 4u + length;
            return;
        }
    }
    WriteHeader(id, length);
    RawWrite(data, length);
}

// A record whose body is one word, so its length is always 2: id 0x1234 with value 1 gives 34 12
// 02 00 01 00.
void TXLSStream::WriteWordRecord(uint16_t id, uint16_t value) {
    const uint8_t b[6] = {static_cast<uint8_t>(id),    static_cast<uint8_t>(id >> 8),   2, 0,
                          static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    RawWrite(b, 6);
}

// Outside a split record the bytes go out as they are. Inside one, data crossing FSplitBound is
// cut: the current part is filled to the bound, its length word patched to the bound, and a
// CONTINUE header with length 0 opens the next part. With bound 100, 98 bytes counted and 5 to
// write, 2 bytes finish the part, 3 start the CONTINUE and FSplitCount becomes 3. The loop repeats
// for data longer than one part.
void TXLSStream::Write(const void* data, size_t count) {
    if (FSplitBound == 0) {
        RawWrite(data, count);
        return;
    }
    const auto* p = static_cast<const uint8_t*>(data);
    while (FSplitCount + count > FSplitBound) {
        const size_t fit = FSplitBound - FSplitCount;
        PatchWord(FSplitHeader + 2, static_cast<uint16_t>(FSplitBound));
        RawWrite(p, fit);
        p += fit;
        count -= fit;
        // The new header's position is kept before it is written, so its length word at +2 can be
        // patched once the part is full or the record ends.
        FSplitHeader = FPosition;
        WriteHeader(ContinueRecordId, 0);
        FSplitCount = 0;
    }
    RawWrite(p, count);
    FSplitCount += static_cast<uint32_t>(count);
}

void TXLSStream::WriteWord(uint16_t value) {
    const uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Write(b, 2);
}

void TXLSStream::WriteDWord(uint32_t value) {
    const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    Write(b, 4);
}

void TXLSStream::WriteDouble(double value) {
    uint8_t b[8];
    std::memcpy(b, &value, 8);
    Write(b, 8);
}

// The character count comes from MarkedCharCount, not from the byte size; the bytes pass through
// Write, so a long string may spill into a CONTINUE record.
void TXLSStream::WriteString16(std::string_view text, bool wideSwitch) {
    const std::string marked = MakeMarkedString(text, wideSwitch);
    WriteWord(static_cast<uint16_t>(MarkedCharCount(marked)));
    Write(marked.data(), marked.size());
}

void TXLSStream::WriteFlaggedString(std::string_view marked) {
    // An empty marked string is written as a zero count alone, with no bytes after it.
    if (marked.empty()) {
        WriteWord(0);
        return;
    }
    WriteWord(static_cast<uint16_t>(MarkedCharCount(marked)));
    Write(marked.data(), marked.size());
}

// Seeks within the input data while reading and within the written stream otherwise. The target
// may equal the size but not pass it: with size 100, position 90 and a Current offset of 20, the
// target 110 raises.
void TXLSStream::Seek(int64_t offset, TSeekOrigin origin) {
    const uint64_t size = FReading ? FData.size() : FStream.Size();
    int64_t base = 0;
    if (origin == TSeekOrigin::Current) base = static_cast<int64_t>(FPosition);
    if (origin == TSeekOrigin::End) base = static_cast<int64_t>(size);
    const int64_t target = base + offset;
    if (target < 0 || static_cast<uint64_t>(target) > size) throw EXLSError("Seek outside the stream");
    FPosition = static_cast<uint64_t>(target);
}

// Writes at a given position without moving FPosition, for lengths and offsets known only after
// the body is written.
void TXLSStream::PatchWord(uint64_t position, uint16_t value) {
    const uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    FStream.WriteAt(position, b, 2);
}

void TXLSStream::PatchDWord(uint64_t position, uint32_t value) {
    const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    FStream.WriteAt(position, b, 4);
}

// Must be called right after the 4-byte header of the record to split, because that header is
// taken to start at FPosition - 4; only body bytes written through Write are counted.
void TXLSStream::BeginSplitRecord(uint32_t bound) {
    FSplitHeader = FPosition - 4;
    FSplitBound = bound;
    FSplitCount = 0;
}

void TXLSStream::EndSplitRecord() {
    // The last part's length is patched to its count; with a count of 0 the header keeps the
    // length it was written with.
    if (FSplitCount > 0) PatchWord(FSplitHeader + 2, static_cast<uint16_t>(FSplitCount));
    FSplitBound = 0;
}

// Versions before Excel 5 are saved as the bare record bytes; later ones as a compound document
// whose stream is "Workbook" for Excel 97 and "Book" for Excel 5.
void TXLSStream::Save(TByteSink& sink) const {
    if (FVersion < TExcelVersion::xvExcel50) {
        // BIFF4 and older: a plain file of records.
        FStream.CopyTo(sink, 0, FStream.Size());
        return;
    }
    const std::u16string name = FVersion == TExcelVersion::xvExcel97 ? u"Workbook" : u"Book";
    if (!FExtras) {
        WriteCompoundDocument({TCompoundEntry::Stream(name, &FStream)}, sink);
        return;
    }
    // Extra streams come first, then the workbook stream, then extra storages, the last only when
    // FWriteStorages is set.
    std::vector<TCompoundEntry> root = TExtraObjects::Entries(FExtras->Streams);
    root.push_back(TCompoundEntry::Stream(name, &FStream));
    if (FWriteStorages) {
        std::vector<TCompoundEntry> storages = TExtraObjects::Entries(FExtras->Storages);
        root.insert(root.end(), storages.begin(), storages.end());
    }
    WriteCompoundDocument(root, sink);
}

namespace {

[[noreturn]] void RaiseCannotRead(const std::string& fileName, const char* why) {
    throw EXLSError("Cannot read file \"" + fileName + "\": " + why);
}

// Reads up to count bytes at offset into buffer; returns how many were read (fewer at the end
// of a file that shrank meanwhile).
size_t ReadAt(int fd, uint8_t* buffer, size_t count, uint64_t offset, const std::string& fileName) {
    // pread may return fewer bytes than asked, so it loops; EINTR retries, and 0 means end of
    // file, which ends the read short.
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseCannotRead(fileName, std::strerror(errno));
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

} // namespace

TExcelVersion TXLSStream::OpenRead(const std::string& fileName) {
    // Opened without blocking, so a FIFO by that name cannot hold the program; only a regular
    // file is read, and never beyond the size it had when it was opened (a device or a file
    // that keeps growing would otherwise be read without end).
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw EXLSError("Cannot open file \"" + fileName + "\": " + std::strerror(errno));
    // Closes the descriptor on every way out, throws included.
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) RaiseCannotRead(fileName, std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        RaiseCannotRead(fileName, S_ISDIR(st.st_mode) ? "it is a folder" : "not a regular file");
    const auto size = static_cast<uint64_t>(st.st_size);
    // The size is refused before any buffer is allocated for it.
    if (size > std::numeric_limits<size_t>::max() / 2) RaiseCannotRead(fileName, "the file is too large");

    // The first bytes decide whether the rest is worth reading: a file that is neither a
    // compound document nor a record stream starting with a BOF is refused by what it begins
    // with, whatever its size.
    decltype(FInput) bytes;
    uint8_t head[8];
    // At most 8 bytes are read, fewer from a shorter file.
    const size_t headSize = ReadAt(fd, head, std::min<uint64_t>(sizeof head, size), 0, fileName);
    const bool compound = TCompoundFileReader::IsCompoundDocument(std::span<const uint8_t>(head, headSize));
    const bool records = headSize >= 1 && head[0] == 0x09; // the low byte every BOF id shares
    if (!compound && !records) {
        // Only the head is kept; since its first byte is not 0x09, OpenInput matches no BOF id and
        // returns xvNone.
        bytes.assign(head, head + headSize);
    } else {
        bytes.resize(static_cast<size_t>(size));
        // Shrunk to the bytes actually read, in case the file got shorter after fstat.
        bytes.resize(ReadAt(fd, bytes.data(), bytes.size(), 0, fileName));
    }
    FInput = std::move(bytes);
    return OpenInput();
}

TExcelVersion TXLSStream::OpenRead(std::span<const uint8_t> file) {
    FInput.assign(file.begin(), file.end());
    return OpenInput();
}

TExcelVersion TXLSStream::OpenInput() {
    FReading = true;
    FPosition = 0;
    FStream.Clear();
    FVersion = TExcelVersion::xvNone;
    // The whole input is the record data unless a compound document replaces it with its workbook
    // stream.
    FData = FInput;
    if (TCompoundFileReader::IsCompoundDocument(FInput)) {
        const TCompoundFileReader document(FInput);
        // "workbook" marks an Excel 97 file and "book" an Excel 5 one; an entry found under either
        // name that is not a stream counts as absent.
        int id = document.FindChild(document.Root(), u"workbook");
        FVersion = TExcelVersion::xvExcel97;
        if (id < 0 || document.Entries()[id].Type != cfb::TEntryType::Stream) {
            id = document.FindChild(document.Root(), u"book");
            FVersion = TExcelVersion::xvExcel50;
        }
        if (id < 0 || document.Entries()[id].Type != cfb::TEntryType::Stream)
            throw EXLSError("File is not a Excel Workbook");
        FData = document.StreamBytes(document.Entries()[id], FCopy);
        // When FExtras is set, it is given the document while the document is still alive.
        if (FExtras) FExtras->Keep(document);
        return FVersion;
    }
    // A plain record file: the BOF's id tells BIFF2 to BIFF4. A BIFF5/BIFF8 BOF outside a
    // compound document is read by the version its body names.
    if (FInput.size() >= 4) {
        // Fewer than 4 bytes leave xvNone. For the bytes 09 08 10 00 00 06, the id is 0x0809 and
        // the word at offset 4 is 0x0600, so the file is read as Excel 97.
        const uint16_t id = Get16(FInput.data());
        if (id == 0x0009)
            FVersion = TExcelVersion::xvExcel21;
        else if (id == 0x0209)
            FVersion = TExcelVersion::xvExcel30;
        else if (id == 0x0409)
            FVersion = TExcelVersion::xvExcel40;
        else if (id == 0x0809 && FInput.size() >= 6)
            FVersion =
                Get16(FInput.data() + 4) == 0x0600 ? TExcelVersion::xvExcel97 : TExcelVersion::xvExcel50;
    }
    return FVersion;
}

// Copies at most what remains and returns that count, 0 at the end, so callers must check it.
size_t TXLSStream::Read(void* buffer, size_t count) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(count, Remaining()));
    if (n) std::memcpy(buffer, FData.data() + FPosition, n);
    FPosition += n;
    return n;
}

// Called when a record's declared length runs past the end of the data.
void TXLSStream::RaiseCutShort() {
    throw EXLSError("Record is cut short by the end of the stream");
}

} // namespace morvane::xls
