/*
 * Tests a store of typed settings kept in an SQLite file, from plain round trips to killed
 * processes, damaged files and folders that cannot be written. Each test gets its own temporary
 * folder, and the parameterised fixtures build on the same one. The usual path is to open a store,
 * set values, save, let that store go and open another on the same file, because a save still held
 * by one store is refused to the next. Results are also checked from outside the store, by a
 * separate SQLite connection, by raw file bytes and by captured log messages. Crash tests run the
 * store in a forked child that kills itself.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::SettingsStore;

namespace {

// A missing file reads as an empty string, since the iterators are at their end from the start.
// Binary mode keeps each byte as it is, which the comparisons of damaged files need.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so a store opened next sees all
// the bytes.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Opens read-write and creates a missing file, which Spoil relies on to build databases from
// nothing. The ASSERT leaves only this helper; the calling test carries on after it.
void Exec(const fs::path& db, const char* sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(h);
}

// What a separate connection sees on disk for `key`: "<type>:<value>", or "" when absent.
std::string RawRow(const fs::path& db, const std::string& key) {
    sqlite3* h = nullptr;
    std::string out;
    // Read-only, so looking at a file that is not there does not create it.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT typeof(value), CAST(value AS TEXT) FROM settings WHERE key = ?",
                           -1, &s, nullptr);
        // The length is passed explicitly, so a key is bound whole even if it contains a NUL byte.
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // An int 77 under the key comes out as "integer:77" and a float 0.5 as "real:0.5", so the
        // tests check the stored type along with the value.
        if (sqlite3_step(s) == SQLITE_ROW)
            out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + ":" +
                  reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        sqlite3_finalize(s);
    }
    // Also reached when the open failed, because SQLite usually hands out a handle even then, and
    // closing a null one does nothing.
    sqlite3_close(h);
    return out;
}

// Lists the damaged files that were set aside. A log moved along with its file ends in "-wal" and
// is left out, so one damaged save counts once. Directory order is unspecified, so callers either
// expect a single entry or sort.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("save.db.corrupt-") && !name.ends_with("-wal"))
            out.push_back(e.path());
    }
    return out;
}

// Root ignores file permissions; drop that override from this thread for a scope so a read-only
// folder is read-only for the store as well.
class ScopedNoPermissionOverride {
public:
    // If either system call fails, active_ stays false and the thread keeps its rights. Tests
    // therefore cannot take the drop for granted and check for themselves whether writing is
    // really barred.
    ScopedNoPermissionOverride() {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Version 3 of the capability interface spreads the bits over two 32-bit words. These
        // three are numbers 1, 2 and 3, so the mask is 2 + 4 + 8 = 14 and only the first word
        // needs changing.
        const unsigned mask =
            (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        // Only the effective set is reduced. The permitted set keeps the bits, and that is what
        // lets the destructor raise them again.
        reduced[0].effective &= ~mask;
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~ScopedNoPermissionOverride() {
        if (active_) syscall(SYS_capset, &header_, saved_);
    }

private:
    // Process id 0 means the calling thread. Other threads already running keep their rights,
    // while a thread started inside the scope inherits the reduced set.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

// Owns the temporary folder and names the save file in it, without creating that file: each test
// decides what is there before the first open.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        std::string tmpl = (fs::temp_directory_path() / "zorbul-store-XXXXXX").string();
        // mkdtemp creates the folder and writes its final name over the X characters in place, so
        // tmpl holds the real path afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = dir_ / "save.db";
    }
    void TearDown() override {
        std::error_code ec;
        // Entries of a read-only folder cannot be deleted, so every folder gets its owner rights
        // back before remove_all. The error_code overloads keep a failed cleanup from throwing out
        // of the teardown.
        for (const auto& e : fs::recursive_directory_iterator(dir_, ec))
            if (e.is_directory(ec)) fs::permissions(e.path(), fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
        engine::Log::SetConsoleEnabled(true);
    }

    fs::path dir_;
    fs::path path_;
};

// --- values --------------------------------------------------------------------------------

using StoredValue = std::variant<int, float, std::string>;
// The alternative held by the variant decides which setter Store calls and which getter
// ExpectEntries wants the value from.
struct Entry {
    std::string key;
    StoredValue value;
};

// Samples at the edges of each type: integer limits, floats that are whole, tiny or infinite, text
// that looks like a number, and text with a NUL inside, whose length is given so that it is not
// cut after the first letter. Floats are stored as SQLite reals, which are doubles and hold each
// float exactly, so the tests may compare with plain equality.
const std::vector<Entry>& SampleEntries() {
    static const std::vector<Entry> entries = {
        {"zero", 0},
        {"minusOne", -1},
        {"intMin", INT_MIN},
        {"intMax", INT_MAX},
        {"wholeFloat", 3.0f},  // must come back a float, not the integer 3
        {"negFloat", -0.5f},
        {"tinyFloat", 1e-30f},
        {"maxFloat", std::numeric_limits<float>::max()},
        {"infFloat", std::numeric_limits<float>::infinity()},
        {"emptyString", std::string()},
        {"digits", std::string("123")},  // must stay text
        {"PlayerName", std::string("Guest")},
        {"unicode", std::string("h\xc3\xa9llo \xe2\x9c\x93")},
        {"embeddedNul", std::string("a\0b", 3)},
        {"long", std::string(20000, 'x')},
        {"", 42},  // the empty key is a key like any other
    };
    return entries;
}

// A variant holds one alternative at a time, so exactly one of the three branches runs.
void Store(SettingsStore& s, const Entry& e) {
    if (auto* i = std::get_if<int>(&e.value)) s.SetInt(e.key, *i);
    if (auto* f = std::get_if<float>(&e.value)) s.SetFloat(e.key, *f);
    if (auto* str = std::get_if<std::string>(&e.value)) s.SetString(e.key, *str);
}

// Each key reads back under its own type and as the default under the other two.
void ExpectEntries(const SettingsStore& s, const char* when) {
    // No sample uses these defaults, so a default that comes back cannot be mistaken for a stored
    // value.
    constexpr int kIntDef = 987654;
    constexpr float kFloatDef = 9.75f;
    const std::string kStrDef = "default";
    for (const Entry& e : SampleEntries()) {
        SCOPED_TRACE(std::string(when) + ", key '" + e.key + "'");
        EXPECT_TRUE(s.HasKey(e.key));
        const int* i = std::get_if<int>(&e.value);
        const float* f = std::get_if<float>(&e.value);
        const std::string* str = std::get_if<std::string>(&e.value);
        // For "digits", which holds the text "123", GetInt must give 987654 and GetFloat 9.75,
        // while GetString gives "123". No getter converts between types.
        EXPECT_EQ(s.GetInt(e.key, kIntDef), i ? *i : kIntDef);
        EXPECT_EQ(s.GetFloat(e.key, kFloatDef), f ? *f : kFloatDef);
        EXPECT_EQ(s.GetString(e.key, kStrDef), str ? *str : kStrDef);
    }
}

// The entries are checked twice, first from memory and then from the file through a new store. A
// type lost on the way to disk shows only in the second check.
TEST_F(SettingsStoreTest, EachTypeRoundTripsAndMismatchedReadsGiveTheDefault) {
    {
        // The block ends this store's life, which frees the save for the store opened below.
        SettingsStore s;
        ASSERT_TRUE(s.Open(path_));
        for (const Entry& e : SampleEntries())
            Store(s, e);
        ExpectEntries(s, "before save");
        ASSERT_TRUE(s.Save());
        EXPECT_FALSE(s.IsDirty());
    }
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(path_));
    ExpectEntries(reopened, "after reopen");
    EXPECT_FALSE(reopened.HasKey("absent"));
    EXPECT_EQ(reopened.GetInt("absent", -1), -1);
}

// The integer is saved first, so the second save has to change the type of a row already in the
// file, not just insert a new one.
TEST_F(SettingsStoreTest, SettingAnotherTypeReplacesTheValue) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("k", 7);
        ASSERT_TRUE(s.Save());
        s.SetString("k", "seven");
        ASSERT_TRUE(s.Save());
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetString("k"), "seven");
}

// Integers written by another tool (sqlite3 by hand, say): those that fit read as ints, wider
// ones as their decimal text, so a 64-bit count is not lost.
TEST_F(SettingsStoreTest, AnIntegerWiderThanAnIntLoadsAsItsText) {
    {
        // A store makes the file first, so that the table is there for the hand-written rows.
        SettingsStore s;
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("made", 1);
        ASSERT_TRUE(s.Save());
    }
    // The value for "low" is one below the smallest 32-bit int and "ticks" is far above the
    // largest, so both must load as text. -42 fits and stays an int.
    Exec(path_,
         "INSERT OR REPLACE INTO settings VALUES ('ticks', 639012345678901234), ('small', -42), "
         "('low', -2147483649);");
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_EQ(s.GetString("ticks"), "639012345678901234");
    EXPECT_EQ(s.GetInt("ticks", -1), -1);
    EXPECT_EQ(s.GetString("low"), "-2147483649");
    EXPECT_EQ(s.GetInt("small"), -42);
}

// The refused value must leave no trace: the old 0.5 still reads back, and the store is not dirty,
// so no save is due either.
TEST_F(SettingsStoreTest, NaNIsRefusedAndTheOldValueKept) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    s.SetFloat("volume", 0.5f);
    ASSERT_TRUE(s.Save());
    LogCapture log;
    s.SetFloat("volume", std::nanf(""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NaN"));
    EXPECT_EQ(s.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(s.IsDirty());
}

// "Coins" and "coins" have to live side by side in memory and as separate rows in the file. A key
// column that ignored case would merge them, and one of 500 and 3 would be lost.
TEST_F(SettingsStoreTest, KeysAreCaseSensitive) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("Coins", 500);
        s.SetInt("coins", 3);
        s.SetInt("FirstTime", 1);
        ASSERT_TRUE(s.Save());
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_EQ(s.GetInt("Coins"), 500);
    EXPECT_EQ(s.GetInt("coins"), 3);
    EXPECT_EQ(s.GetInt("FirstTime"), 1);
    EXPECT_FALSE(s.HasKey("firstTime"));
    EXPECT_FALSE(s.HasKey("COINS"));
}

// Three sessions on one file. The first deletes single keys that have been saved, set again or
// never saved; the second checks the result and wipes everything; the third checks that the wipe
// reached the disk.
TEST_F(SettingsStoreTest, DeletionsArePersisted) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("a", 1);
        s.SetFloat("b", 2.f);
        s.SetString("c", "3");
        s.SetInt("d", 4);
        ASSERT_TRUE(s.Save());
        s.DeleteKey("b");
        s.DeleteKey("d");
        s.SetInt("d", 40);  // deleted and set again before the save: the new value wins
        s.SetInt("e", 5);
        s.DeleteKey("e");  // never saved, deleted again
        EXPECT_FALSE(s.HasKey("b"));
        ASSERT_TRUE(s.Save());
    }
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path_));
        EXPECT_TRUE(s.HasKey("a"));
        EXPECT_FALSE(s.HasKey("b"));
        EXPECT_TRUE(s.HasKey("c"));
        EXPECT_EQ(s.GetInt("d"), 40);
        EXPECT_FALSE(s.HasKey("e"));

        // The wipe covers what was there before it and nothing set after it, so "afterWipe" must
        // be the key that survives the save.
        s.DeleteAll();
        EXPECT_FALSE(s.HasKey("a"));
        s.SetInt("afterWipe", 1);
        ASSERT_TRUE(s.Save());
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("c"));
    EXPECT_FALSE(s.HasKey("d"));
    EXPECT_EQ(s.GetInt("afterWipe"), 1);
}

// Each text serves as both key and value, so quotes, wildcards and parameter markers pass through
// both places.
TEST_F(SettingsStoreTest, KeysAndValuesAreStoredVerbatimNeverAsSql) {
    const std::vector<std::string> nasty = {
        "'); DROP TABLE x;--",  "'); DROP TABLE settings;--", "\" OR 1=1 --",
        "100% _like_ \\escape", "?1 ?2 :name @x $y",
    };
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("Coins", 77);
        for (const std::string& text : nasty)
            s.SetString(text, text);
        ASSERT_TRUE(s.Save());
    }
    // The rows are exactly what was set, as another reader of the file sees them.
    for (const std::string& text : nasty)
        EXPECT_EQ(RawRow(path_, text), "text:" + text);
    // This row also shows that the table itself outlived the texts that ask for it to be dropped.
    EXPECT_EQ(RawRow(path_, "Coins"), "integer:77");

    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_EQ(s.GetInt("Coins"), 77);
    for (const std::string& text : nasty)
        EXPECT_EQ(s.GetString(text), text) << text;
}

// --- flushing ------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, AutoFlushSavesAtMostOncePerInterval) {
    // The caller passes the time in, so the test steps through the intervals without sleeping.
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_FALSE(s.MaybeAutoFlush(0.0)) << "nothing dirty, nothing to write";

    s.SetInt("Coins", 1);
    EXPECT_TRUE(s.MaybeAutoFlush(10.0)) << "the first change after a quiet spell goes out at once";
    EXPECT_EQ(RawRow(path_, "Coins"), "integer:1");

    s.SetInt("Coins", 2);
    // The last flush was at 10.0 and the default interval is 3: 12.9 is 2.9 later and must wait,
    // 13.0 is exactly 3 later and goes through.
    EXPECT_FALSE(s.MaybeAutoFlush(12.9));
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(RawRow(path_, "Coins"), "integer:1");
    EXPECT_TRUE(s.MaybeAutoFlush(13.0));
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(RawRow(path_, "Coins"), "integer:2");

    // The new interval counts from the last flush at 13.0, so 13.5 is just late enough.
    s.SetAutoFlushInterval(0.5);
    s.SetInt("Coins", 3);
    EXPECT_TRUE(s.MaybeAutoFlush(13.5));
    EXPECT_EQ(RawRow(path_, "Coins"), "integer:3");

    s.SetInt("Coins", 4);
    // The time is now 13.4 before the last flush. A plain check of the elapsed time would see a
    // negative number and hold saves back until the clock had caught up.
    EXPECT_TRUE(s.MaybeAutoFlush(0.1)) << "a restarted clock must not hold saves back";
    EXPECT_EQ(RawRow(path_, "Coins"), "integer:4");
}

// Setting a value equal to the stored one does not mark the store dirty, so code that sets the
// same value over and over causes no commits.
TEST_F(SettingsStoreTest, SettingTheSameValueWritesNothing) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    s.SetInt("Music", 1);
    s.SetString("PlayerName", "Ann");
    ASSERT_TRUE(s.Save());
    s.SetInt("Music", 1);
    s.SetString("PlayerName", "Ann");
    EXPECT_FALSE(s.IsDirty());
}

// Another connection holding the write lock makes every write fail with SQLITE_BUSY.
TEST_F(SettingsStoreTest, FailedSaveKeepsValuesDirtyAndRetries) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    s.SetInt("Coins", 100);
    ASSERT_TRUE(s.Save());

    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &locker), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without having to write anything.
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    // Three changes to one key are pending when the save fails. The last one wins, so both memory
    // and the later retry must give 300.
    s.SetInt("Coins", 250);
    s.DeleteKey("Coins");
    s.SetInt("Coins", 300);
    s.SetString("PlayerName", "Ann");
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "saving to"));
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(s.GetInt("Coins"), 300) << "a failed save must not touch the values in memory";

    // The auto-flush retries at its own pace, not every frame.
    log.Clear();
    // A failed attempt uses up the interval as a good one does. The try at 50.0 fails and logs one
    // message, 51.0 is only 1 later and makes no attempt, so the count stays at one. At 53.0, 3
    // after the failure, the retry is due.
    EXPECT_FALSE(s.MaybeAutoFlush(50.0));
    EXPECT_EQ(log.Count("saving to"), 1);
    EXPECT_FALSE(s.MaybeAutoFlush(51.0));
    EXPECT_EQ(log.Count("saving to"), 1);

    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    // The same pending changes go out now that the lock is gone; nothing has been set again since
    // the failure.
    EXPECT_TRUE(s.MaybeAutoFlush(53.0));
    EXPECT_FALSE(s.IsDirty());
    s.Close();

    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(path_));
    EXPECT_EQ(reopened.GetInt("Coins"), 300);
    EXPECT_EQ(reopened.GetString("PlayerName"), "Ann");
}

// After a save that failed, a reload holds what is on disk and nothing of what was lost; the
// file stays the store's own.
TEST_F(SettingsStoreTest, ReloadHoldsWhatIsOnDisk) {
    SettingsStore s;
    // Before the first Open there is no path to read from, so Reload reports failure.
    EXPECT_FALSE(s.Reload()) << "no file to read";
    ASSERT_TRUE(s.Open(path_));
    s.SetInt("Coins", 100);
    s.SetString("PlayerName", "Ann");
    ASSERT_TRUE(s.Save());

    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // One changed key, one new key and one deleted key, so the reload has to undo each kind of
    // unsaved change.
    s.SetInt("Coins", 250);
    s.SetInt("uLevels0", 3);
    s.DeleteKey("PlayerName");
    EXPECT_FALSE(s.Save());
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);

    ASSERT_TRUE(s.Reload());
    EXPECT_TRUE(s.IsPersistent());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(s.GetInt("Coins"), 100);
    EXPECT_FALSE(s.HasKey("uLevels0"));
    EXPECT_EQ(s.GetString("PlayerName"), "Ann");
    // The reload must leave the store able to write, not only to read.
    s.SetInt("Coins", 300);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(RawRow(path_, "Coins"), "integer:300");
}

// The instance is shared by the whole process, so the test closes it both before use and at the
// end, leaving nothing open for other tests.
TEST_F(SettingsStoreTest, InstanceIsInMemoryUntilOpenedAndCloseFlushes) {
    SettingsStore& store = SettingsStore::Instance();
    EXPECT_EQ(&store, &SettingsStore::Instance());
    store.Close();  // whatever another test left open
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("early", 1);  // works, but only in memory
    EXPECT_EQ(store.GetInt("early"), 1);
    // Without a file there is nowhere to save to, and Save says so rather than reporting success.
    EXPECT_FALSE(store.Save());

    // Neither folder exists yet; OpenDefault has to create both levels before it can put save.db
    // there.
    const fs::path saveDir = dir_ / "nested" / "zorbul-arena";
    ASSERT_TRUE(store.OpenDefault(saveDir));
    EXPECT_EQ(store.Path(), saveDir / "save.db");
    EXPECT_FALSE(store.HasKey("early")) << "the file's contents replace the memory-only ones";
    store.SetInt("Coins", 640);
    store.Close();  // the runtime's exit path: no explicit Save
    EXPECT_FALSE(store.IsPersistent());
    // Close writes the values out and then empties the store, so a later open starts without
    // leftovers.
    EXPECT_FALSE(store.HasKey("Coins"));

    SettingsStore reopened;
    ASSERT_TRUE(reopened.OpenDefault(saveDir));
    EXPECT_EQ(reopened.GetInt("Coins"), 640);
}

// --- crashes -------------------------------------------------------------------------------

// Runs `child` on a store open at `path` in a forked process, then kills that process with
// SIGKILL while the store is still open. `child` returns non-zero to report a failure instead.
template <typename Fn>
void RunAndKill(const fs::path& path, Fn child) {
    // The store is opened in the child, after the fork, because an SQLite connection must not be
    // carried across one. The parent must not have the same save open, or the child's Open is
    // refused and it exits with code 2.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SettingsStore s;
        if (!s.Open(path)) _exit(2);
        // _exit skips the exit handlers and destructors inherited from the test program, so the
        // child cannot run the parent's cleanup.
        if (int code = child(s)) _exit(code);
        // SIGKILL cannot be caught, so the store's destructor never runs and nothing is flushed or
        // merged on the way out. Code 99 would mean that the signal did not end the process.
        raise(SIGKILL);
        _exit(99);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child that returned an error code has exited normally, so the test stops here and shows
    // the code.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with code " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

// Each round overwrites the values of the round before, so a lost commit would show up as older
// numbers.
TEST_F(SettingsStoreTest, EverySavedValueSurvivesAKill) {
    constexpr int kRounds = 5, kKeys = 30;
    RunAndKill(path_, [&](SettingsStore& s) {
        for (int round = 1; round <= kRounds; ++round) {
            for (int k = 0; k < kKeys; ++k) {
                // In round 5 with k = 7 the int is 5007, the float 5.875 and the string eight
                // times 'f'. Eighths are exact in binary, so the floats compare equal after
                // reading back.
                s.SetInt("int" + std::to_string(k), round * 1000 + k);
                s.SetFloat("float" + std::to_string(k), round + k / 8.f);
                s.SetString("str" + std::to_string(k), std::string(k + 1, char('a' + round)));
            }
            if (round == kRounds) s.DeleteKey("int0");
            if (!s.Save()) return 3;
        }
        s.SetInt("neverSaved", 1);
        return 0;
    });
    // A clean close would have merged the log into the file. Its presence shows that the next open
    // really has something to recover.
    ASSERT_TRUE(fs::exists(fs::path(path_.string() + "-wal")))
        << "the killed process left its log unmerged";

    LogCapture log;
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "a killed process leaves no damage";
    EXPECT_FALSE(s.HasKey("int0"));
    // Starts at 1, since int0 was deleted in the last round.
    for (int k = 1; k < kKeys; ++k)
        EXPECT_EQ(s.GetInt("int" + std::to_string(k)), kRounds * 1000 + k);
    for (int k = 0; k < kKeys; ++k) {
        EXPECT_EQ(s.GetFloat("float" + std::to_string(k)), kRounds + k / 8.f);
        EXPECT_EQ(s.GetString("str" + std::to_string(k)), std::string(k + 1, char('a' + kRounds)));
    }
    EXPECT_FALSE(s.HasKey("neverSaved")) << "values set after the last Save are not on disk";
}

// The periodic and scene-change flushes commit on the writer thread: values set meanwhile stay
// dirty for the next save, and an explicit save waits for the writer, so an older background
// batch never lands over it and everything is on disk when Save returns.
TEST_F(SettingsStoreTest, BackgroundSavesCommitInOrderAndExplicitSavesWaitForThem) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    s.SetInt("a", 1);
    // The pending changes go to the writer thread as one batch, and the store stops being dirty
    // right away, whether or not the batch has landed yet.
    ASSERT_TRUE(s.SaveInBackground());
    EXPECT_FALSE(s.IsDirty());
    s.SetInt("a", 2);
    s.SetString("b", "five");
    EXPECT_TRUE(s.IsDirty()) << "set after the hand-over: waits for the next save";
    ASSERT_TRUE(s.SaveInBackground());
    // The writer may still be busy with 2 when 3 is saved here. The row must end at 3, which it
    // would not if the older batch could land last. Deleting "gone", which was never set, must not
    // make the save fail.
    s.SetInt("a", 3);
    s.DeleteKey("gone");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(RawRow(path_, "a"), "integer:3");
    EXPECT_EQ(RawRow(path_, "b"), "text:five");

    s.SetFloat("c", 0.5f);
    s.DeleteKey("b");
    ASSERT_TRUE(s.SaveInBackground());
    // SaveInBackground promises only the hand-over, so the rows can be checked only after this
    // wait.
    s.WaitForBackgroundSaves();
    EXPECT_EQ(RawRow(path_, "c"), "real:0.5");
    EXPECT_EQ(RawRow(path_, "b"), "");
    EXPECT_TRUE(s.MaybeAutoFlushInBackground(100.0) == false) << "nothing dirty";

    SettingsStore memoryOnly;
    memoryOnly.SetInt("x", 1);
    EXPECT_FALSE(memoryOnly.SaveInBackground()) << "no file to write to";
}

// The writer runs at the lowest standing: waking it for a commit does not take the core from
// the game's main thread, which would otherwise wait out the commit's work in mid-frame.
TEST_F(SettingsStoreTest, TheWriterThreadNeverPreemptsItsCaller) {
    // Returns the nice value of each thread in this process named "save-writer". Linux lists
    // threads as folders named by thread id, with the name in "comm", and getpriority accepts such
    // an id and answers for that one thread.
    const auto writers = [] {
        std::vector<int> nices;
        for (const auto& task : fs::directory_iterator("/proc/self/task")) {
            std::string name;
            std::ifstream(task.path() / "comm") >> name;
            if (name == "save-writer")
                nices.push_back(getpriority(PRIO_PROCESS, std::stoi(task.path().filename())));
        }
        return nices;
    };
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    // Opening a store starts no writer; the first background save does.
    EXPECT_TRUE(writers().empty());
    s.SetInt("a", 1);
    ASSERT_TRUE(s.SaveInBackground());
    s.WaitForBackgroundSaves();
    EXPECT_EQ(RawRow(path_, "a"), "integer:1");
    // Exactly one writer, at nice 19, the lowest priority Linux gives by that scale.
    EXPECT_EQ(writers(), std::vector<int>{19});
}

// The frame statistics' store line: commits started, on the spot or on the writer, and the
// longest any save call kept its caller. A save with nothing to write is no commit.
TEST_F(SettingsStoreTest, SaveCostCountsCommitsAndTheLongestCall) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    // A save with nothing pending succeeds without a commit, so the count stays at 0.
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.saveCost().saves, 0);
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save());
    s.SetInt("a", 2);
    ASSERT_TRUE(s.SaveInBackground());
    s.WaitForBackgroundSaves();
    EXPECT_TRUE(s.FlushIfDirty());
    s.SetInt("a", 3);
    EXPECT_TRUE(s.MaybeAutoFlushInBackground(100.0));
    // One commit each from Save, SaveInBackground and the auto-flush. FlushIfDirty found nothing
    // to write and adds none.
    EXPECT_EQ(s.saveCost().saves, 3);
    EXPECT_GT(s.saveCost().longestCallMs, 0.0) << "a synced commit takes some time";
}

// With saves not waiting, Save() hands over and returns; a mark says when what was set before
// it is on disk: not while another connection holds the file and the commit cannot land, then
// once it has, for every mark taken before.
TEST_F(SettingsStoreTest, SavesThatDoNotWaitAreOnDiskWhenTheirMarkSaysSo) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    s.SetSavesWait(false);
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &locker), SQLITE_OK);
    // The lock is taken before the first value is set, so no commit can slip through before the
    // checks below.
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s.SetInt("Coins", 700);
    EXPECT_TRUE(s.Save()) << "handed over";
    EXPECT_FALSE(s.IsDirty());
    const SettingsStore::SaveMark coins = s.MarkSaved();
    s.SetString("PlayerName", "Ann");
    // No Save comes between the name and its mark: MarkSaved hands over what is pending itself,
    // and the row checked at the end relies on that.
    const SettingsStore::SaveMark name = s.MarkSaved();
    EXPECT_FALSE(s.IsOnDisk(coins)) << "the file is held: nothing can have landed";
    EXPECT_EQ(RawRow(path_, "Coins"), "");
    // The lock has to go before the wait, because the commits being waited for cannot land while
    // it is held.
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    s.WaitForBackgroundSaves();
    EXPECT_TRUE(s.IsOnDisk(coins));
    EXPECT_TRUE(s.IsOnDisk(name));
    EXPECT_EQ(RawRow(path_, "Coins"), "integer:700");
    EXPECT_EQ(RawRow(path_, "PlayerName"), "text:Ann");

    SettingsStore memoryOnly;
    memoryOnly.SetInt("x", 1);
    // With no file a mark counts as reached at once, so code that waits on marks is not stuck when
    // the store is in memory only.
    EXPECT_TRUE(memoryOnly.IsOnDisk(memoryOnly.MarkSaved())) << "nothing to wait for";
}

// A background commit that fails leaves its mark, and every later one, unconfirmed until its
// values have been committed again; marks confirmed before stay so.
TEST_F(SettingsStoreTest, AMarkOverAFailedCommitWaitsForTheRetry) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    s.SetInt("Coins", 100);
    const SettingsStore::SaveMark before = s.MarkSaved();
    s.WaitForBackgroundSaves();
    // This mark is confirmed before the trouble starts and must still be so after the failure.
    ASSERT_TRUE(s.IsOnDisk(before));
    s.Close();  // the next writer is made below, where the file is read-only to it
    ASSERT_TRUE(s.Open(path_));
    LogCapture log;
    SettingsStore::SaveMark failed = 0, later = 0;
    {
        // Order matters here: the rights are dropped and the file made read-only before MarkSaved
        // starts the writer, which inherits the reduced rights and so cannot write to the file.
        // The connection the store opened earlier keeps its write access, as permissions are
        // checked when a file is opened.
        ScopedNoPermissionOverride asUser;
        fs::permissions(path_, fs::perms::owner_read);
        s.SetInt("Coins", 250);
        failed = s.MarkSaved();  // the writer thread starts here, without root's override
        s.WaitForBackgroundSaves();
        // A second change after the failure. Its mark also covers the values that did not land, so
        // it has to stay unconfirmed too.
        s.SetInt("Crystals", 3);
        later = s.MarkSaved();
        s.WaitForBackgroundSaves();
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    }
    if (!log.Contains(LogLevel::Error, "in the background failed"))
        GTEST_SKIP() << "the writer could still write (capabilities not droppable here)";
    EXPECT_TRUE(s.IsOnDisk(before));
    EXPECT_FALSE(s.IsOnDisk(failed));
    EXPECT_FALSE(s.IsOnDisk(later));
    EXPECT_TRUE(s.IsDirty()) << "the failed values wait for the next save";
    // This save commits the failed values and the newer ones, and so confirms both marks at once.
    ASSERT_TRUE(s.Save());  // on the store's own connection
    EXPECT_TRUE(s.IsOnDisk(failed));
    EXPECT_TRUE(s.IsOnDisk(later));
    EXPECT_EQ(RawRow(path_, "Coins"), "integer:250");
    EXPECT_EQ(RawRow(path_, "Crystals"), "integer:3");
}

// A kill while the writer thread is committing loses at most that background batch, whole:
// every value whose explicit save returned is there, and the file opens without damage.
TEST_F(SettingsStoreTest, KillDuringABackgroundSaveKeepsEveryExplicitSave) {
    constexpr int kRounds = 4, kKeys = 40;
    RunAndKill(path_, [&](SettingsStore& s) {
        for (int round = 1; round <= kRounds; ++round) {
            for (int k = 0; k < kKeys; ++k)
                s.SetInt("saved" + std::to_string(k), round * 100 + k);
            if (!s.Save()) return 3;
            // These go to the writer while the loop moves on. The explicit save of the next round
            // waits for them, so only the batch of the last round can be cut off by the kill.
            for (int k = 0; k < kKeys; ++k)
                s.SetString("bg" + std::to_string(k), std::to_string(round));
            if (!s.SaveInBackground()) return 4;
        }
        return 0;  // killed with the last background batch in flight or just done
    });
    LogCapture log;
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "a killed writer leaves no damage";
    for (int k = 0; k < kKeys; ++k)
        EXPECT_EQ(s.GetInt("saved" + std::to_string(k)), kRounds * 100 + k);
    // Each background batch is one transaction: all of a round or none of it.
    const std::string round = s.GetString("bg0");
    // If the last batch landed, bg0 reads "4", otherwise "3". Either is fine as long as the other
    // keys agree; a mix would mean half a transaction.
    for (int k = 1; k < kKeys; ++k)
        EXPECT_EQ(s.GetString("bg" + std::to_string(k)), round) << k;
}

// A killed process leaves its log beside the file. When the file itself is then damaged, the log
// belongs to it: it goes aside with it and is never replayed into the restored copy.
TEST_F(SettingsStoreTest, DamagedFileTakesItsLogAlong) {
    {
        // No explicit save: closing the store at the end of the block writes the 700.
        SettingsStore s;
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("Coins", 700);
    }
    RunAndKill(path_, [&](SettingsStore& s) {  // this open leaves 700 in the last-good copy
        s.SetInt("Coins", 900);
        return s.Save() ? 0 : 3;
    });
    const fs::path wal = path_.string() + "-wal";
    ASSERT_TRUE(fs::exists(wal));
    // The log's bytes are taken now, before the open moves it, to compare with the copy set aside.
    // The damaged file keeps its old size, so its length gives nothing away.
    const std::string walBytes = ReadBytes(wal);
    const std::string damagedBytes(fs::file_size(path_), '\x5a');
    WriteBytes(path_, damagedBytes);

    LogCapture log;
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
    // 900 was committed only by the killed process, whose log went aside. Seeing 900 here would
    // mean the log had been replayed into the restored copy.
    EXPECT_EQ(s.GetInt("Coins"), 700) << "the last-good copy, with nothing of the old log";
    ASSERT_EQ(CorruptCopies(dir_).size(), 1u);
    const fs::path aside = CorruptCopies(dir_)[0];
    EXPECT_TRUE(ReadBytes(aside) == damagedBytes) << "the damaged file is kept as it was";
    EXPECT_TRUE(ReadBytes(aside.string() + "-wal") == walBytes) << "and its log with it";

    s.SetInt("Coins", 1000);
    ASSERT_TRUE(s.Save());
    s.Close();
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(path_));
    EXPECT_EQ(reopened.GetInt("Coins"), 1000);
}

// --- damaged files -------------------------------------------------------------------------

enum class Damage { Garbage, HeaderThenGarbage, Truncated, WrongSchema, OtherProgramsDatabase };
// DamageName uses the values of this enum and of Damage as array indexes, so a new or moved
// enumerator needs the same change in its name tables.
enum class Backup { None, Good, Damaged };

// Replaces a file with one that is broken in the given way. The old log and shared-memory files go
// first, or SQLite could take them as part of the new file and bring the old contents back.
void Spoil(const fs::path& file, Damage kind, const fs::path& scratch) {
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    fs::remove(file);
    switch (kind) {
        case Damage::Garbage: {
            // The bytes come from fixed arithmetic, so each run sees the same garbage: i = 1 gives
            // 324027 after the shift, and its low byte is 187.
            std::string bytes(16384, '\0');
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 2654435761u) >> 13);
            WriteBytes(file, bytes);
            break;
        }
        case Damage::HeaderThenGarbage:
            // The length of 16 includes the NUL that ends SQLite's file signature. The file passes
            // a look at its first bytes and proves broken only further in.
            WriteBytes(file, std::string("SQLite format 3\0", 16) + std::string(8000, '\x7f'));
            break;
        case Damage::Truncated: {
            // A real settings file of many pages, cut off halfway.
            const fs::path big = scratch / "big.db";
            {
                // The store closes at the end of the block, which brings the values into the main
                // file. 400 values of 200 bytes make 80000 bytes, so the size check below fails if
                // they were still in the log.
                SettingsStore s;
                ASSERT_TRUE(s.Open(big));
                for (int k = 0; k < 400; ++k)
                    s.SetString("key" + std::to_string(k), std::string(200, char('a' + k % 26)));
                ASSERT_TRUE(s.Save());
            }
            std::string bytes = ReadBytes(big);
            ASSERT_GT(bytes.size(), 40000u);
            WriteBytes(file, bytes.substr(0, bytes.size() / 2));
            break;
        }
        case Damage::WrongSchema:
            // A healthy database with a table of the right name but the wrong columns, so only a
            // look at the columns can tell that it is not a settings file.
            Exec(file,
                 "CREATE TABLE settings (name TEXT, data BLOB, extra INT);"
                 "INSERT INTO settings VALUES ('Coins', x'00', 1);");
            break;
        case Damage::OtherProgramsDatabase:
            // Also healthy, but without a settings table. The store must set it aside rather than
            // add its own table to it.
            Exec(file, "CREATE TABLE bookmarks (url TEXT); INSERT INTO bookmarks VALUES ('x');");
            break;
    }
}

class DamagedFileTest : public SettingsStoreTest,
                        public ::testing::WithParamInterface<std::tuple<Damage, Backup>> {};

// Whatever the damage, the open must succeed, keep the damaged bytes and leave a store that saves.
// The state of the backup decides only which values it starts with.
TEST_P(DamagedFileTest, IsMovedAsideAndTheStoreRecovers) {
    const auto [damage, backup] = GetParam();
    const fs::path scratch = dir_ / "scratch";
    fs::create_directory(scratch);

    // Session 1 saves 700 coins; session 2 opens (so the last-good copy holds 700) and saves 900.
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("Coins", 700);
        s.SetString("PlayerName", "Ann");
        ASSERT_TRUE(s.Save());
    }
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("Coins", 900);
        ASSERT_TRUE(s.Save());
    }
    const fs::path bak = path_.string() + ".bak";
    ASSERT_TRUE(fs::exists(bak));
    if (backup == Backup::None) fs::remove(bak);
    // A damaged backup must be noticed as well, and the store then starts empty, just as without
    // one.
    if (backup == Backup::Damaged) Spoil(bak, Damage::Garbage, scratch);

    Spoil(path_, damage, scratch);
    const std::string damagedBytes = ReadBytes(path_);

    LogCapture log;
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_TRUE(s.IsPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged")) << "the player's file was set aside";

    const std::vector<fs::path> aside = CorruptCopies(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == damagedBytes) << "the damaged file is kept as it was";

    if (backup == Backup::Good) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "restored the last-good copy"));
        // The backup was taken when session 2 opened, before it set 900, so the restore goes back
        // to 700.
        EXPECT_EQ(s.GetInt("Coins"), 700);
        EXPECT_EQ(s.GetString("PlayerName"), "Ann");
    } else {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "starting a fresh store"));
        EXPECT_FALSE(s.HasKey("Coins"));
    }

    // The recovery must last: the next open logs no error, finds the new value and sets nothing
    // further aside.
    s.SetInt("Coins", 1234);
    ASSERT_TRUE(s.Save());
    s.Close();
    log.Clear();
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(path_));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    EXPECT_EQ(reopened.GetInt("Coins"), 1234);
    EXPECT_EQ(CorruptCopies(dir_).size(), 1u);
}

// Builds names such as "Garbage_NoBackup". GoogleTest accepts only letters, digits and underscores
// in them, and each name must be unique.
std::string DamageName(const ::testing::TestParamInfo<std::tuple<Damage, Backup>>& info) {
    static const char* damages[] = {"Garbage", "HeaderThenGarbage", "Truncated", "WrongSchema",
                                    "OtherProgramsDatabase"};
    static const char* backups[] = {"NoBackup", "GoodBackup", "DamagedBackup"};
    return std::string(damages[int(std::get<0>(info.param))]) + "_" +
           backups[int(std::get<1>(info.param))];
}

// Five kinds of damage times three states of the backup give 15 cases.
INSTANTIATE_TEST_SUITE_P(
    Store, DamagedFileTest,
    ::testing::Combine(::testing::Values(Damage::Garbage, Damage::HeaderThenGarbage,
                                         Damage::Truncated, Damage::WrongSchema,
                                         Damage::OtherProgramsDatabase),
                       ::testing::Values(Backup::None, Backup::Good, Backup::Damaged)),
    DamageName);

TEST_F(SettingsStoreTest, DamagedCopiesNeverOverwriteEachOther) {
    // Two damaged files within the same second get the same timestamp; both must be kept.
    const std::vector<std::string> contents = {std::string(5000, 'A'), std::string(6000, 'B'),
                                               std::string(7000, 'C')};
    // Each pass overwrites the store left by the pass before, so each open meets a newly damaged
    // file. The three contents differ in letter and length, so a lost or mixed-up copy would show.
    for (const std::string& bytes : contents) {
        WriteBytes(path_, bytes);
        SettingsStore s;
        ASSERT_TRUE(s.Open(path_));
    }
    std::vector<std::string> kept;
    for (const fs::path& p : CorruptCopies(dir_))
        kept.push_back(ReadBytes(p));
    // The expected list is already in sorted order; the directory listing need not be.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, contents);
}

// No good copy exists here, which is what sets this apart from EmptiedFileTest, where the same
// empty file counts as damage.
TEST_F(SettingsStoreTest, EmptyFileIsAFreshStoreNotDamage) {
    WriteBytes(path_, "");  // what a crash during the very first open can leave
    LogCapture log;
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    EXPECT_TRUE(CorruptCopies(dir_).empty());
    s.SetInt("Coins", 5);
    EXPECT_TRUE(s.Save());
}

// --- unusable locations --------------------------------------------------------------------

enum class Place { ReadOnlyFolder, ReadOnlyFolderWithSave, FolderIsAFile };

class UnusablePlaceTest : public SettingsStoreTest, public ::testing::WithParamInterface<Place> {};

// In each of these places Open must report failure, yet the store still works as a memory-only one
// and changes nothing on disk.
TEST_P(UnusablePlaceTest, FallsBackToMemoryAndLeavesFilesAlone) {
    const fs::path folder = dir_ / "place";
    fs::path target = folder / "save.db";
    std::string before;
    switch (GetParam()) {
        case Place::ReadOnlyFolderWithSave: {
            fs::create_directory(folder);
            {
                SettingsStore s;
                ASSERT_TRUE(s.Open(target));
                s.SetInt("Coins", 10);
            }
            fs::remove(target.string() + ".bak");
            // Read after the store has closed, so these are the final bytes that the file must
            // still have at the end.
            before = ReadBytes(target);
            [[fallthrough]];
        }
        case Place::ReadOnlyFolder:
            fs::create_directories(folder);
            // Read and execute rights allow listing and entering the folder, but not creating or
            // deleting anything in it.
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            break;
        case Place::FolderIsAFile:
            WriteBytes(folder, "not a folder");
            // A plain file stands where a parent folder is needed, so the path cannot be created
            // whatever the rights are.
            target = folder / "sub" / "save.db";
            break;
    }

    ScopedNoPermissionOverride noOverride;
    // Tries to create a file. If that works, the process can still write in spite of the folder's
    // rights, and the test would prove nothing. A file in the folder's place blocks any process,
    // so that case needs no probe.
    if (GetParam() != Place::FolderIsAFile) {
        std::ofstream probe(folder / "probe");
        if (probe) GTEST_SKIP() << "cannot make a folder read-only for this process";
    }

    LogCapture log;
    SettingsStore s;
    EXPECT_FALSE(s.Open(target));
    EXPECT_FALSE(s.IsPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "memory only"));
    EXPECT_EQ(s.NotSavingReason(), GetParam() == Place::FolderIsAFile
                                       ? "the save cannot be opened"
                                       : "the save folder is read-only");

    s.SetInt("Coins", 20);  // the game runs on
    EXPECT_EQ(s.GetInt("Coins"), 20);
    EXPECT_FALSE(s.Save());
    s.Close();

    if (GetParam() == Place::ReadOnlyFolderWithSave) {
        EXPECT_EQ(ReadBytes(target), before) << "an existing save is never touched";
        EXPECT_TRUE(CorruptCopies(folder).empty());
    } else {
        EXPECT_FALSE(fs::exists(target));
    }
}

// Indexed by the enum's value, so the names must stay in the order of Place.
std::string PlaceName(const ::testing::TestParamInfo<Place>& info) {
    static const char* names[] = {"ReadOnlyFolder", "ReadOnlyFolderWithSave", "FolderIsAFile"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Store, UnusablePlaceTest,
                         ::testing::Values(Place::ReadOnlyFolder, Place::ReadOnlyFolderWithSave,
                                           Place::FolderIsAFile),
                         PlaceName);

// --- one owner, bounded files ----------------------------------------------------------------

// A save cut to nothing (a full disk, a tool that truncated it) is damage once a good copy
// exists: the last-good copy comes back instead of the emptiness overwriting it.
class EmptiedFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(EmptiedFileTest, RestoresTheLastGoodCopy) {
    // Both sessions save by closing. The second open takes its copy while the file still holds
    // 700, and 900 then goes only into the file itself.
    for (int coins : {700, 900}) {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("Coins", coins);
    }
    // With the log gone, nothing but the last-good copy can bring the values back.
    fs::remove(path_.string() + "-wal");
    WriteBytes(path_, std::string(GetParam(), '\0'));

    LogCapture log;
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
    EXPECT_EQ(s.GetInt("Coins"), 700) << "the copy taken at the last good open";
    EXPECT_EQ(CorruptCopies(dir_).size(), 1u);
    s.Close();
    SettingsStore again;  // and the restored file now makes a good copy of its own
    ASSERT_TRUE(again.Open(path_));
    EXPECT_EQ(again.GetInt("Coins"), 700);
}

// All three sizes are shorter than SQLite's 100-byte file header, from nothing at all to one byte
// too few.
INSTANTIATE_TEST_SUITE_P(Store, EmptiedFileTest, ::testing::Values(0u, 1u, 99u));

TEST_F(SettingsStoreTest, ASecondCopyOnTheSameSaveWritesNothing) {
    SettingsStore first;
    ASSERT_TRUE(first.Open(path_));
    first.SetInt("Coins", 300);
    ASSERT_TRUE(first.Save());

    LogCapture log;
    SettingsStore second;
    // Both stores live in the same process here, so the claim on the save has to hold between two
    // stores and not only between two programs.
    EXPECT_FALSE(second.Open(path_));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in use by another copy"));
    EXPECT_EQ(second.NotSavingReason(), "the save is in use by another copy of the game");
    EXPECT_EQ(first.NotSavingReason(), "");
    second.SetInt("Coins", 5);
    EXPECT_FALSE(second.Save());
    // Closing the refused store must not disturb the owner, which goes on to save "Gems" below.
    second.Close();

    first.SetInt("Gems", 2);
    ASSERT_TRUE(first.Save());
    first.Close();
    SettingsStore later;  // the folder is free again once its owner closes
    ASSERT_TRUE(later.Open(path_));
    EXPECT_EQ(later.GetInt("Coins"), 300);
    EXPECT_EQ(later.GetInt("Gems"), 2);
}

TEST_F(SettingsStoreTest, AValueTooLargeIsRefusedAndTheRestStillSaves) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    s.SetString("note", "small");
    LogCapture log;
    // One byte over the limit on its own. The next line does the same with the key, since the
    // key's size counts as well.
    s.SetString("note", std::string(SettingsStore::kMaxEntryBytes + 1, 'x'));
    s.SetString(std::string(SettingsStore::kMaxEntryBytes + 1, 'k'), "huge key");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refusing to store"));
    EXPECT_EQ(s.GetString("note"), "small");
    s.SetInt("Coins", 42);
    EXPECT_TRUE(s.Save());
    // The key "fits" has 4 bytes, so key and value together come to exactly kMaxEntryBytes.
    s.SetString("fits", std::string(SettingsStore::kMaxEntryBytes - 4, 'y'));
    EXPECT_TRUE(s.Save()) << "the largest value allowed is one the file accepts";
    s.Close();
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(path_));
    EXPECT_EQ(reopened.GetInt("Coins"), 42);
    EXPECT_EQ(reopened.GetString("note"), "small");
    EXPECT_EQ(reopened.GetString("fits").size(), size_t(SettingsStore::kMaxEntryBytes - 4));
}

// Each round writes about 100000 bytes, 200 values of 500, with a new letter so that no value
// equals the stored one and is skipped. After each save the log file must still exist but be
// empty, so it cannot grow from save to save.
TEST_F(SettingsStoreTest, TheLogIsCutBackAfterEverySave) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path_));
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 200; ++k)
            s.SetString("key" + std::to_string(k), std::string(500, char('a' + round)));
        ASSERT_TRUE(s.Save());
        EXPECT_EQ(fs::file_size(path_.string() + "-wal"), 0u) << "round " << round;
    }
}

}  // namespace
