// The memory set-up main makes, in a process of its own (nothing here may take a large block or
// start SQLite before it). Only in the plain build: the sanitizers replace the heap it tunes.
#include "app/MemorySetUp.h"
#include "app/HugePageHeap.h"
#include "platform/SQLiteMemory.h"
#include "xls/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct TMapping {
    std::uintptr_t From = 0, To = 0;
    bool Heap = false;
    std::string Flags; // VmFlags
};

// The process's mappings that lie inside the address range from .. to.
std::vector<TMapping> MappingsWithin(std::uintptr_t from, std::uintptr_t to) {
    std::vector<TMapping> found;
    std::ifstream smaps("/proc/self/smaps");
    for (std::string line; std::getline(smaps, line);) {
        unsigned long start = 0, end = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> start >> dash >> end && dash == '-') {
            found.push_back({start, end, line.find("[heap]") != std::string::npos, ""});
        } else if (line.rfind("VmFlags:", 0) == 0 && !found.empty()) {
            found.back().Flags = line.substr(8) + " ";
        }
    }
    std::erase_if(found, [&](const TMapping& m) { return m.To <= from || m.From >= to; });
    return found;
}

TEST(MemorySetUp, TheHeapsReserveIsTakenAndAdvisedForHugePagesWithTheBlocksThatDependOnIt) {
    if (!HugePagesOffered()) GTEST_SKIP() << "the system offers no transparent huge pages";
    constexpr std::size_t Reserve = std::size_t(64) << 20, HugePage = std::size_t(2) << 20;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));

    const morvane::TMemorySetUp setUp = morvane::SetUpMemory(Reserve);
    EXPECT_TRUE(setUp.SQLiteThreadBlocks);
    ASSERT_TRUE(setUp.HugePageHeap);
    EXPECT_TRUE(setUp.LargeBlocksFromHeap);

    // The heap grew by the reserve and keeps it; the huge pages inside it carry the advice.
    // (The room the start-up had left at the heap's top counts towards the reserve.)
    const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
    EXPECT_GE(top - before, Reserve - HugePage);
    std::size_t advised = 0;
    for (const TMapping& m : MappingsWithin(before, top))
        if (m.Flags.find(" hg ") != std::string::npos) advised += m.To - m.From;
    EXPECT_GE(advised, Reserve - 2 * HugePage);

    // A large block now comes from that heap, and its source can no longer change.
    {
        morvane::xls::TLargeBlock block(8 << 20);
        const auto at = reinterpret_cast<std::uintptr_t>(block.Data());
        const std::vector<TMapping> holding = MappingsWithin(at, at + 1);
        ASSERT_EQ(holding.size(), 1u);
        EXPECT_TRUE(holding[0].Heap);
    }
    EXPECT_FALSE(morvane::xls::ChooseLargeBlockSource(morvane::xls::TLargeBlockSource::Mapped));
    EXPECT_EQ(morvane::xls::LargeBlockSource(), morvane::xls::TLargeBlockSource::Heap);

    // SQLite takes its blocks from the thread-kept ones.
    sqlite3_mem_methods methods{};
    ASSERT_EQ(sqlite3_config(SQLITE_CONFIG_GETMALLOC, &methods), SQLITE_OK);
    EXPECT_EQ(methods.xMalloc, &morvane::sqlitememory::Take);
    EXPECT_EQ(methods.xFree, &morvane::sqlitememory::Give);
}

} // namespace
