// The xlsdump tool says plainly that it cannot read workbooks yet.
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

TEST(XlsDump, SaysReadingIsNotBuiltYet) {
    test::TempDir dir;
    auto book = TXLSBook::CreateJobFormComponent();
    book->Filename = dir.File("a.xls");
    book->Write();
    const auto r =
        test::RunCommand(test::ShellQuote(MORVANE_XLSDUMP) + " " + test::ShellQuote(book->Filename));
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Output.find("not built yet"), std::string::npos) << r.Output;
    EXPECT_EQ(test::RunCommand(test::ShellQuote(MORVANE_XLSDUMP)).Status, 2);
}

} // namespace
} // namespace morvane::xls
