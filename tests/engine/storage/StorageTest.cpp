// The data folder's atomic replace under failure, its name and size guards,
// and the settings store's round trip through settings.json.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeptFile.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::SettingsStore;

namespace {

// A fresh data folder per test, and every log line the test provokes.
class DataFolderTest : public ::testing::Test {
protected:
    // Not created by SetUp, so a test can check that nothing made it. It sits inside root_, which
    // leaves room beside it for files that count as outside the data folder.
    fs::path dir;
    // Filled by the log sink. Tests compare its size to pin how many lines a failure logs, and
    // clear it between steps.
    std::vector<std::string> lines;

    void SetUp() override {
        static int counter = 0;
        // The pid keeps test processes running side by side apart, and the counter keeps the tests
        // within one process apart.
        root_ =
            fs::temp_directory_path() / ("rb-storage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        dir = root_ / "data";
        // Must be read before SetPath changes it, because TearDown hands this value back.
        previous_ = DataFolder::Path();
        DataFolder::SetPath(dir);
        // The store's state is static and outlives a test, so it is dropped once the path points
        // at the new folder.
        SettingsStore::ResetForTests();
        engine::Log::SetStderrEnabled(false);
        // The lambda holds this, so TearDown has to remove the sink before the fixture dies. The
        // view is copied into a string because it need not outlive the call.
        sink_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        engine::Log::SetStderrEnabled(true);
        SettingsStore::ResetForTests();
        DataFolder::SetPath(previous_);
        // The error_code overloads keep cleanup from throwing, for example when a test never
        // created dir.
        std::error_code ec;
        // A test that stops while dir is read-only would otherwise leave entries that remove_all
        // cannot delete.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    // Reads past DataFolder, so a check on disk contents does not depend on the code under test. A
    // file that cannot be opened gives an empty string.
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Writes in place with no name check, cap or temporary, which lets a test plant damaged files.
    // Missing parent folders are created and an existing file is truncated.
    static void Put(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on file
        // before the caller goes on.
        std::ofstream(p, std::ios::binary) << text;
    }
    // Lists hidden names too, so a leftover temporary that starts with a dot shows up. Sorted
    // because directory order is unspecified; throws if dir does not exist.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;

private:
    fs::path previous_;
    int sink_ = 0;
};

TEST_F(DataFolderTest, WriteReplacesAndReadsBack) {
    EXPECT_FALSE(fs::exists(dir));  // created on the first write, not before
    // Longer than the second text on purpose: overwriting in place without truncating would read
    // back as "secondversion, longer".
    ASSERT_TRUE(DataFolder::WriteTextAtomic("a.txt", "first version, longer"));
    ASSERT_TRUE(DataFolder::WriteTextAtomic("a.txt", "second"));
    // A read has to replace the caller's string. Appending would give "stalesecond", and the
    // failed read further down must empty it.
    std::string out = "stale";
    ASSERT_TRUE(DataFolder::ReadText("a.txt", out));
    EXPECT_EQ(out, "second");
    EXPECT_TRUE(DataFolder::Exists("a.txt"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.txt"});  // no temporary left behind

    // A missing file is the normal state before the first save: no log line.
    out = "stale";
    EXPECT_FALSE(DataFolder::ReadText("missing.txt", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(DataFolder::Delete("a.txt"));
    EXPECT_TRUE(DataFolder::Delete("a.txt"));  // already gone is no failure
    EXPECT_FALSE(DataFolder::Exists("a.txt"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(DataFolderTest, FailedWriteLeavesOldFileAndNoTemporary) {
    ASSERT_TRUE(DataFolder::WriteTextAtomic("save.dat", "old"));

    // The write itself fails half way: the file-size limit stops it after a
    // few bytes (EFBIG), as a full disk would.
    struct sigaction ignore {
    }, before{};
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the
    // code under test can handle.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &before);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tight = saved;
    // Only the soft limit drops, so it can be raised again without privileges. Of the 4096 bytes
    // at most 8 fit, which leaves a partial temporary to clean up.
    tight.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &tight);
    // The result is kept and checked later because the limit covers the whole process: a failure
    // message going to a redirected output file could be cut off too.
    bool ok = DataFolder::WriteTextAtomic("save.dat", std::string(4096, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &before, nullptr);

    EXPECT_FALSE(ok);
    EXPECT_EQ(Slurp(dir / "save.dat"), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.dat"});
    // One failure gives one line, and that line names the full path of the target, not of the
    // temporary.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find((dir / "save.dat").string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("write failed"), std::string::npos) << lines[0];

    // The rename fails: the name is taken by a folder. The temporary goes.
    lines.clear();
    // A regular file cannot be renamed over a directory, so the text is written in full and only
    // the last step fails.
    fs::create_directories(dir / "taken" / "inside");
    EXPECT_FALSE(DataFolder::WriteTextAtomic("taken", "new"));
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "inside"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"save.dat", "taken"}));
    EXPECT_EQ(lines.size(), 1u);

    // With a reason asked for, the caller logs it in its own words.
    lines.clear();
    std::string reason;
    EXPECT_FALSE(DataFolder::WriteTextAtomic("taken", "new", &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(DataFolderTest, ReadOnlyFolderRefusesWriteAndKeepsOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(DataFolder::WriteTextAtomic("save.dat", "old"));
    // Listing and opening still work, but creating an entry does not. The old file itself stays
    // writable, so a write in place would succeed here; the refusal shows that a save needs a new
    // entry in the folder.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(DataFolder::WriteTextAtomic("save.dat", "new"));
    EXPECT_FALSE(DataFolder::EnsureWritable());
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(Slurp(dir / "save.dat"), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.dat"});
    // One line for the refused write and one for the refused probe.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(DataFolderTest, EnsureWritable) {
    // None of the levels exists yet, not even root_, so the call has to create the whole chain.
    DataFolder::SetPath(dir / "nested" / "deeper");
    EXPECT_TRUE(DataFolder::EnsureWritable());
    EXPECT_TRUE(fs::is_directory(dir / "nested" / "deeper"));
    EXPECT_TRUE(fs::is_empty(dir / "nested" / "deeper"));  // the probe file is gone
    EXPECT_TRUE(lines.empty());

    // A --data-dir that names a file.
    Put(root_ / "plain-file", "x");
    // Nothing can be created below a regular file, so both calls fail, each with its own line.
    DataFolder::SetPath(root_ / "plain-file");
    EXPECT_FALSE(DataFolder::EnsureWritable());
    EXPECT_FALSE(DataFolder::WriteTextAtomic("a.txt", "x"));
    EXPECT_EQ(lines.size(), 2u);
    std::string why;
    EXPECT_FALSE(DataFolder::EnsureWritable(&why));  // the command line words it itself
    EXPECT_FALSE(why.empty());
    // Still two: passing a string for the reason moves the report to the caller and keeps it out
    // of the log.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(DataFolderTest, NamesOutsideTheFolderAreRefused) {
    // A write creates the folder first, so "../outside.txt" would reach this file if the name were
    // let through. Its text is compared at the end.
    Put(root_ / "outside.txt", "secret");
    // The rule is stricter than path resolution: "x..y" and "a\b" are ordinary file names on
    // Linux, yet both are refused. The last name needs its explicit length, since a plain C string
    // would end at the NUL and become the valid name "a".
    const std::string names[] = {
        "", ".", "..", "../outside.txt", "a/b", "/etc/passwd", "a\\b", "x..y", std::string("a\0b", 3)};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        std::string out;
        EXPECT_FALSE(DataFolder::IsValidName(name));
        EXPECT_FALSE(DataFolder::ReadText(name, out));
        EXPECT_FALSE(DataFolder::WriteTextAtomic(name, "x"));
        EXPECT_FALSE(DataFolder::Delete(name));
        EXPECT_FALSE(DataFolder::Exists(name));
        EXPECT_TRUE(DataFolder::FullPath(name).empty());
    }
    EXPECT_EQ(Slurp(root_ / "outside.txt"), "secret");
    // The name is judged before the folder is created, so a refused write leaves no trace on disk.
    EXPECT_FALSE(fs::exists(dir));
    // A leading dot alone is fine; only the name "." and names containing ".." are refused for
    // their dots.
    EXPECT_TRUE(DataFolder::IsValidName(".hidden"));
    EXPECT_TRUE(DataFolder::IsValidName("QXDataV3.dat"));
}

TEST_F(DataFolderTest, ReadRefusesFilesOverTheCap) {
    // The cap is inclusive: with a limit of 1000, a file of 1000 bytes is read and one of 1001 is
    // refused.
    Put(dir / "exact", std::string(1000, 'a'));
    Put(dir / "over", std::string(1001, 'a'));
    std::string out;
    EXPECT_TRUE(DataFolder::ReadText("exact", out, 1000));
    EXPECT_EQ(out.size(), 1000u);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(DataFolder::ReadText("over", out, 1000));
    // The string still held 1000 bytes from the read before, so this shows that a refusal clears
    // it.
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find((dir / "over").string()), std::string::npos);

    // A folder where a file is expected is an error, not a missing file.
    fs::create_directories(dir / "folder");
    EXPECT_FALSE(DataFolder::ReadText("folder", out));
    // The oversized file gave the first line and the folder the second, while a missing file would
    // have logged nothing.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(DataFolderTest, DefaultPathFollowsXdg) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned. From here on the old pointers
    // serve only to tell an unset variable from an empty one.
    std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";

    setenv("HOME", "/home/someone", 1);
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    // An empty path selects the default. It is set again after each change so that the path is
    // worked out from the new environment.
    DataFolder::SetPath({});
    EXPECT_EQ(DataFolder::Path(), fs::path("/xdg/data/rubbleton"));
    // The XDG base directory rules call for absolute paths, so a relative value counts as unset
    // and HOME decides.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    DataFolder::SetPath({});
    EXPECT_EQ(DataFolder::Path(), fs::path("/home/someone/.local/share/rubbleton"));
    unsetenv("XDG_DATA_HOME");
    DataFolder::SetPath({});
    EXPECT_EQ(DataFolder::Path(), fs::path("/home/someone/.local/share/rubbleton"));

    // No else is needed, as the variable was unset just above. The checks before this are EXPECT,
    // not ASSERT, so a failing one cannot skip the restore and leak the fake HOME into later
    // tests.
    if (oldXdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    if (oldHome)
        setenv("HOME", keepHome.c_str(), 1);
    else
        unsetenv("HOME");
}

// ---------------------------------------------------------------- settings

TEST_F(DataFolderTest, SettingsRoundTripKeepsTypes) {
    // With no file, a getter returns the default passed in, or 0 when an int is read without one.
    EXPECT_EQ(SettingsStore::GetInt("_areaFoundCount"), 0);
    EXPECT_EQ(SettingsStore::GetInt("showAds", 1), 1);
    EXPECT_EQ(SettingsStore::GetFloat("TransposerZ", -10.0f), -10.0f);
    EXPECT_EQ(SettingsStore::GetString("name", "none"), "none");
    EXPECT_FALSE(fs::exists(dir));  // reading creates nothing

    SettingsStore::SetInt("_areaFoundCount", 3);
    // The smallest int, spelled as a subtraction because 2147483648 does not fit an int literal.
    SettingsStore::SetInt("big", -2147483647 - 1);
    // 0.1f has no exact binary form and is compared with EXPECT_EQ below, so the file must hold
    // enough digits to restore the same float.
    SettingsStore::SetFloat("ComposerX", 0.1f);
    // A whole number is where a float could turn into an int on the way through text. The GetInt
    // on this key below must still miss.
    SettingsStore::SetFloat("whole", 5.0f);
    SettingsStore::SetString("ZoneA", "with \"quotes\" and ünïcode");
    SettingsStore::SetInt("replaced", 1);
    SettingsStore::SetFloat("replaced", 2.5f);  // another type replaces the value
    ASSERT_TRUE(SettingsStore::Save());

    // Drops the values in memory, so the checks that follow can only be met from the file.
    SettingsStore::ResetForTests();
    EXPECT_EQ(SettingsStore::GetInt("_areaFoundCount"), 3);
    EXPECT_EQ(SettingsStore::GetInt("big"), -2147483647 - 1);
    EXPECT_EQ(SettingsStore::GetFloat("ComposerX"), 0.1f);
    EXPECT_EQ(SettingsStore::GetFloat("whole"), 5.0f);
    EXPECT_EQ(SettingsStore::GetString("ZoneA"), "with \"quotes\" and ünïcode");
    EXPECT_EQ(SettingsStore::GetFloat("replaced"), 2.5f);

    // Wrong-type reads give the caller's default, never a conversion.
    EXPECT_EQ(SettingsStore::GetFloat("_areaFoundCount", -1.0f), -1.0f);
    EXPECT_EQ(SettingsStore::GetInt("whole", -1), -1);
    EXPECT_EQ(SettingsStore::GetInt("ZoneA", -1), -1);
    EXPECT_EQ(SettingsStore::GetString("_areaFoundCount", "d"), "d");
    // HasKey ignores the type: the key counts as present although GetInt just missed it.
    EXPECT_TRUE(SettingsStore::HasKey("whole"));

    // Changes live in memory until Save.
    SettingsStore::SetInt("_areaFoundCount", 4);
    // Throws away the unsaved 4 and takes the 3 from the file again.
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("_areaFoundCount"), 3);
    EXPECT_TRUE(lines.empty());
}

TEST_F(DataFolderTest, SettingsDeleteKeyAndDeleteAll) {
    SettingsStore::SetInt("a", 1);
    SettingsStore::SetInt("b", 2);
    SettingsStore::SetFloat("c", 3.0f);
    ASSERT_TRUE(SettingsStore::Save());

    // The deletion shows in memory at once, but reaches the file only with the Save below. That is
    // why the key is checked both before and after the reset.
    SettingsStore::DeleteKey("a");
    EXPECT_FALSE(SettingsStore::HasKey("a"));
    EXPECT_EQ(SettingsStore::GetInt("a", 7), 7);
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::ResetForTests();
    EXPECT_FALSE(SettingsStore::HasKey("a"));
    EXPECT_TRUE(SettingsStore::HasKey("b"));

    // The file still holds "b" and "c" until the Save, after which a reload must find neither.
    SettingsStore::DeleteAll();
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::ResetForTests();
    EXPECT_FALSE(SettingsStore::HasKey("b"));
    EXPECT_FALSE(SettingsStore::HasKey("c"));
    EXPECT_EQ(SettingsStore::GetInt("b", 9), 9);
}

TEST_F(DataFolderTest, DamagedSettingsFileStartsEmptyOrDropsBadEntries) {
    struct Case {
        const char* text;
        int expectA;  // GetInt("a", -1) after loading
        // Lines for the whole load, not for each bad entry.
        size_t logLines;
    };
    // The first five texts are unusable as a whole, so even the "a" in the cut-short one is lost.
    // In the sixth, "two", 1.5 and 99999999999 (past the int maximum of 2147483647) are dropped
    // with one line between them, and "a" stays. In the seventh, 1e300 is beyond the float range.
    // An unknown section is no damage and logs nothing.
    const Case cases[] = {
        {"", -1, 1},
        {"not json at all", -1, 1},
        {"{\"int\":{\"a\":1}", -1, 1},  // cut short
        {"[1,2,3]", -1, 1},
        {"{\"int\":\"a\"}", -1, 1},
        {"{\"int\":{\"a\":1,\"b\":\"two\",\"c\":1.5,\"d\":99999999999}}", 1, 1},
        {"{\"int\":{\"a\":4},\"float\":{\"f\":\"x\",\"g\":1e300},\"string\":{\"s\":5}}", 4, 1},
        {"{\"int\":{\"a\":2},\"later\":{\"unknown\":true}}", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Put(dir / "settings.json", c.text);
        lines.clear();
        // Forces a fresh load on the next access. The three lookups below share that load, or the
        // line count would be higher than the table says.
        SettingsStore::ResetForTests();
        EXPECT_EQ(SettingsStore::GetInt("a", -1), c.expectA);
        EXPECT_FALSE(SettingsStore::HasKey("b"));
        EXPECT_FALSE(SettingsStore::HasKey("g"));
        EXPECT_EQ(lines.size(), c.logLines);
    }

    // The next save after a change replaces the damaged file with a good one.
    Put(dir / "settings.json", "garbage");
    SettingsStore::ResetForTests();
    SettingsStore::SetInt("a", 5);
    ASSERT_TRUE(SettingsStore::Save());
    // Loading the garbage logged a line; clearing here limits the last check to the reload of the
    // repaired file.
    lines.clear();
    SettingsStore::ResetForTests();
    EXPECT_EQ(SettingsStore::GetInt("a"), 5);
    EXPECT_TRUE(lines.empty());
}

TEST_F(DataFolderTest, SettingsSaveFailureIsReportedAndRetried) {
    Put(root_ / "plain-file", "x");
    DataFolder::SetPath(root_ / "plain-file");
    SettingsStore::ResetForTests();
    SettingsStore::SetInt("a", 1);
    EXPECT_FALSE(SettingsStore::Save());
    EXPECT_EQ(lines.size(), 1u);  // the write: a file under a non-folder is missing, not damaged

    // Still unsaved, so a later save to a good folder writes it.
    DataFolder::SetPath(dir);
    // No setter ran since the failed save, so this works only if the failure left the change
    // marked as unsaved and the new path left the values in memory.
    EXPECT_TRUE(SettingsStore::Save());
    SettingsStore::ResetForTests();
    EXPECT_EQ(SettingsStore::GetInt("a"), 1);
}

// ---- special files, temporaries, backups --------------------------------

TEST_F(DataFolderTest, SpecialFilesAreRefusedAtOnceNeverWaitedOn) {
    fs::create_directories(dir);
    // A plain open of a FIFO for reading blocks until a writer appears, so a read that does not
    // guard against it would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    for (const char* name : {"fifo", "folder"}) {
        SCOPED_TRACE(name);
        std::string out = "stale", why;
        EXPECT_EQ(DataFolder::Read(name, out, DataFolder::kDefaultMaxBytes, &why), DataFolder::ReadStatus::Failed);
        EXPECT_EQ(out, "");
        EXPECT_EQ(why, "not a regular file");
    }
    // A FIFO where the settings live: the store starts empty, and its next
    // save moves the FIFO aside instead of writing into it.
    ASSERT_EQ(::mkfifo((dir / "settings.json").c_str(), 0600), 0);
    EXPECT_EQ(SettingsStore::GetInt("a", -1), -1);
    SettingsStore::SetInt("a", 3);
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_TRUE(fs::is_regular_file(dir / "settings.json"));
    // Still a FIFO under the new name, so it was renamed, not read and copied.
    EXPECT_EQ(fs::status(dir / "settings.json.damaged-1").type(), fs::file_type::fifo);
}

TEST_F(DataFolderTest, NothingAtATemporaryNameBlocksASave) {
    fs::create_directories(dir);
    Put(root_ / "outside.txt", "keep me");
    // What an older build or a crash could leave: the old fixed temporary
    // name as a folder or a planted link, and temporaries of a dead process.
    fs::create_directories(dir / ".save.dat.tmp" / "x");
    fs::create_symlink(root_ / "outside.txt", dir / ".settings.json.tmp");
    // The child exits at once and is then reaped, which leaves a pid that belongs to no running
    // process. _exit keeps it from running the test program's exit handlers or flushing its
    // buffers a second time.
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // Temporaries are named by target, owner's pid and a number, as in ".save.dat.1234.1.tmp". The
    // pid tells a leftover from a file still being written.
    const std::string deadTemp = ".save.dat." + std::to_string(dead) + ".1.tmp";
    // The parent process is certainly alive and is not this one, so it stands for a second running
    // copy.
    const std::string liveTemp = ".save.dat." + std::to_string(::getppid()) + ".1.tmp";
    Put(dir / deadTemp, "half");
    // Writing through this link would change outside.txt, which the check on "keep me" would
    // catch.
    fs::create_symlink(root_ / "outside.txt", dir / (".settings.json." + std::to_string(dead) + ".9.tmp"));
    Put(dir / liveTemp, "another copy of the game is writing this");
    DataFolder::SetPath(dir);  // a fresh start: the next write clears leftovers first

    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(DataFolder::WriteTextAtomic("save.dat", "v" + std::to_string(i)));
        EXPECT_TRUE(DataFolder::WriteTextAtomic("settings.json", "{}"));
    }
    EXPECT_EQ(Slurp(dir / "save.dat"), "v2");
    EXPECT_EQ(Slurp(root_ / "outside.txt"), "keep me");
    EXPECT_FALSE(fs::exists(dir / deadTemp));
    // Asks about the link itself, not about the file it points to.
    EXPECT_FALSE(fs::is_symlink(dir / (".settings.json." + std::to_string(dead) + ".9.tmp")));
    EXPECT_TRUE(fs::exists(dir / liveTemp)) << "a live process's temporary stays";
    EXPECT_TRUE(lines.empty());
}

TEST_F(DataFolderTest, TwoCopiesOfTheGameOnOneFolderNeverFailEachOthersSaves) {
    ASSERT_TRUE(DataFolder::WriteTextAtomic("QXDataV3.dat", "start"));
    std::vector<pid_t> kids;
    // Copy 0 writes only 'a' and copy 1 only 'b', so the final text shows whether two saves were
    // mixed.
    for (int k = 0; k < 2; ++k) {
        pid_t pid = ::fork();
        if (pid == 0) {
            // A failed EXPECT in the child would not reach the parent, so failures are counted and
            // passed on through the exit status.
            int failures = 0;
            for (int i = 0; i < 300; ++i)
                failures +=
                    DataFolder::WriteTextAtomic("QXDataV3.dat", std::string(2000, char('a' + k)), nullptr) ? 0 : 1;
            ::_exit(failures == 0 ? 0 : 1);
        }
        kids.push_back(pid);
    }
    for (pid_t pid : kids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The exit status means something only after a normal exit, so a child killed by a signal
        // fails here as well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed in copy " << pid;
    }
    const std::string last = Slurp(dir / "QXDataV3.dat");
    // Either copy may finish last, but the file must be one complete save, never a blend or a
    // short one.
    EXPECT_TRUE(last == std::string(2000, 'a') || last == std::string(2000, 'b'));
    EXPECT_EQ(Entries(), std::vector<std::string>{"QXDataV3.dat"});
}

// A check that accepts "good ..." texts and remembers the last one.
struct GoodText {
    // Set only by an accepted text, so it tells which version was really loaded.
    std::string seen;
    // The returned function points at this object, which must outlive every use of it.
    engine::KeptFile::Check check() {
        return [this](std::string_view text, std::string& why) {
            // rfind from position 0 tests only the start of the text. The comma sets the reason
            // and then yields false.
            if (text.rfind("good", 0) != 0) return why = "not good", false;
            seen = std::string(text);
            return true;
        };
    }
};

TEST_F(DataFolderTest, AFileThatCannotBeReadIsMovedAsideAndTheBackupLoads) {
    using engine::KeptFile;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    // Each entry fails for its own reason. "gOod 2" is refused by the check. The padded text still
    // starts with "good" and is refused only for its size, 6 + 300 = 306 bytes against a cap of
    // 256. The folder and the FIFO are not regular files.
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& p) { fs::remove(p), fs::create_directories(p / "inside"); }},
        {"one byte changed", [](const fs::path& p) { Put(p, "gOod 2"); }},
        {"padded past the cap", [](const fs::path& p) { Put(p, "good 2" + std::string(300, ' ')); }},
        {"a FIFO", [](const fs::path& p) { fs::remove(p), ::mkfifo(p.c_str(), 0600); }},
    };
    GoodText good;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the files set aside by the previous case, so the numbering starts at damaged-1
        // again.
        fs::remove_all(dir);
        ASSERT_TRUE(KeptFile::Write("save.dat", "good 1", good.check(), nullptr, true, 256));
        // The second write turns the file it replaces into the backup: "good 2" is current and
        // "good 1" is in save.dat.bak.
        ASSERT_TRUE(KeptFile::Write("save.dat", "good 2", good.check(), nullptr, true, 256));
        EXPECT_EQ(Slurp(dir / "save.dat.bak"), "good 1");
        c.damage(dir / "save.dat");
        lines.clear();
        // Write was given the same check and may have set this, so it is cleared to hold only what
        // Read accepts.
        good.seen.clear();

        EXPECT_EQ(KeptFile::Read("save.dat", good.check(), 256), KeptFile::From::Backup);
        EXPECT_EQ(good.seen, "good 1");
        EXPECT_EQ(Slurp(dir / "save.dat"), "good 1") << "put back at once";
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "save.dat.damaged-1"))) << "never overwritten";
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("moved aside to save.dat.damaged-1"), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("loaded the backup " + (dir / "save.dat.bak").string()), std::string::npos) << lines[1];
    }

