// The memory set-up main makes, in a process of its own (nothing here may take a large block or
// start SQLite before it). Only in the plain build: the sanitizers replace the heap it tunes.
#include "app/MemorySetUp.h"
#include "app/HugePageHeap.h"
#include "platform/SQLiteMemory.h"
#include "xls/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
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

using TResource = decltype(RLIMIT_DATA); // setrlimit's kind of limit

// A figure of /proc/self/status in bytes ("VmData:", "VmSize:").
std::uintptr_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stoull(line.substr(field.size())) * 1024;
    return 0;
}

bool InHeap(const void* block) {
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    const std::vector<TMapping> holding = MappingsWithin(at, at + 1);
    return holding.size() == 1 && holding[0].Heap;
}

// In a process of its own: the limit set to leave room for `reserves` times the reserve, then the
// set-up, then the heap looked at. Ends with status 0, or 1 with what was wrong on stderr.
[[noreturn]] void SetUpUnderALimit(TResource resource, const std::string& field, double reserves) {
    constexpr std::size_t Reserve = std::size_t(64) << 20, Block = std::size_t(8) << 20;
    const auto bytes = static_cast<rlim_t>(StatusBytes(field) + reserves * Reserve);
    const rlimit limit{bytes, bytes};
    std::string wrong;
    if (setrlimit(resource, &limit) != 0) wrong += "the limit could not be set; ";
    const morvane::TMemorySetUp setUp = morvane::SetUpMemory(Reserve);
    if (!setUp.SQLiteThreadBlocks) wrong += "no thread-kept blocks; ";
    if (setUp.HugePageHeap || setUp.LargeBlocksFromHeap) wrong += "the heap was set up; ";
    // The C library's own heap: a block above its first threshold is a mapping of its own, and
    // once that is given back the threshold follows it, so the next such block comes from the
    // heap; and the heap grows by what it needs, not by a reserve. Any heap option set, even if
    // set back, would have ended the moving threshold.
    void* const first = std::malloc(Block);
    if (!first || InHeap(first)) wrong += "the first large block is no mapping; ";
    std::free(first);
    const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* const second = std::malloc(Block);
    if (!second || !InHeap(second)) wrong += "the second large block is not in the heap; ";
    if (reinterpret_cast<std::uintptr_t>(sbrk(0)) - top >= Reserve) wrong += "the heap grew by a reserve; ";
    std::free(second);
    std::fputs(wrong.c_str(), stderr);
    std::_Exit(wrong.empty() ? 0 : 1);
}

// A data-size or address-space limit that leaves no room for the reserve twice over: no heap option
// is set, and the process runs as one that never ran the set-up.
TEST(MemorySetUp, UnderALimitWithoutRoomForTheReserveTheHeapIsTheCLibrarysOwn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // each case in a new process
    struct TCase {
        const char* Name;
        TResource Resource;
        const char* Field;
        double Reserves;
    } cases[] = {
        {"data size, room for half the reserve", RLIMIT_DATA, "VmData:", 0.5},
        {"data size, room for the reserve once", RLIMIT_DATA, "VmData:", 1.5},
        {"address space, room for half the reserve", RLIMIT_AS, "VmSize:", 0.5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EXIT(SetUpUnderALimit(c.Resource, c.Field, c.Reserves), testing::ExitedWithCode(0), "");
    }
}

} // namespace
