// The per-user pieces: instance guard, settings store, front-end choice.
#include "platform/FrontEndChoice.h"
#include "platform/InstanceGuard.h"
#include "platform/SettingsStore.h"
#include "tests/testkit/TestKit.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Sets an environment variable for one test and puts the old value back, so tests that run in
// one process never inherit a folder a finished test has removed.
class TScopedEnv {
public:
    // No value: the variable is unset for the test.
    TScopedEnv(const char* name, const std::optional<std::string>& value) : FName(name) {
        // The old value is copied into FOld before setenv runs, because the pointer getenv
        // returned may not stay valid once the variable changes; a variable that was absent leaves
        // FOld empty.
        if (const char* old = std::getenv(name)) FOld = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~TScopedEnv() {
        // An empty FOld means the variable did not exist before the test, so it is removed rather
        // than set to an empty string.
        if (FOld)
            setenv(FName, FOld->c_str(), 1);
        else
            unsetenv(FName);
    }
    // Copies are deleted so each scope restores the variable exactly once.
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    // Only the caller's pointer is kept, so the name must outlive the object; every use here
    // passes a string literal.
    const char* FName;
    std::optional<std::string> FOld;
};

using TGuardResult = TInstanceGuard::TResult;

TEST(InstanceGuard, OneHolderAtATimeInTheRuntimeFolder) {
    TTempDir dir;
    const TScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path().string());
    // The lock file sits directly in the folder named by XDG_RUNTIME_DIR.
    EXPECT_EQ(TInstanceGuard::LockPath(), (dir.Path() / "Morvane.exe.lock").string());
    auto first = std::make_unique<TInstanceGuard>();
    EXPECT_EQ(first->Acquire(), TGuardResult::Acquired);
    TInstanceGuard second;
    EXPECT_EQ(second.Acquire(), TGuardResult::HeldElsewhere);
    // Destroying the holder frees the lock, and the guard whose first Acquire failed can try again
    // and succeed.
    first.reset(); // released with its holder
    EXPECT_EQ(second.Acquire(), TGuardResult::Acquired);
}

// Gives a file or folder to another user; only root can, so the cases that need it are skipped
// for anyone else.
bool GiveAway(const fs::path& path) {
    // Only an effective root can change the owner, so this is false for anyone else and the caller
    // skips the case; lchown acts on a link itself, not on its target.
    return geteuid() == 0 && lchown(path.c_str(), 65534, 65534) == 0;
}

