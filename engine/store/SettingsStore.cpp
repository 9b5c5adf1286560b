#include "engine/store/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SaveTable.h"
#include "engine/store/StoreWriter.h"
#include "engine/system/Browser.h"
#include "engine/system/ThisThread.h"

namespace engine {
namespace {

// Marks our files so another program's database is recognised as such, not read as settings.
constexpr int kApplicationId = SaveTable::kApplicationId;
constexpr int kFormatVersion = SaveTable::kFormatVersion;
// Only an outside tool (or a second copy of the game) can hold the write lock; wait briefly.
constexpr int kBusyTimeoutMs = 200;
// Every connection is held to this row size, so a value that could never be written is refused
// when it is set instead of failing every later save.
static_assert(SettingsStore::kMaxEntryBytes < 1000000000, "below SQLite's own default limit");
constexpr int kRowLimit = SettingsStore::kMaxEntryBytes + 1024;

std::string Quote(const std::filesystem::path& p) {
    std::string out(1, '\'');
    out += p.string();
    out += '\'';
    return out;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
    out += std::string(suffix);
    return out;
}

bool IsCorruption(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Owns one prepared statement for the length of a scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    // SQLITE_ROW, SQLITE_DONE or an error code (kept in rc()).
    int Step() {
        int r = sqlite3_step(stmt_);
        if (r != SQLITE_ROW && r != SQLITE_DONE) rc_ = r;
        return r;
    }
    std::string Text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : "";
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// Runs a query that yields one integer; false when it fails.
bool QueryInt(sqlite3* db, const char* sql, int& out) {
    Statement s(db, sql);
    if (!s.ok() || s.Step() != SQLITE_ROW) return false;
    out = sqlite3_column_int(s.get(), 0);
    return true;
}

enum class Check { Ok, Empty, Corrupt, Failed };

// Integrity and format of an open database. `why` explains anything but Ok/Empty.
Check CheckDatabase(sqlite3* db, std::string& why) {
    {
        Statement s(db, "PRAGMA quick_check");
        if (!s.ok()) {
            why = sqlite3_errmsg(db);
            return IsCorruption(s.rc()) ? Check::Corrupt : Check::Failed;
        }
        int r = s.Step();
        if (r != SQLITE_ROW) {
            why = sqlite3_errmsg(db);
            return IsCorruption(s.rc()) ? Check::Corrupt : Check::Failed;
        }
        std::string first = s.Text(0);
        if (first != "ok") {
            why = "quick_check: " + first;
            return Check::Corrupt;
        }
    }
    int objects = 0, appId = 0, version = 0;
    if (!QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects) ||
        !QueryInt(db, "PRAGMA application_id", appId) ||
        !QueryInt(db, "PRAGMA user_version", version)) {
        why = sqlite3_errmsg(db);
        return IsCorruption(sqlite3_errcode(db)) ? Check::Corrupt : Check::Failed;
    }
    if (objects == 0 && appId == 0) return Check::Empty;
    if (appId != kApplicationId) {
        why = "not a settings file (application_id " + std::to_string(appId) + ")";
        return Check::Corrupt;
    }
    if (version != kFormatVersion) {
        why = "unknown format version " + std::to_string(version);
        return Check::Corrupt;
    }
    Statement probe(db, SaveTable::kProbe);
    if (!probe.ok()) {
        why = std::string("settings table unusable: ") + sqlite3_errmsg(db);
        return Check::Corrupt;
    }
    return Check::Ok;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames a damaged file (and its write-ahead log) to an unused `<file>.corrupt-<time>[-n]` name.
// Returns the new name, or an empty path when the file could not be moved; it is then left as is.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& why) {
    namespace fs = std::filesystem;
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        why = ec.message();
        return {};
    }
    // A stale log left beside a new file would be replayed into it, so it must go with the file.
    const fs::path wal = WithSuffix(file, "-wal");
    if (fs::exists(wal, ec)) {
        fs::rename(wal, WithSuffix(target, "-wal"), ec);
        if (ec) {
            why = "its -wal file cannot be moved: " + ec.message();
            return {};
        }
    }
    fs::remove(WithSuffix(file, "-shm"), ec);  // rebuilt from the log; holds nothing of its own
    return target;
}

// An existing file that SQLite would read as a brand-new database although it cannot be one:
// empty (or shorter than a database header) with no log beside it that could hold its pages.
bool IsEmptyWhereASaveWasExpected(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(WithSuffix(file, ".bak"), ec)) return false;  // a first run, cut short
    const auto size = fs::file_size(file, ec);
    if (ec || size >= 100) return false;
    const auto walSize = fs::file_size(WithSuffix(file, "-wal"), ec);
    return ec || walSize == 0;
}

