// The fixture of the Qt report tests: Qt's measurer and a folder of the test's own for the files
// it writes, removed afterwards.
#pragma once

#include "platform/report/qt/RpQtMeasurer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

class TQtFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        FDir = std::filesystem::temp_directory_path() / ("morvane-report-" + std::to_string(getpid()) + "-" +
                                                         test.test_suite_name() + "-" + test.name());
        std::filesystem::create_directories(FDir);
    }
    void TearDown() override { std::filesystem::remove_all(FDir); }
    std::string PathOf(const std::string& name) const { return (FDir / name).string(); }

    std::filesystem::path FDir;
    std::shared_ptr<const TRpTextMeasurer> FMeasurer = std::make_shared<TRpQtMeasurer>();
};
