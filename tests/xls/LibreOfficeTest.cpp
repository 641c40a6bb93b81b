// A real spreadsheet program opens what the engine writes: LibreOffice converts the new
// component's workbook and a bill-like workbook to CSV. Slow; these run one at a time.
#include "BillFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

TEST(LibreOffice, OpensTheNewComponentWorkbook) {
    test::TempDir dir;
    auto book = TXLSBook::CreateJobFormComponent();
    book->Filename = dir.File("empty.xls");
    book->Write();
    const std::string csv = test::LibreOfficeCsv(book->Filename, dir);
    EXPECT_TRUE(csv.empty() || csv == "\n") << csv;
}

TEST(LibreOffice, OpensTheBillWorkbook) {
    test::TempDir dir;
    auto book = TXLSBook::CreateJobFormComponent();
    test::FillBillSheet(*book, 8);
    book->Filename = dir.File("bill.xls");
    book->Write();
    const std::string csv = test::LibreOfficeCsv(book->Filename, dir);
    // Heads, Korean texts with quotes, and amounts shown through the bill masks.
    EXPECT_NE(csv.find("공종코드,순번,번호,공종명,규격,단위,수량,재료비단가"), std::string::npos) << csv;
    EXPECT_NE(csv.find("A1004,4,1.4,철근콘크리트 공사 4,\"D13, SD400 (\"\"규격\"\")\",톤,0.01,"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("123,456,789"), std::string::npos) << csv;
    EXPECT_NE(csv.find("12,345,678.9"), std::string::npos) << csv;
    EXPECT_NE(csv.find("합계 (병합)"), std::string::npos) << csv;
}

} // namespace
} // namespace morvane::xls
