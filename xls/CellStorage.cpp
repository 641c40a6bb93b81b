// Radix-tree cell store; see CellStorage.h.
#include "CellStorage.h"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace morvane::xls {

namespace {
// A single block never exceeds this size (checked in NewBlock), so whichever block is asked for
// fits into a fresh slab.
constexpr size_t FirstSlabSize = 64 * 1024;
// Each new slab is twice the one before, up to one huge page.
constexpr size_t LargestSlabSize = HugePageSize;
}

// Each block type is built in place with its default member initialisers, so every child pointer
// and every cell of a new block starts empty (Type None).
template <class T> T* TCellStorage::NewBlock() {
    static_assert(std::is_trivially_destructible_v<T> && sizeof(T) <= FirstSlabSize && alignof(T) <= 16);
    // Sizes are rounded up to a multiple of 16 so each block starts 16 bytes apart from the last,
    // e.g. 24 bytes take 32.
    const size_t size = (sizeof(T) + 15) & ~size_t(15);
    if (FSlabs.empty() || FSlabUsed + size > FSlabs.back().Size()) {
        // The unused tail of the full slab is left behind. Slab sizes run 64 KiB, 128 KiB, 256 KiB
        // and so on, capped at HugePageSize.
        const size_t slab = FSlabs.empty() ? FirstSlabSize : std::min(LargestSlabSize, 2 * FSlabs.back().Size());
        FSlabs.emplace_back(slab);
        FSlabUsed = 0;
    }
    void* at = FSlabs.back().Data() + FSlabUsed;
    FSlabUsed += size;
    return std::construct_at(static_cast<T*>(at));
}

const TCellStorage::Level4* TCellStorage::Block(uint32_t key) const {
    // The const lookup reads the write cache but never fills it.
    if (FCachedBlock && FCachedBlockKey == (key >> 4)) return FCachedBlock;
    const Level2* l2 = Level1((key >> 16) & 255);
    if (!l2) return nullptr;
    const Level3* l3 = l2->Rows[(key >> 8) & 255];
    if (!l3) return nullptr;
    return l3->Blocks[(key >> 4) & 15];
}

TCellStorage::Level4* TCellStorage::Block(uint32_t key, bool create) {
    // key >> 4 names the level-4 block, e.g. key 0x012345 (row 0x0123, column 0x45) gives block
    // 0x01234.
    if (FCachedBlock && FCachedBlockKey == (key >> 4)) return const_cast<Level4*>(FCachedBlock);
    if (!FLevel1) {
        if (!create) return nullptr;
        FLevel1 = std::make_unique<std::array<Level2*, 256>>();
    }
    // Key bits 16-23 pick the level-2 block, bits 8-15 the level-3 block, bits 4-7 the level-4
    // block and bits 0-3 the cell.
    Level2*& l2 = (*FLevel1)[(key >> 16) & 255];
    if (!l2) {
        if (!create) return nullptr;
        l2 = NewBlock<Level2>();
    }
    Level3*& l3 = l2->Rows[(key >> 8) & 255];
    if (!l3) {
        if (!create) return nullptr;
        l3 = NewBlock<Level3>();
    }
    Level4*& l4 = l3->Blocks[(key >> 4) & 15];
    if (!l4) {
        if (!create) return nullptr;
        l4 = NewBlock<Level4>();
    }
    // Only a found or created block enters the cache; a nullptr return leaves it as it was.
    FCachedBlock = l4;
    FCachedBlockKey = key >> 4;
    return l4;
}

const TCell* TCellStorage::Find(uint32_t key) const {
    const Level4* block = Block(key);
    if (!block) return nullptr;
    const TCell& cell = block->Cells[key & 15];
    return cell.Type == TCellType::None ? nullptr : &cell;
}

void TCellStorage::Replacing(const TCell& slot, TCell& cell) {
    if (cell.FormatIndex <= 0) cell.FormatIndex = slot.FormatIndex;
    // The old formula entry survives only when the new cell is a formula pointing at that same
    // entry.
    if (IsFormulaCell(slot.Type) && !(IsFormulaCell(cell.Type) && cell.FormulaIndex == slot.FormulaIndex))
        FreeFormula(slot.FormulaIndex);
}

void TCellStorage::Clear() {
    FLevel1.reset();
    FSlabs.clear();
    FSlabUsed = 0;
    // The cached pointer points into a slab just released, so it must be dropped too.
    FCachedBlock = nullptr;
    FCursor = 0;
    FAny = false;
    FFormulas.clear();
    FFreeFormulas.clear();
}

uint32_t TCellStorage::AddFormula(TFormulaData data) {
    // Freed entries are reused, the last one freed first.
    if (!FFreeFormulas.empty()) {
        const uint32_t index = FFreeFormulas.back();
        FFreeFormulas.pop_back();
        FFormulas[index] = std::move(data);
        return index;
    }
    FFormulas.push_back(std::move(data));
    return static_cast<uint32_t>(FFormulas.size() - 1);
}

void TCellStorage::FreeFormula(uint32_t index) {
    // A freed entry is emptied because ForEachFormula still visits it.
    FFormulas[index] = TFormulaData{};
    FFreeFormulas.push_back(index);
}

const TCell* TCellStorage::Next(uint32_t* key) {
    // The cursor is the next key to look at; empty subtrees are skipped whole.
    while (FCursor < (1u << 24)) {
        const uint32_t k = FCursor;
        const Level2* l2 = Level1((k >> 16) & 255);
        if (!l2) {
            // With no level-2 block, the cursor jumps to the next row block, e.g. 0x012345 becomes
            // 0x020000.
            FCursor = ((k >> 16) + 1) << 16;
            continue;
        }
        const Level3* l3 = l2->Rows[(k >> 8) & 255];
        if (!l3) {
            FCursor = ((k >> 8) + 1) << 8;
            continue;
        }
        const Level4* l4 = l3->Blocks[(k >> 4) & 15];
        if (!l4) {
            FCursor = ((k >> 4) + 1) << 4;
            continue;
        }
        // The cursor moves past this cell before returning, so the next call resumes after it.
        ++FCursor;
        const TCell& cell = l4->Cells[k & 15];
        if (cell.Type != TCellType::None) {
            if (key) *key = k;
            return &cell;
        }
    }
    // The cursor stays at 1 << 24, so later calls keep returning nullptr until BeginIterate.
    return nullptr;
}

} // namespace morvane::xls