// What keeps a save at `path` from being opened, in the player's words: the folder (or the
// nearest one that exists) cannot be written, or its disk has no room left.
std::string WhyNotSaving(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    while (!folder.empty() && !std::filesystem::is_directory(folder, ec) &&
           folder != folder.parent_path())
        folder = folder.parent_path();
    if (folder.empty()) folder = ".";
    // The process's effective rights, as the open had them (not root's blanket ones).
    const auto writable = [](const std::filesystem::path& p) {
        return ::faccessat(AT_FDCWD, p.c_str(), W_OK, AT_EACCESS) == 0;
    };
    if (!writable(folder) || (std::filesystem::exists(path, ec) && !writable(path)))
        return "the save folder is read-only";
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) == 0 && fs.f_bavail * fs.f_frsize < (64u << 10))
        return "the disk is too full to open the save";
    return "the save cannot be opened";
}

}  // namespace

// Times the outermost save call into the store's SaveCost. Time the thread spent ready while
// the system ran another thread on its core is not the store's: it is left out. Waiting for a
// lock or the disk is the store's, and counts.
class SaveCallTimer {
public:
    explicit SaveCallTimer(SettingsStore& store) : store_(store) {
        if (++store_.timedCalls_ > 1) return;
        queuedAtStart_ = ThisThread::QueuedMs();
        start_ = std::chrono::steady_clock::now();
    }
    ~SaveCallTimer() {
        if (--store_.timedCalls_ > 0) return;
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
                .count();
        // Most calls take microseconds, short enough not to matter preempted or not: the run
        // queue is read again only for the few that took longer.
        if (ms > kUnpreemptedMs) ms = std::max(0.0, ms - (ThisThread::QueuedMs() - queuedAtStart_));
        store_.saveCost_.longestCallMs = std::max(store_.saveCost_.longestCallMs, ms);
    }
    SaveCallTimer(const SaveCallTimer&) = delete;
    SaveCallTimer& operator=(const SaveCallTimer&) = delete;

private:
    static constexpr double kUnpreemptedMs = 0.05;
    SettingsStore& store_;
    double queuedAtStart_ = 0.0;
    std::chrono::steady_clock::time_point start_;
};

SettingsStore::SettingsStore() {
    // The process-wide instance may log from its destructor at exit; touching the log first
    // makes the log's own statics outlive it.
    Log::Flush();
}

SettingsStore::~SettingsStore() {
    Close();
}

SettingsStore& SettingsStore::Instance() {
    static SettingsStore store;
    return store;
}

bool SettingsStore::OpenDefault(const std::filesystem::path& dir) {
    return Open(dir / "save.db");
}

bool SettingsStore::Open(const std::filesystem::path& path) {
    Close();
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error("settings store: cannot create folder " + Quote(path.parent_path()) + " (" +
                   ec.message() + "); progress is kept in memory only and will not be saved");
        notSaving_ = WhyNotSaving(path);
        return false;
    }

    if (!LockFolder(path)) {
        notSaving_ = "the save is in use by another copy of the game";
        return false;
    }

    std::string why;
    OpenResult result = OpenResult::Ok;
    std::error_code sizeEc;
    if (std::filesystem::exists(path, sizeEc) && IsEmptyWhereASaveWasExpected(path)) {
        result = OpenResult::Corrupt;
        why = "the file is empty although a save was kept before";
    } else {
        result = OpenFile(path, why);
    }
    if (result == OpenResult::Corrupt) {
        std::string moveWhy;
        std::filesystem::path aside = MoveAside(path, moveWhy);
        if (aside.empty()) {
            Log::Error("settings store: " + Quote(path) + " is damaged (" + why +
                       ") and cannot be moved aside (" + moveWhy +
                       "); it is left untouched and progress is kept in memory only");
            UnlockFolder();
            notSaving_ = "the save is damaged and cannot be set aside";
            return false;
        }
        Log::Error("settings store: " + Quote(path) + " is damaged (" + why + "); moved it to " +
                   Quote(aside));
        if (RestoreFromBackup(path))
            Log::Warning("settings store: restored the last-good copy " +
                         Quote(WithSuffix(path, ".bak")));
        else
            Log::Warning("settings store: no usable last-good copy; starting a fresh store");
        result = OpenFile(path, why);
    }
    if (result != OpenResult::Ok) {
        Log::Error("settings store: cannot open " + Quote(path) + " (" + why +
                   "); progress is kept in memory only and will not be saved");
        UnlockFolder();
        notSaving_ = WhyNotSaving(path);
        return false;
    }
    WriteBackup();
    return true;
}