TEST(InstanceGuard, LockLivesInAFolderOnlyTheUserCanWriteIn) {
    // The fallback folder's name carries the effective user id, so every expected fallback path is
    // tmp/ followed by this name.
    const std::string perUser = "Morvane-" + std::to_string(geteuid());
    struct TCase {
        const char* Name;
        // Prepares runtime/ (XDG_RUNTIME_DIR unless unset) and tmp/ (TMPDIR); false: skipped.
        std::function<bool(const fs::path& runtime, const fs::path& tmp)> Prepare;
        // False leaves XDG_RUNTIME_DIR unset for the case (see the runtimeEnv setup below), so
        // only TMPDIR can give a folder.
        bool UseRuntime;
        // The lock's folder below the test folder, or empty: no lock can be taken.
        std::string Folder;
    } cases[] = {
        {"the runtime folder", [](auto&, auto&) { return true; }, true, "runtime"},
        {"no runtime folder: the per-user folder, created", [](auto&, auto&) { return true; }, false,
         "tmp/" + perUser},
        {"runtime folder open to others",
         [](auto& rt, auto&) {
             // The runtime folder becomes writable by everyone, which disqualifies it, and the
             // guard falls back to the per-user folder under TMPDIR.
             fs::permissions(rt, fs::perms::all);
             return true;
         },
         true, "tmp/" + perUser},
        {"runtime folder missing",
         [](auto& rt, auto&) {
             // The variable still names the folder after it is gone, and the guard falls back as
             // if the folder were unsafe.
             fs::remove(rt);
             return true;
         },
         true, "tmp/" + perUser},
        {"runtime folder of another user", [](auto& rt, auto&) { return GiveAway(rt); }, true,
         "tmp/" + perUser},
        {"per-user folder open to others",
         [perUser](auto&, auto& tmp) {
             // A per-user folder that already exists with open permissions is refused, not
             // repaired or used, so no lock is taken.
             fs::create_directory(tmp / perUser);
             fs::permissions(tmp / perUser, fs::perms::all);
             return true;
         },
         false, ""},
        {"per-user folder of another user",
         [perUser](auto&, auto& tmp) {
             fs::create_directory(tmp / perUser);
             // Mode 0700 is set first, so the only thing wrong with the folder is its owner.
             fs::permissions(tmp / perUser, fs::perms::owner_all, fs::perm_options::replace);
             return GiveAway(tmp / perUser);
         },
         false, ""},
        {"per-user name taken by a link to a good folder",
         [perUser](auto& rt, auto& tmp) {
             // A link to the runtime folder, which is itself acceptable, is still refused: the
             // per-user name must be a real folder.
             fs::create_directory_symlink(rt, tmp / perUser);
             return true;
         },
         false, ""},
        {"temporary folder missing",
         [](auto&, auto& tmp) {
             // Without TMPDIR's folder there is nothing to fall back to.
             fs::remove(tmp);
             return true;
         },
         false, ""},
        {"lock file of another user",
         [](auto& rt, auto&) {
             // An existing lock file owned by someone else makes the lock unavailable even though
             // its folder passes every check.
             WriteFile(rt / "Morvane.exe.lock", "");
             return GiveAway(rt / "Morvane.exe.lock");
         },
         true, ""},
        {"lock file name taken by a link",
         [](auto& rt, auto& tmp) {
             // The lock name is a link pointing into tmp, and the guard must not follow it and
             // create the file there.
             fs::create_symlink(tmp / "elsewhere", rt / "Morvane.exe.lock");
             return true;
         },
         true, ""},
    };
    // Each case gets a fresh test folder, so nothing one case prepares leaks into the next.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempDir dir;
        const fs::path runtime = dir.Path() / "runtime", tmp = dir.Path() / "tmp";
        fs::create_directory(runtime);
        // Permissions are replaced with 0700 so the runtime folder passes the guard's checks
        // whatever the umask is, unless Prepare changes it.
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directory(tmp);
        // A false from Prepare means the case needed root; it is skipped before any variable is
        // touched.
        if (!c.Prepare(runtime, tmp)) continue;
        // Both variables are set after Prepare and restored at the end of each iteration.
        const TScopedEnv runtimeEnv(
            "XDG_RUNTIME_DIR", c.UseRuntime ? std::optional<std::string>(runtime.string()) : std::nullopt);
        const TScopedEnv tmpEnv("TMPDIR", tmp.string());
        TInstanceGuard guard;
        if (c.Folder.empty()) {
            EXPECT_EQ(guard.Acquire(), TGuardResult::Unavailable);
            // The problem text must name a path inside the test folder, so the user can see which
            // folder was refused.
            EXPECT_NE(guard.Problem().find(dir.Path().string()), std::string::npos) << guard.Problem();
            continue;
        }
        EXPECT_EQ(guard.Acquire(), TGuardResult::Acquired);
        const fs::path folder = dir.Path() / c.Folder;
        EXPECT_TRUE(fs::is_regular_file(folder / "Morvane.exe.lock"));
        struct stat st;
        // lstat rather than stat, so a link in place of the folder would show a link's mode and
        // fail the 0700 check.
        ASSERT_EQ(lstat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, geteuid());
    }
}

TEST(SettingsStore, ReadsTheKeyOfItsSection) {
    TTempDir dir;
    const TScopedEnv config("XDG_CONFIG_HOME", dir.Path().string());
    const TSettingsStore store;
    // The file lives under XDG_CONFIG_HOME in a company folder, and a missing file reads as empty
    // values.
    EXPECT_EQ(store.FilePath(), (dir.Path() / "My Company/My Program.conf").string());
    EXPECT_EQ(store.ReadString("Settings", "CompanyReg"), "");
    EXPECT_TRUE(store.EnsureSection("Settings"));
    // On a missing file, EnsureSection writes only the section header; a second call succeeds and
    // leaves the file as it is.
    EXPECT_EQ(ReadFile(store.FilePath()), "[Settings]\n");
    EXPECT_TRUE(store.EnsureSection("Settings"));
    // The same key in [Other] is ignored, and blanks around the key and the value are trimmed;
    // lookup of the key is case-sensitive.
    WriteFile(store.FilePath(), "[Other]\nCompanyReg=1\n[Settings]\nCompanyReg = 123-45-67890 \n");
    EXPECT_EQ(store.ReadString("Settings", "CompanyReg"), "123-45-67890");
    EXPECT_EQ(store.ReadString("Settings", "companyreg"), "");
}

TEST(SettingsStore, AnExistingFileIsNeverRewritten) {
    TTempDir dir;
    const TSettingsStore store((dir.Path() / "My Program.conf").string());
    // A file that exists is left unchanged, whether it is empty or has other sections, and
    // EnsureSection still reports success.
    for (const std::string& text : {std::string("[Other]\nKey=1"), std::string()}) {
        WriteFile(store.FilePath(), text);
        EXPECT_TRUE(store.EnsureSection("Settings"));
        EXPECT_EQ(ReadFile(store.FilePath()), text);
    }
    // A folder that cannot hold the file: reported, nothing made.
    WriteFile(dir.Path() / "file", "");
    // The parent path is a regular file, so no folder can be made there: EnsureSection fails and
    // reads give empty text.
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
    // An explicit "batch" beats a display, "qt" wins without one, and empty DISPLAY or
    // WAYLAND_DISPLAY values count as absent.
    for (const TCase& c : cases)
        EXPECT_EQ(ChooseFrontEndKind(c.Ui, c.Display, c.Wayland), c.Kind);
}

