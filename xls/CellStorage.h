// The cell store of a sheet: a four-level radix tree over the cell key (row << 8 | col).
// Level 1 is indexed by row / 256, level 2 by row % 256, level 3 by col / 16 and level 4 by
// col % 16. Level-4 blocks hold the cells themselves (16 bytes each), so a row of 20
// columns costs two 16-cell blocks and one 16-entry block. Blocks are allocated on first use
// and freed only by Clear; writing row by row never moves a cell. Iteration is in
// ascending key order (rows, then columns) without sorting.
//
// Blocks come from slabs of the store itself (one allocation per slab instead of one per
// block) and are all released together by Clear. Slabs start at 64 KiB and grow with the
// store to large blocks (see LargeBlocks.h), so a big sheet touches few pages and a small one
// stays small.
//
// Formula cells keep their tokens and cached results in a side table of the store; the cell
// holds the entry's index.
#pragma once

#include "LargeBlocks.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvane::xls {

enum class TCellType : uint8_t {
    None = 0,
    Blank = 1,
    Float = 4,
    String = 5,
    Boolean = 6,
    Error = 7,
    NumberFormula = 8,
    StringFormula = 9,
    BooleanFormula = 10,
    ErrorFormula = 11,
    ArrayFormula = 12,
};

inline bool IsFormulaCell(TCellType type) {
    return type >= TCellType::NumberFormula;
}

struct TCell {
    TCellType Type = TCellType::None;
    uint8_t Value = 0;       // Boolean: 0 False, other True; Error: error number 1..7
    int32_t FormatIndex = 0; // index into the workbook's Formats
    union {
        double Number = 0;     // Float
        uint32_t StringIndex;  // String: index into the shared-string table
        uint32_t FormulaIndex; // formula cells: entry of the store's formula table
    };
};
static_assert(sizeof(TCell) == 16);

// Tokens (the BIFF8 formula token bytes) and cached result of a formula cell.
struct TFormulaData {
    std::vector<uint8_t> Tokens;          // the parsed expression
    std::vector<uint8_t> Extra;           // the data after it (array constants), written back
    double Number = 0;                    // NumberFormula
    std::string Text;                     // StringFormula, and ArrayFormula with a text result; UTF-8
    uint8_t Value = 0;                    // BooleanFormula value, ErrorFormula error number
    std::array<uint8_t, 8> ArrayResult{}; // ArrayFormula: the result field as the record holds it
    std::vector<uint8_t> ArrayRecord;     // ArrayFormula: the ARRAY record body, written back unchanged
};

struct TCellRange {
    uint16_t FirstCol = 0, LastCol = 0, FirstRow = 0, LastRow = 0;
};

class TCellStorage {
public:
    TCellStorage() = default;
    TCellStorage(const TCellStorage&) = delete;
    TCellStorage& operator=(const TCellStorage&) = delete;

    // The cell at key, or nullptr.
    const TCell* Find(uint32_t key) const;
    // Stores cell at key. A replaced cell's format index is kept when the new cell's index is
    // 0 or less. Inline, as every cell written comes here: most go to the block of the one
    // before.
    void Put(uint32_t key, TCell cell) {
        Level4* block = FCachedBlock && FCachedBlockKey == (key >> 4) ? const_cast<Level4*>(FCachedBlock)
                                                                      : Block(key, true);
        TCell& slot = block->Cells[key & 15];
        const auto row = static_cast<uint16_t>(key >> 8), col = static_cast<uint16_t>(key & 255);
        if (!FAny) {
            FAny = true;
            FRange = {col, col, row, row};
        } else {
            FRange.FirstCol = col < FRange.FirstCol ? col : FRange.FirstCol;
            FRange.LastCol = col > FRange.LastCol ? col : FRange.LastCol;
            FRange.FirstRow = row < FRange.FirstRow ? row : FRange.FirstRow;
            FRange.LastRow = row > FRange.LastRow ? row : FRange.LastRow;
        }
        if (slot.Type != TCellType::None) Replacing(slot, cell);
        slot = cell;
    }
    void Clear();

    uint32_t AddFormula(TFormulaData data);
    const TFormulaData& Formula(uint32_t index) const { return FFormulas[index]; }
    TFormulaData& MutableFormula(uint32_t index) { return FFormulas[index]; }
    // False when no formula cell was ever stored since the last Clear.
    bool HasFormulas() const { return !FFormulas.empty(); }
    // Visits the data of every formula cell (freed entries are empty and visited too).
    template <class F> void ForEachFormula(F&& f) {
        for (TFormulaData& data : FFormulas)
            f(data);
    }

    // First and last column and row over all cells; all 0 when the store is empty. Kept as
    // cells are stored (a cell is only ever replaced, never removed alone).
    TCellRange CalcDimensions() const { return FAny ? FRange : TCellRange{}; }

    // Visits every cell in ascending key order: f(key, cell).
    template <class F> void ForEach(F&& f) const {
        for (uint32_t i1 = 0; i1 < 256; ++i1) {
            const Level2* l2 = Level1(i1);
            if (!l2) continue;
            for (uint32_t i2 = 0; i2 < 256; ++i2) {
                const Level3* l3 = l2->Rows[i2];
                if (!l3) continue;
                for (uint32_t i3 = 0; i3 < 16; ++i3) {
                    const Level4* l4 = l3->Blocks[i3];
                    if (!l4) continue;
                    for (uint32_t i4 = 0; i4 < 16; ++i4)
                        if (l4->Cells[i4].Type != TCellType::None)
                            f((i1 << 16) | (i2 << 8) | (i3 << 4) | i4, l4->Cells[i4]);
                }
            }
        }
    }

    // Cursor iteration in the same order: BeginIterate, then Next until it gives nullptr.
    void BeginIterate() { FCursor = 0; }
    const TCell* Next(uint32_t* key = nullptr);

private:
    // Blocks are trivially destructible; the slabs own their memory.
    struct Level4 {
        std::array<TCell, 16> Cells{};
    };
    struct Level3 {
        std::array<Level4*, 16> Blocks{};
    };
    struct Level2 {
        std::array<Level3*, 256> Rows{};
    };
    template <class T> T* NewBlock();

    Level4* Block(uint32_t key, bool create);
    const Level4* Block(uint32_t key) const;
    void FreeFormula(uint32_t index);
    // Before slot is overwritten by cell: the kept format index, the freed formula entry.
    void Replacing(const TCell& slot, TCell& cell);

    // Level 1 is allocated with the first cell, so an empty sheet costs next to nothing.
    const Level2* Level1(uint32_t index) const { return FLevel1 ? (*FLevel1)[index] : nullptr; }
    std::unique_ptr<std::array<Level2*, 256>> FLevel1;
    std::vector<TLargeBlock> FSlabs;
    size_t FSlabUsed = 0;
    // One-entry cache: the level-4 block last written, by its key / 16. Reads use it but never
    // set it, so that a sheet no one writes can be read from several threads at once.
    const Level4* FCachedBlock = nullptr;
    uint32_t FCachedBlockKey = 0;
    uint32_t FCursor = 0;
    bool FAny = false;
    TCellRange FRange;

    std::vector<TFormulaData> FFormulas;
    std::vector<uint32_t> FFreeFormulas;
};

} // namespace morvane::xls