SettingsStore::OpenResult SettingsStore::OpenFile(const std::filesystem::path& path,
                                                  std::string& why) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](OpenResult r, std::string reason) {
        why = std::move(reason);
        sqlite3_close(db);
        return r;
    };
    if (rc != SQLITE_OK) return fail(OpenResult::CannotOpen, sqlite3_errstr(rc));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kRowLimit);
    // Closing would merge the log into the file even when the file turns out damaged; it has
    // to go aside exactly as it was, so merging waits until the file has passed its checks.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string checkWhy;
    Check check = CheckDatabase(db, checkWhy);
    if (check == Check::Corrupt) return fail(OpenResult::Corrupt, checkWhy);
    if (check == Check::Failed) return fail(OpenResult::CannotOpen, checkWhy);
    if (sqlite3_db_readonly(db, "main") == 1)
        return fail(OpenResult::CannotOpen, "the file is read-only");

    {
        Statement wal(db, "PRAGMA journal_mode = WAL");
        if (!wal.ok() || wal.Step() != SQLITE_ROW || wal.Text(0) != "wal")
            return fail(OpenResult::CannotOpen,
                        std::string("write-ahead log unavailable: ") + sqlite3_errmsg(db));
    }
    if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(OpenResult::CannotOpen, sqlite3_errmsg(db));
    if (check == Check::Empty && !SaveTable::CreateSchema(db))
        return fail(OpenResult::CannotOpen, sqlite3_errmsg(db));

    ValueMap loaded;
    {
        Statement rows(db, SaveTable::kSelectAll);
        if (!rows.ok()) return fail(OpenResult::Corrupt, sqlite3_errmsg(db));
        int r;
        while ((r = rows.Step()) == SQLITE_ROW) {
            std::string key = rows.Text(0);
            sqlite3_stmt* s = rows.get();
            switch (sqlite3_column_type(s, 1)) {
                case SQLITE_INTEGER: {
                    sqlite3_int64 v = sqlite3_column_int64(s, 1);
                    // Wider than the store's ints (written by another tool): kept as its
                    // decimal text, so a reader that wants the number still finds it.
                    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                        loaded.emplace(std::move(key), std::to_string(v));
                    else
                        loaded.emplace(std::move(key), static_cast<int>(v));
                    break;
                }
                case SQLITE_FLOAT:
                    loaded.emplace(std::move(key), static_cast<float>(sqlite3_column_double(s, 1)));
                    break;
                case SQLITE_TEXT:
                    loaded.emplace(std::move(key), rows.Text(1));
                    break;
                case SQLITE_BLOB: {
                    // Bytes (written by another tool): kept as a text of those bytes, so the
                    // reader of the key sees it is there and that it is no number, and can set
                    // it aside rather than write over it.
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 1));
                    Log::Warning("settings store: '" + key + "' holds bytes; read as a text");
                    loaded.emplace(std::move(key),
                                   std::string(bytes ? bytes : "", sqlite3_column_bytes(s, 1)));
                    break;
                }
                default:
                    Log::Warning("settings store: skipping '" + key + "', it holds no value");
            }
        }
        if (r != SQLITE_DONE)
            return fail(IsCorruption(rows.rc()) ? OpenResult::Corrupt : OpenResult::CannotOpen,
                        sqlite3_errmsg(db));
    }

    auto table = std::make_unique<SaveTable>(db, true);
    if (!table->ok()) {
        table.reset();
        return fail(OpenResult::CannotOpen, sqlite3_errmsg(db));
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    db_ = db;
    table_ = std::move(table);
    path_ = path;
    values_ = std::move(loaded);
    return OpenResult::Ok;
}

