// The per-user pieces: instance guard, settings store, front-end choice.
#include "platform/FrontEndChoice.h"
#include "platform/InstanceGuard.h"
#include "platform/SettingsStore.h"
#include "tests/testkit/TestKit.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for one test and puts the old value back, so tests that run in
// one process never inherit a folder a finished test has removed.
class TScopedEnv {
public:
    // No value: the variable is unset for the test.
    TScopedEnv(const char* name, const std::optional<std::string>& value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~TScopedEnv() {
        if (FOld)
            setenv(FName, FOld->c_str(), 1);
        else
            unsetenv(FName);
    }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    const char* FName;
    std::optional<std::string> FOld;
};

TEST(InstanceGuard, OneHolderAtATimeInTheRuntimeFolder) {
    TTempDir dir;
    {
        const TScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path().string());
        EXPECT_EQ(TInstanceGuard::LockPath(), (dir.Path() / "Morvane.exe.lock").string());
        auto first = std::make_unique<TInstanceGuard>();
        EXPECT_TRUE(first->Acquire());
        TInstanceGuard second;
        EXPECT_FALSE(second.Acquire());
        first.reset(); // released with its holder
        EXPECT_TRUE(second.Acquire());
    }
    const TScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const TScopedEnv temp("TMPDIR", dir.Path().string());
    EXPECT_EQ(TInstanceGuard::LockPath(),
              (dir.Path() / ("Morvane.exe-" + std::to_string(getuid()) + ".lock")).string());
}

TEST(SettingsStore, ReadsTheKeyOfItsSection) {
    TTempDir dir;
    const TScopedEnv config("XDG_CONFIG_HOME", dir.Path().string());
    const TSettingsStore store;
    EXPECT_EQ(store.FilePath(), (dir.Path() / "My Company/My Program.conf").string());
    EXPECT_EQ(store.ReadString("Settings", "CompanyReg"), "");
    EXPECT_TRUE(store.EnsureSection("Settings"));
    EXPECT_EQ(ReadFile(store.FilePath()), "[Settings]\n");
    EXPECT_TRUE(store.EnsureSection("Settings"));
    WriteFile(store.FilePath(), "[Other]\nCompanyReg=1\n[Settings]\nCompanyReg = 123-45-67890 \n");
    EXPECT_EQ(store.ReadString("Settings", "CompanyReg"), "123-45-67890");
    EXPECT_EQ(store.ReadString("Settings", "companyreg"), "");
}

TEST(SettingsStore, AnExistingFileIsNeverRewritten) {
    TTempDir dir;
    const TSettingsStore store((dir.Path() / "My Program.conf").string());
    for (const std::string& text : {std::string("[Other]\nKey=1"), std::string()}) {
        WriteFile(store.FilePath(), text);
        EXPECT_TRUE(store.EnsureSection("Settings"));
        EXPECT_EQ(ReadFile(store.FilePath()), text);
    }
    // A folder that cannot hold the file: reported, nothing made.
    WriteFile(dir.Path() / "file", "");
    const TSettingsStore blocked((dir.Path() / "file/My Program.conf").string());
    EXPECT_FALSE(blocked.EnsureSection("Settings"));
    EXPECT_EQ(blocked.ReadString("Settings", "CompanyReg"), "");
}

TEST(FrontEndChoice, EnvironmentDecides) {
    struct TCase {
        const char *Ui, *Display, *Wayland;
        TFrontEndKind Kind;
    } cases[] = {
        {nullptr, nullptr, nullptr, TFrontEndKind::Batch}, {nullptr, ":0", nullptr, TFrontEndKind::Qt},
        {nullptr, "", "wayland-0", TFrontEndKind::Qt},     {"batch", ":0", nullptr, TFrontEndKind::Batch},
        {"qt", nullptr, nullptr, TFrontEndKind::Qt},       {"other", nullptr, nullptr, TFrontEndKind::Batch},
        {nullptr, "", "", TFrontEndKind::Batch},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ChooseFrontEndKind(c.Ui, c.Display, c.Wayland), c.Kind);
}

} // namespace
