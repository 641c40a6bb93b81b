// TSQLiteTable: every row of one query result, fetched at once and read column by column.
//
// Columns are found by name, case-insensitively, and read as text. A column with a declared
// type is read by that type (INTEGER or BOOLEAN integer; NUMERIC, FLOAT, DOUBLE, REAL float;
// BLOB blob; any other declared type text); an INTEGER column holding a fractional real keeps
// the fraction. A column without a declared type (an expression, CASE, an aggregate) is read
// value by value by each value's own storage class. NULL reads as the empty text, and a text
// that is not valid UTF-8 reads as the empty text (blobs are returned as they are).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Every failure of the SQLite wrapper; the message is the wrapper's own text.
class ESQLiteException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TSQLiteTable {
public:
    TSQLiteTable() = default;

    int Count() const { return FRowCount; }
    int ColCount() const { return static_cast<int>(FNames.size()); }

    // The row cursor: starts on the first row. Eof is true at once for an empty result;
    // Bof is true on the first row. Next and Previous move and return true, Next also
    // when that passes the last row; at the end (or the start) they return false.
    bool Eof() const { return FRow >= FRowCount; }
    bool Bof() const { return FRow <= 0; }
    bool Next();
    bool Previous();
    int Row() const { return FRow; }

    // Column number of a result name (the alias, else the column as written).
    // Raises "Field not found in dataset: NAME", or "Field NAME Not found. Empty dataset"
    // on a result without rows, which has no column names.
    int FieldIndex(const std::string& name) const;
    const std::string& ColumnName(int col) const { return FNames.at(static_cast<std::size_t>(col)); }

    // Values of the current row; each raises "Table is at End of File" past the last row.
    std::string FieldAsString(int col) const;
    std::int64_t FieldAsInteger(int col) const; // NULL 0; text/blob: "Not an integer or numeric field"
    double FieldAsDouble(int col) const;        // as FieldAsInteger
    std::string FieldAsBlobText(int col) const; // "Not a Blob field" for another kind
    bool FieldIsNull(int col) const;
    // Whether the value is an integer or a float (FieldAsDouble reads it without raising).
    bool FieldIsNumber(int col) const;

    // FieldAsString(FieldIndex(name)).
    std::string FieldByName(const std::string& name) const { return FieldAsString(FieldIndex(name)); }

    // The value as a document prints it. As FieldAsString, with two differences that only printing
    // may see: a text that is not valid UTF-8 keeps its characters and shows each malformed byte
    // as U+FFFD (FieldAsString reads it as empty, so that no job compares or writes back a
    // replacement); and a float whose 15 significant digits would carry it past an end of the
    // 64-bit range of whole numbers while it lies within (-2^63 itself, which 15 digits write as
    // -9.22337203685478E18) is written with all its digits.
    std::string FieldAsPrinted(int col) const;
    std::string PrintedByName(const std::string& name) const { return FieldAsPrinted(FieldIndex(name)); }

private:
    friend class TSQLiteDatabase;

    enum class TColumnKind : std::uint8_t { Undeclared, Integer, Float, Text, Blob };
    enum class TValueKind : std::uint8_t { Null, Integer, Float, Text, Blob };
    // A number keeps its 8 bytes in Bits; a text or blob keeps where its bytes are: the chunk
    // of FBytes in the high half, the offset inside it in the low half.
    struct TCell {
        std::uint64_t Bits;
        std::uint32_t Length;
        TValueKind Kind;
    };

    // Rows are stored in chunks that are filled but never grown, so fetching a large result
    // never copies what it has already stored.
    static constexpr unsigned CellChunkShift = 12; // 4096 cells to a chunk
    static constexpr std::size_t ByteChunkSize = 64 * 1024;

    // Empties the table for rows of the columns of `columns`, keeping its chunks for them.
    void ReuseFor(const TSQLiteTable& columns);
    void PushCell(const TCell& cell);
    void AddNumber(const void* bytes, TValueKind kind);
    void AddBytes(const void* bytes, std::size_t len, TValueKind kind);
    const TCell& CurrentCell(int col) const;
    const TCell& CellAt(int row, int col) const;
    std::int64_t CellInteger(const TCell& cell) const;
    double CellFloat(const TCell& cell) const;
    const char* CellData(const TCell& cell) const; // a text's or blob's bytes
    std::string CellBytes(const TCell& cell) const;

    std::vector<std::string> FNames;
    std::vector<std::string> FUpperNames;
    std::vector<TColumnKind> FKinds;
    std::vector<std::vector<TCell>> FCells; // row-major, in chunks of 1 << CellChunkShift
    std::vector<std::string> FBytes;        // the bytes of every text and blob, in chunks
    // Chunks of an earlier use of the table (ReuseFor), empty, taken before new ones.
    std::vector<std::vector<TCell>> FSpareCells;
    std::vector<std::string> FSpareBytes;
    int FRowCount = 0;
    int FRow = 0;
};