// A listening local socket, by path or in the abstract namespace (where X servers listen too).
class TListeningSocket {
public:
    TListeningSocket(const std::string& name, bool abstract) {
        // SOCK_CLOEXEC keeps the descriptor out of any process the test starts.
        FFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // For an abstract name the zero-initialised first byte of sun_path stays zero, and the
        // name begins after it.
        const size_t offset = abstract ? 1 : 0;
        std::memcpy(addr.sun_path + offset, name.data(), name.size());
        // The length covers only the name's bytes, with no terminating zero, because an abstract
        // name is as long as the length given.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size());
        if (bind(FFd, reinterpret_cast<const sockaddr*>(&addr), length) != 0 || listen(FFd, 4) != 0)
            throw std::runtime_error("cannot listen on " + name);
    }
    ~TListeningSocket() { close(FFd); }
    TListeningSocket(const TListeningSocket&) = delete;
    TListeningSocket& operator=(const TListeningSocket&) = delete;

private:
    int FFd = -1;
};

TEST(FrontEndChoice, DisplayIsReachedBeforeItIsUsed) {
    TTempDir dir;
    // A display number no real server uses, its socket in the abstract namespace only.
    const std::string number = std::to_string(50000 + getpid() % 10000);
    const std::string runtime = dir.Path().string();
    // These are three spellings of one local display: bare, with a screen number, and with the
    // unix: prefix.
    const std::string local = ":" + number, screen = ":" + number + ".0", unix = "unix:" + number;
    struct TCase {
        const char* Display;
        const char* Wayland;
        bool Reachable;
    };
    const TCase before[] = {
        {nullptr, nullptr, false},       {"", "", false},
        {local.c_str(), nullptr, false}, {"no display at all", nullptr, false},
        {":x", nullptr, false},          {nullptr, "wayland-test", false},
        {"127.0.0.1:1", nullptr, false}, // TCP 6001 on this machine: refused at once
    };
    for (const TCase& c : before)
        EXPECT_EQ(DisplayReachable(c.Display, c.Wayland, runtime.c_str()), c.Reachable)
            << (c.Display ? c.Display : "-") << " " << (c.Wayland ? c.Wayland : "-");

    // X is reached through the abstract socket, and Wayland through a file in the runtime folder.
    const TListeningSocket x("/tmp/.X11-unix/X" + number, true);
    const TListeningSocket wayland(runtime + "/wayland-test", false);
    const std::string socketPath = runtime + "/wayland-test";
    // A Wayland name is looked up in the runtime folder, an absolute path is taken as it is, and
    // when both displays are given one reachable display is enough.
    const TCase after[] = {
        {local.c_str(), nullptr, true},      {screen.c_str(), nullptr, true},
        {unix.c_str(), nullptr, true},       {nullptr, "wayland-test", true},
        {nullptr, socketPath.c_str(), true}, {":1", "wayland-test", true}, // either display will do
        {nullptr, "wayland-other", false},
    };
    for (const TCase& c : after)
        EXPECT_EQ(DisplayReachable(c.Display, c.Wayland, runtime.c_str()), c.Reachable)
            << (c.Display ? c.Display : "-") << " " << (c.Wayland ? c.Wayland : "-");

    // From the environment: an unreachable display means batch, unless Qt was asked for.
    const TScopedEnv wl("WAYLAND_DISPLAY", std::nullopt);
    // With QT_QPA_PLATFORM unset the display is actually checked; the offscreen case at the end
    // shows the other branch.
    const TScopedEnv platform("QT_QPA_PLATFORM", std::nullopt);
    // Adding one to the process id gives a different number in the same range, where nothing
    // listens.
    const std::string gone = ":" + std::to_string(50000 + (getpid() + 1) % 10000);
    const struct {
        const char* Ui;
        std::string Display;
        TFrontEndKind Kind;
    } environments[] = {
        {nullptr, local, TFrontEndKind::Qt},    {nullptr, gone, TFrontEndKind::Batch},
        {"qt", gone, TFrontEndKind::NoDisplay}, {"qt", local, TFrontEndKind::Qt},
        {"batch", gone, TFrontEndKind::Batch},
    };
    // When the display is unreachable, an explicit "qt" gives NoDisplay rather than falling back
    // to Batch.
    for (const auto& e : environments) {
        const TScopedEnv ui("MORVANE_UI", e.Ui ? std::optional<std::string>(e.Ui) : std::nullopt);
        const TScopedEnv display("DISPLAY", e.Display);
        EXPECT_EQ(ChooseFrontEndKindFromEnvironment(), e.Kind) << (e.Ui ? e.Ui : "-") << " " << e.Display;
    }
    // A Qt platform that draws on no display needs none.
    const TScopedEnv ui("MORVANE_UI", "qt");
    const TScopedEnv display("DISPLAY", gone);
    // With the offscreen platform the unreachable display is not checked at all.
    const TScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    EXPECT_EQ(ChooseFrontEndKindFromEnvironment(), TFrontEndKind::Qt);
}

} // namespace