    // Only the newest few damaged files are kept; a missing file is a new
    // game, backup or not.
    for (int i = 0; i < 5; ++i) {
        Put(dir / "save.dat", "bad");
        KeptFile::Read("save.dat", good.check(), 256);
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"save.dat", "save.dat.bak", "save.dat.damaged-4",
                                                   "save.dat.damaged-5", "save.dat.damaged-6"}));
    fs::remove(dir / "save.dat");
    // The backup is still there but is not used: it stands in for a damaged file, not for a
    // missing one.
    EXPECT_EQ(KeptFile::Read("save.dat", good.check(), 256), KeptFile::From::Nothing);

    // Damaged with a damaged backup: both go aside, nothing loads, and the
    // next write does not bring either back.
    Put(dir / "save.dat", "bad");
    Put(dir / "save.dat.bak", "bad too");
    EXPECT_EQ(KeptFile::Read("save.dat", good.check(), 256), KeptFile::From::Nothing);
    EXPECT_FALSE(fs::exists(dir / "save.dat.bak"));
    // The backup has its own numbering, so it starts at 1 although save.dat is already past 6.
    EXPECT_TRUE(fs::exists(dir / "save.dat.bak.damaged-1"));
}

TEST_F(DataFolderTest, AWriteNeverReplacesAFileItCouldNotRead) {
    using engine::KeptFile;
    GoodText good;
    Put(dir / "save.dat", "damaged since the game started");
    // No Read came first, so Write itself has to check the file it is about to replace.
    ASSERT_TRUE(KeptFile::Write("save.dat", "good new", good.check(), nullptr));
    EXPECT_EQ(Slurp(dir / "save.dat.damaged-1"), "damaged since the game started");
    EXPECT_FALSE(fs::exists(dir / "save.dat.bak")) << "damage is not a backup";
    // A fresh start drops the old backup instead of keeping it.
    ASSERT_TRUE(KeptFile::Write("save.dat", "good newer", good.check(), nullptr));
    // The existing "good new" passed the check, so this time it became the backup.
    EXPECT_EQ(Slurp(dir / "save.dat.bak"), "good new");
    // The last argument, false, removes the existing backup and makes none from "good newer".
    ASSERT_TRUE(KeptFile::Write("save.dat", "good fresh", good.check(), nullptr, false));
    EXPECT_FALSE(fs::exists(dir / "save.dat.bak"));
}

TEST_F(DataFolderTest, SettingsKeepABackupAndClearDataDropsIt) {
    SettingsStore::SetInt("_areaFoundCount", 4);
    ASSERT_TRUE(SettingsStore::Save());
    // Two saves are needed: the first puts 4 into the file, and the second moves that version to
    // the backup and writes 5.
    SettingsStore::SetInt("_areaFoundCount", 5);
    ASSERT_TRUE(SettingsStore::Save());
    Put(dir / "settings.json", "{\"int\":{\"_areaFoundCount\":5}");  // cut short
    SettingsStore::ResetForTests();
    EXPECT_EQ(SettingsStore::GetInt("_areaFoundCount"), 4);

    SettingsStore::DeleteAll();
    ASSERT_TRUE(SettingsStore::Save());
    // If the backup survived, later damage to settings.json would bring the cleared values back.
    EXPECT_FALSE(fs::exists(dir / "settings.json.bak"));
    SettingsStore::ResetForTests();
    EXPECT_FALSE(SettingsStore::HasKey("_areaFoundCount"));
}

}  // namespace
