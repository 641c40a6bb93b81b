// The big buffers of the engine: storage that switches from small allocations to large blocks
// as it grows must keep every byte and cell across the switch and across block boundaries.
#include "xls/ByteBuffer.h"
#include "xls/CellStorage.h"
#include "xls/LargeBlocks.h"
#include "xls/XLSUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morvane::xls {
namespace {

TEST(LargeBlocks, ChunkedBytesKeepEveryByteAcrossChunkAndBlockBoundaries) {
    // 10 MiB: the small chunks first, then several huge pages of chunks.
    constexpr size_t Size = 10 << 20, Chunk = TChunkedBytes::ChunkSize;
    std::vector<uint8_t> expected(Size);
    TChunkedBytes bytes;
    for (size_t at = 0; at < Size;) {
        const size_t piece = std::min<size_t>(Size - at, 1 + at % 9973);
        for (size_t i = 0; i < piece; ++i)
            expected[at + i] = static_cast<uint8_t>((at + i) * 31 + (at + i) / 4099);
        bytes.Append(expected.data() + at, piece);
        at += piece;
    }
    // Patches that straddle every chunk boundary, as the writer patches lengths and offsets.
    for (size_t boundary = Chunk; boundary < Size; boundary += Chunk) {
        const uint8_t patch[6] = {1, 2, 3, 4, 5, static_cast<uint8_t>(boundary / Chunk)};
        bytes.WriteAt(boundary - 3, patch, sizeof patch);
        std::copy(patch, patch + sizeof patch, expected.begin() + static_cast<long>(boundary - 3));
    }
    ASSERT_EQ(bytes.Size(), Size);
    EXPECT_TRUE(bytes.ToVector() == expected);
    uint8_t back[10];
    bytes.ReadAt(9 * Chunk - 5, back, sizeof back);
    EXPECT_TRUE(std::equal(back, back + sizeof back, expected.begin() + static_cast<long>(9 * Chunk - 5)));
    bytes.Clear();
    bytes.Append("ab", 2);
    EXPECT_EQ(bytes.ToVector(), (std::vector<uint8_t>{'a', 'b'}));
}

TEST(LargeBlocks, CellStoreKeepsEveryCellOfAFullSheet) {
    // 65,536 rows of 20 cells: the store's slabs grow from small ones to large blocks.
    TCellStorage store;
    for (int pass = 0; pass < 2; ++pass) {
        for (uint32_t row = 0; row < 65536; ++row)
            for (uint32_t col = 0; col < 20; ++col) {
                TCell cell;
                cell.Type = TCellType::Float;
                cell.FormatIndex = static_cast<int32_t>(col);
                cell.Number = row * 100.0 + col + pass;
                store.Put(CellKey(col, row), cell);
            }
        size_t count = 0, wrong = 0;
        store.ForEach([&](uint32_t key, const TCell& cell) {
            ++count;
            wrong += cell.Number != (key >> 8) * 100.0 + (key & 255) + pass ||
                     cell.FormatIndex != static_cast<int32_t>(key & 255);
        });
        EXPECT_EQ(count, 65536u * 20);
        EXPECT_EQ(wrong, 0u);
        const TCellRange range = store.CalcDimensions();
        EXPECT_EQ(range.LastRow, 65535);
        EXPECT_EQ(range.LastCol, 19);
        store.Clear();
        EXPECT_EQ(store.Find(CellKey(0, 0)), nullptr);
    }
}

TEST(LargeBlocks, BlocksOnEitherSideOfTheThresholdAreUsableAndTheFirstFixesTheirSource) {
    for (size_t size : {size_t(1), LargeBlockMinimum - 1, LargeBlockMinimum, HugePageSize + 1}) {
        TLargeBlock block(size);
        ASSERT_NE(block.Data(), nullptr);
        block.Data()[0] = std::byte{1};
        block.Data()[size - 1] = std::byte{2};
        if (size >= LargeBlockMinimum) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block.Data()) % HugePageSize, 0u);
        }
        TLargeBlock moved = std::move(block);
        EXPECT_EQ(moved.Data()[size - 1], std::byte{2});
    }
    // Nothing chose a source before those blocks: they fixed the default, and a later choice,
    // whichever, is refused (a block must go back the way it came).
    EXPECT_EQ(LargeBlockSource(), TLargeBlockSource::Mapped);
    EXPECT_FALSE(ChooseLargeBlockSource(TLargeBlockSource::Heap));
    EXPECT_FALSE(ChooseLargeBlockSource(TLargeBlockSource::Mapped));
    TLargeBlock after(HugePageSize);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(after.Data()) % HugePageSize, 0u);
}

} // namespace
} // namespace morvane::xls
