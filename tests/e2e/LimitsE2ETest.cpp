// The program under limits a system may set on a process, which leave no room for the memory
// set-up's heap reserve: job 95 on the sample bid writes the same workbook under them as without.
// In the plain build only (label `nosan`), where the program has the set-up users run; the
// sanitizers' allocators need far more address space than these limits give.
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

TEST(LimitsE2E, Job95WritesItsWorkbookUnderADataSizeOrAddressSpaceLimit) {
    TRunTree tree;
    tree.AddSampleBid({.EditionNo = 2, .JudgeWay = 6});
    const auto run = [&](const std::string& name, std::vector<std::pair<int, unsigned long long>> limits) {
        const TRunResult r =
            RunMorvane(tree, {.Args = {"102bid.db", "095", "1"}, .Answers = {name}, .Limits = limits});
        EXPECT_EQ(r.Status, 0) << r.Stderr;
        EXPECT_TRUE(r.Lines("warning").empty()) << r.Lines("warning").front().Text;
        return ReadFile(tree.Work() / name);
    };
    const std::string unlimited = run("입찰내역_unlimited.xls", {});
    ASSERT_FALSE(unlimited.empty());
    struct TCase {
        const char* Name;
        int Resource;
        unsigned long long Bytes;
    } cases[] = {
        {"data size 200 MB", RLIMIT_DATA, 200ull << 20},
        {"address space 200 MB", RLIMIT_AS, 200ull << 20},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(run("입찰내역_limited.xls", {{c.Resource, c.Bytes}}) == unlimited);
    }
}

} // namespace