bool SettingsStore::RestoreFromBackup(const std::filesystem::path& path) {
    const std::filesystem::path bak = WithSuffix(path, ".bak");
    std::error_code ec;
    if (!std::filesystem::exists(bak, ec)) return false;

    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    std::string why;
    bool ok = sqlite3_open_v2(bak.c_str(), &src, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (ok) {
        Check check = CheckDatabase(src, why);
        ok = check == Check::Ok || check == Check::Empty;
    } else {
        why = sqlite3_errmsg(src);
    }
    if (ok) {
        ok = sqlite3_open_v2(path.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr) == SQLITE_OK;
        sqlite3_backup* copy = ok ? sqlite3_backup_init(dst, "main", src, "main") : nullptr;
        ok = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
        if (copy) ok = sqlite3_backup_finish(copy) == SQLITE_OK && ok;
        if (!ok) why = sqlite3_errmsg(dst ? dst : src);
    }
    sqlite3_close(dst);
    sqlite3_close(src);
    if (!ok) {
        Log::Warning("settings store: last-good copy " + Quote(bak) + " is unusable (" + why + ")");
        // The half-written file is only our own copy of the backup; the damaged original was
        // already moved aside.
        std::filesystem::remove(path, ec);
    }
    return ok;
}

void SettingsStore::WriteBackup() {
    const std::filesystem::path bak = WithSuffix(path_, ".bak");
    sqlite3* dst = nullptr;
    bool ok = sqlite3_open_v2(bak.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(dst, kBusyTimeoutMs);
        ok = sqlite3_exec(dst, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_backup* copy = ok ? sqlite3_backup_init(dst, "main", db_, "main") : nullptr;
    ok = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
    if (copy) ok = sqlite3_backup_finish(copy) == SQLITE_OK && ok;
    // The copied header says WAL; switch the copy back so it stays one self-contained file.
    ok = ok &&
         sqlite3_exec(dst, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        Log::Warning("settings store: cannot write the last-good copy " + Quote(bak) + " (" +
                     (dst ? sqlite3_errmsg(dst) : "out of memory") + ")");
    sqlite3_close(dst);
}

bool SettingsStore::LockFolder(const std::filesystem::path& path) {
    const std::filesystem::path lockPath = WithSuffix(path, ".lock");
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // No lock file in a read-only folder: nothing can be written there anyway, and opening the
    // save itself reports why.
    if (fd < 0) return true;
    // A browser's other tab shares the save but not the file system's locks: the page holds a
    // lock of its own for the tab that came first.
    if (!Browser::OwnsSaves()) {
        ::close(fd);
        Log::Error("settings store: " + Quote(path) +
                   " is in use by the game in another tab; this tab keeps its progress in "
                   "memory only and will not save");
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            Log::Error("settings store: " + Quote(path) +
                       " is in use by another copy of the game; this copy keeps its progress in "
                       "memory only and will not save");
            return false;
        }
        return true;  // a file system without locks: carry on as before
    }
    lockFd_ = fd;
    return true;
}

void SettingsStore::UnlockFolder() {
    if (lockFd_ < 0) return;
    ::close(lockFd_);  // releases the lock; the empty file stays for the next run
    lockFd_ = -1;
}

void SettingsStore::Close() {
    notSaving_.clear();
    if (db_) FlushIfDirty();
    CloseFile();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    lastAutoFlush_ = -std::numeric_limits<double>::infinity();
}

bool SettingsStore::Reload() {
    if (!db_) return false;
    const std::filesystem::path path = path_;
    Reap(true);
    dirty_.clear();
    clearAll_ = false;
    CloseFile();
    return Open(path);
}

void SettingsStore::CloseFile() {
    Reap(true);
    writer_.reset();
    table_.reset();
    sqlite3_close(db_);  // checkpoints the log into the file
    db_ = nullptr;
    path_.clear();
    UnlockFolder();
}

template <typename T>
const T* SettingsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    const int* v = Find<int>(key);
    return v ? *v : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    const float* v = Find<float>(key);
    return v ? *v : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(def);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::Set(std::string_view key, Value value) {
    const std::string* text = std::get_if<std::string>(&value);
    if (key.size() + (text ? text->size() : 0) > size_t(kMaxEntryBytes)) {
        Log::Error("settings store: refusing to store " +
                   std::to_string(key.size() + (text ? text->size() : 0)) + " bytes under '" +
                   std::string(key.substr(0, 64)) + "' (at most " + std::to_string(kMaxEntryBytes) +
                   "); the key keeps its old value");
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        if (it->second == value) return;  // unchanged: nothing to write
        it->second = std::move(value);
    }
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning("settings store: refusing to store NaN under '" + std::string(key) + "'");
        return;
    }
    Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool SettingsStore::Save() {
    return savesWait_ ? SaveNow() : SaveInBackground();
}

bool SettingsStore::SaveNow() {
    if (!db_) return false;
    SaveCallTimer timer(*this);
    Reap(true);  // an older background save must not land after this one
    if (!IsDirty()) return true;
    ++saveCost_.saves;

    std::string why;
    bool diskFull = false;
    bool ok = Commit(why, diskFull);
    // A full disk may be only a cache's doing: free that and try once more.
    if (!ok && diskFull && reclaim_ && reclaim_()) {
        Log::Warning("settings store: the disk was full; freed cached files and saving again");
        ok = Commit(why, diskFull);
    }
    if (!ok) {
        Log::Error("settings store: saving to " + Quote(path_) + " failed (" + why + "); " +
                   std::to_string(dirty_.size()) + " changed values stay unsaved");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    durable_ = ++submitted_;  // the writer is idle: everything set so far is on disk
    retryPending_ = false;
    // Merge the log into the file and cut it back to nothing, so it never holds on to disk space
    // that a later save on a nearly full disk would need. The commit above is already durable.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    Browser::KeepSaves();
    return true;
}

// One transaction with every dirty value; rolled back whole when any step fails.
bool SettingsStore::Commit(std::string& why, bool& diskFull) {
    std::vector<SaveTable::Row> rows;
    rows.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        rows.push_back({key, it == values_.end() ? nullptr : &it->second});
    }
    return table_->Commit(clearAll_, rows, why, diskFull);
}

bool SettingsStore::FlushIfDirty() {
    SaveCallTimer timer(*this);
    Reap(true);
    return !IsDirty() || SaveNow();
}

bool SettingsStore::SaveInBackground() {
    if (!db_) return false;
    SaveCallTimer timer(*this);
    Reap(false);
    if (!IsDirty()) return true;
    ++saveCost_.saves;
    StoreWriter::Batch batch;
    batch.clearAll = clearAll_;
    batch.ticket = ++submitted_;
    batch.entries.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        if (it == values_.end())
            batch.entries.emplace_back(key, std::nullopt);
        else
            batch.entries.emplace_back(key, it->second);
    }
    if (!writer_) writer_ = std::make_unique<StoreWriter>(path_);
    writer_->Submit(std::move(batch));
    dirty_.clear();
    clearAll_ = false;
    return true;
}

SettingsStore::SaveMark SettingsStore::MarkSaved() {
    SaveInBackground();
    return submitted_;
}

bool SettingsStore::IsOnDisk(SaveMark mark) {
    if (!db_) return true;
    Reap(false);
    return mark <= durable_;
}

void SettingsStore::WaitForBackgroundSaves() {
    SaveCallTimer timer(*this);
    Reap(true);
}

void SettingsStore::Reap(bool wait) {
    if (!writer_) return;
    StoreWriter::Outcome out = wait ? writer_->Wait() : writer_->Take();
    if (out.failedClearAll) clearAll_ = true;
    // The failed keys go with the next save; with space freed, that is the next frame's, and
    // only a failure of that one is an error (as a save on the spot retries at once).
    if (out.diskFull && reclaim_ && reclaim_()) {
        Log::Warning("settings store: the disk was full; freed cached files to save again");
        lastAutoFlush_ = -std::numeric_limits<double>::infinity();
    } else {
        for (const std::string& e : out.errors)
            Log::Error("settings store: saving to " + Quote(path_) + " in the background failed (" +
                       e + "); the changed values stay unsaved");
    }
    // A key set again since then is dirty already, with its newer value.
    for (std::string& key : out.failedKeys)
        dirty_.insert(std::move(key));
    // Batches finish in order. One that commits after the values of a failed one were made
    // dirty again carries them too, and so makes everything before it durable.
    const auto reaches = [this](std::uint64_t ticket) {
        if (!retryPending_ || ticket > retryAfter_) {
            durable_ = std::max(durable_, ticket);
            retryPending_ = false;
        }
    };
    if (out.firstFailed) {
        if (out.firstFailed > 1) reaches(out.firstFailed - 1);
        retryPending_ = true;
        retryAfter_ = submitted_;
    } else if (out.doneThrough) {
        reaches(out.doneThrough);
    }
}

bool SettingsStore::DueForAutoFlush(double nowSeconds) {
    if (!db_ || !IsDirty()) return false;
    // A clock that went backwards (a restarted game clock) counts as due, or saving would stall.
    const double elapsed = nowSeconds - lastAutoFlush_;
    if (elapsed >= 0.0 && elapsed < autoFlushSeconds_) return false;
    lastAutoFlush_ = nowSeconds;
    return true;
}

bool SettingsStore::MaybeAutoFlushInBackground(double nowSeconds) {
    SaveCallTimer timer(*this);
    Reap(false);
    return DueForAutoFlush(nowSeconds) && SaveInBackground();
}

bool SettingsStore::MaybeAutoFlush(double nowSeconds) {
    SaveCallTimer timer(*this);
    return DueForAutoFlush(nowSeconds) && SaveNow();
}

}  // namespace engine
