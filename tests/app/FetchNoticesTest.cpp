// Job 33 inside the process: what is written to Temp/broad.txt and what happens when it
// cannot be written. The whole run against a served page is in the end-to-end tests.
#include "tests/app/AppFixture.h"

#include "app/NoticeText.h"
#include "platform/Cp949.h"
#include "platform/HttpClientTesting.h"
#include "tests/testkit/LoopbackHttpServer.h"

#include <curl/curl.h>

namespace {

class FetchNoticesTest : public TJobFormFixture {
protected:
    TLoopbackHttpServer Server;
    fs::path Temp() const { return Dir.Path() / "bin" / "Temp"; }

    void SetUp() override {
        TJobFormFixture::SetUp();
        Server.Serve("/notice", {.Body = std::string(NoticeAnchor) + "\r\nfirst\r\n" +
                                         std::string(NoticeAnchor) + "\r\n</A></FONT></TD>\r\n"});
        Form->sParam2 = Server.Url("/notice");
    }
};

TEST_F(FetchNoticesTest, AnExistingFileIsReplacedWhole) {
    fs::create_directories(Temp());
    WriteFile(Temp() / "broad.txt", std::string(100000, 'o'));
    Form->FetchNotices();
    EXPECT_EQ(Form->ResultCode, 0);
    EXPECT_EQ(Form->Memo1.Lines, (std::vector<std::string>{"first", ""}));
    EXPECT_EQ(ReadFile(Temp() / "broad.txt"), "first\r\n\r\n");
    EXPECT_EQ(ListFiles(Temp()), std::vector<std::string>{"broad.txt"});
    EXPECT_TRUE(Transcript().empty());
}

TEST_F(FetchNoticesTest, AFileThatCannotBeWrittenEndsWithOneAndNoMessage) {
    struct TCase {
        const char* Name;
        void (*Block)(const fs::path& temp);
    } cases[] = {
        {"Temp is a file", [](const fs::path& temp) { WriteFile(temp, "not a folder"); }},
        {"broad.txt is a folder",
         [](const fs::path& temp) { fs::create_directories(temp / "broad.txt" / "x"); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(Temp());
        c.Block(Temp());
        const auto before = ListFiles(Dir.Path() / "bin");
        Form->ResultCode = 0;
        Form->FetchNotices();
        EXPECT_EQ(Form->ResultCode, 1);
        EXPECT_TRUE(Transcript().empty());
        EXPECT_EQ(ListFiles(Dir.Path() / "bin"), before); // no temporary file left behind
    }
}

// A library that refused the time limit would leave the host waiting on a server that never
// answers: the job ends as for a page that cannot be fetched, before the server is asked.
TEST_F(FetchNoticesTest, ARefusedTimeLimitEndsTheJobAsAPageThatCannotBeFetched) {
    SetHttpOptionRefusal([](int option) { return option == CURLOPT_TIMEOUT_MS; });
    Form->FetchNotices();
    SetHttpOptionRefusal({});
    EXPECT_EQ(Form->ResultCode, 1);
    EXPECT_EQ(ReadFile(Temp() / "broad.txt"),
              Utf8ToCp949("네트웍이 연결되어있지 않거나 해당 공지가 없습니다.") + "\r\n");
    EXPECT_TRUE(Server.Requests().empty());
    EXPECT_TRUE(Transcript().empty());
}

} // namespace
