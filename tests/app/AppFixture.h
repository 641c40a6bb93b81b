// A job form over a sample bid with the batch front end, for the frame's unit tests.
#pragma once

#include "app/MorvaneRun.h"
#include "platform/BatchUi.h"
#include "platform/ProgramFolders.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>
#include <unistd.h>

class TJobFormFixture : public ::testing::Test {
protected:
    TTempDir Dir;
    std::unique_ptr<TBatchUi> Ui;
    Tdm_main Dm;
    TGlobal Global;
    std::unique_ptr<Tfrm_Excel> Form;
    std::string SavedCwd = CurrentDir();

    void SetUp() override {
        // The user's own settings and proxies stay out of the tests.
        setenv("XDG_CONFIG_HOME", (Dir.Path() / "config").c_str(), 1);
        setenv("no_proxy", "*", 1);
        fs::create_directories(Dir.Path() / "bin");
        fs::create_directories(Dir.Path() / "data");
        TBatchSettings s;
        s.TranscriptPath = (Dir.Path() / "transcript.txt").string();
        s.StartDir = Dir.Path().string();
        Ui = std::make_unique<TBatchUi>(s);
        Dm.ProgramFolder = (Dir.Path() / "bin").string();
        Form = std::make_unique<Tfrm_Excel>(*Ui, Dm, Global);
        Form->FormCreate();
    }
    void TearDown() override { [[maybe_unused]] int ignored = chdir(SavedCwd.c_str()); }

    fs::path DataDir() const { return Dir.Path() / "data"; }
    std::vector<TTranscriptLine> Transcript() const {
        return ParseTranscript(ReadFile(Dir.Path() / "transcript.txt"));
    }
    // Empties the transcript file (the front end keeps it open for appending).
    void ClearTranscript() const {
        if (fs::exists(Dir.Path() / "transcript.txt")) fs::resize_file(Dir.Path() / "transcript.txt", 0);
    }
    // Opens a sample bid as the bid database, without the start-up.
    void OpenBid(const TSampleBid& bid) {
        const fs::path path = DataDir() / "bid.db";
        bid.Write(path.string());
        Dm.BidDb = std::make_unique<TSQLiteDatabase>(path.string(), false);
    }
};
