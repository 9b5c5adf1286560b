#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;

namespace engine {

class SaveTable;
class StoreWriter;

// The game's persistent key-value store: 32-bit ints, floats and strings by case-sensitive key,
// kept in one SQLite file.
//
// Reads come from memory and never touch the disk. Every Set/Delete marks the key dirty; Save()
// writes all dirty keys (and deletions) in a single transaction, so after a crash the file holds
// either all of one Save or none of it.
//
// Guarantees:
//  - When Save() returns true, every value set before it is on disk (WAL, synchronous=FULL: the
//    commit is fsynced) and survives a kill of the process or a power cut.
//  - Values set since the last successful Save are lost if the process dies. The runtime calls
//    MaybeAutoFlush() every frame, so an unexpected kill loses at most the last few seconds.
//  - A failed Save logs an error, keeps every value dirty and returns false; the next Save retries.
//  - A value keeps its type: reading a key as another type returns the default, as if absent
//    (HasKey is still true). Setting a key with another type replaces it.
//  - A stored integer wider than 32 bits (written by another tool) loads as its decimal text.
//  - A save file that fails `quick_check`, is not a database or holds another schema is renamed to
//    `<file>.corrupt-<timestamp>` (never overwritten), and the store restarts from `<file>.bak`,
//    the copy taken at the last good open, or empty when that copy is unusable too. Values saved
//    after that open survive only in the set-aside file.
//  - An empty file where a save was kept before (its last-good copy exists) counts as damaged.
//  - One copy of the game owns a save file at a time (an advisory lock on `<file>.lock`, freed
//    when the process ends, however it ends). A second copy opening the same file logs an error
//    and runs in memory only, so neither overwrites the other's progress.
//  - A key and value together longer than kMaxEntryBytes are refused at the set with an error
//    line; the key keeps its old value and every other value still saves.
//  - After each successful save the write-ahead log is merged into the file and truncated.
//  - When no file can be opened or created, the store keeps working in memory only (IsPersistent()
//    is false, Save() returns false) and the game runs on without its progress being kept. An
//    existing file that cannot be written is left untouched and not loaded.
//
// Main loop only; nothing here is locked.
class SettingsStore {
public:
    static constexpr double kDefaultAutoFlushSeconds = 3.0;
    static constexpr int kMaxEntryBytes = 8 << 20;

    // An in-memory store; Open() attaches it to a file.
    SettingsStore();
    ~SettingsStore();  // saves dirty values, then closes
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The process's store, in memory until Open/OpenDefault is called on it.
    static SettingsStore& Instance();

    // Saves and closes the current file (if any), then loads `path`, creating it and its folder
    // when missing. Values of a memory-only store that were never saved are dropped. Returns true
    // when the store is backed by a file afterwards; false means memory only (an error was logged).
    bool Open(const std::filesystem::path& path);
    // Open(<dir>/save.db), creating `dir` when missing.
    bool OpenDefault(const std::filesystem::path& dir);
    // Saves dirty values and detaches from the file; the store is empty and in memory afterwards.
    void Close();
    // Drops every value not yet saved and reads the file again, so the store holds exactly what
    // is on disk (after a save that failed, to tell what survived). False without a file.
    bool Reload();

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    void SetInt(std::string_view key, int value);
    // NaN cannot be stored (SQLite keeps it as NULL): it is refused with a warning and the key
    // keeps its old value.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every dirty value in one transaction. True when all values are on disk. With
    // saves not waiting (SetSavesWait(false)) it hands them to the writer instead, as
    // SaveInBackground does, and is true when they were handed over.
    bool Save();
    // Whether Save() waits for the disk (the default). The game's main loop turns waiting off,
    // so that no frame stalls on a sync: whatever reports a save (a line for scripts) asks
    // IsOnDisk first. FlushIfDirty, Close and the exit still wait.
    void SetSavesWait(bool wait) { savesWait_ = wait; }
    // Stands for every value set so far, to ask IsOnDisk about later; the dirty values are
    // handed to the writer first, so the answer comes without another save.
    using SaveMark = std::uint64_t;
    SaveMark MarkSaved();
    // True once every value set before `mark` is committed; a commit that failed counts only
    // when its values have been committed again. True without a file, where nothing can be
    // kept (opening said so).
    bool IsOnDisk(SaveMark mark);
    // Save() when something is dirty; true when nothing is left unsaved.
    bool FlushIfDirty();
    // Hands the dirty values to the writer thread, which commits them on its own connection,
    // and returns at once: for the periodic and scene-change flushes, which must not stall a
    // frame. Values set afterwards are dirty again and go with the next save. A background
    // commit that fails marks its keys unsaved again (logged at the next call). Save,
    // FlushIfDirty and Close first wait for the writer, so an explicit save is never overtaken
    // by an older background one, and is on disk when it returns. False without a file.
    bool SaveInBackground();
    // Blocks until every background save has been committed (or has failed).
    void WaitForBackgroundSaves();
    // Called every frame with the game clock: saves when dirty and at least AutoFlushInterval()
    // seconds have passed since the last auto-flush attempt (a failing disk is retried at that
    // pace, not every frame). A clock that went backwards counts as due. Returns true when it
    // saved.
    bool MaybeAutoFlush(double nowSeconds);
    // The same on a due interval, through SaveInBackground; true when it handed a save over.
    bool MaybeAutoFlushInBackground(double nowSeconds);
    void SetAutoFlushInterval(double seconds) { autoFlushSeconds_ = seconds; }
    double AutoFlushInterval() const { return autoFlushSeconds_; }

    // Called on the main thread when a commit finds the disk full, to free space that a cache
    // holds; true when it freed some. An explicit save is then tried once more at once, a
    // background one at the next frame's auto-flush.
    void SetSpaceReclaimer(std::function<bool()> reclaim) { reclaim_ = std::move(reclaim); }

    // Values set since the last save was started (a background save may still be writing).
    bool IsDirty() const { return clearAll_ || !dirty_.empty(); }
    bool IsPersistent() const { return db_ != nullptr; }
    // Why the last Open left the store in memory only, in plain words for the player ("the save
    // is in use by another copy of the game", "the save folder is read-only", "the disk is too
    // full to open the save"); empty while a file is open, or after Close.
    const std::string& NotSavingReason() const { return notSaving_; }
    const std::filesystem::path& Path() const { return path_; }

    // What saving has cost the caller so far: commits started (on the spot or handed to the
    // writer) and the longest time one save call (Save, FlushIfDirty, the background and
    // auto-flush calls, a wait for the writer) held the calling thread, less any time the system
    // gave the thread's core to another thread meanwhile.
    struct SaveCost {
        long saves = 0;
        double longestCallMs = 0.0;
    };
    const SaveCost& saveCost() const { return saveCost_; }

private:
    using Value = std::variant<int, float, std::string>;
    // Transparent hashing so lookups by string_view do not allocate.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    enum class OpenResult { Ok, Corrupt, CannotOpen };

    OpenResult OpenFile(const std::filesystem::path& path, std::string& why);
    bool LockFolder(const std::filesystem::path& path);
    void UnlockFolder();
    bool RestoreFromBackup(const std::filesystem::path& path);
    void WriteBackup();
    void CloseFile();
    // Takes what the writer reports: failed keys become dirty again, errors are logged.
    void Reap(bool wait);
    bool DueForAutoFlush(double nowSeconds);
    bool Commit(std::string& why, bool& diskFull);
    bool SaveNow();
    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    int lockFd_ = -1;  // held while a file is open
    sqlite3* db_ = nullptr;
    std::unique_ptr<SaveTable> table_;  // the open file's statements
    std::filesystem::path path_;
    ValueMap values_;
    KeySet dirty_;           // set or deleted since the last successful Save
    bool clearAll_ = false;  // DeleteAll since the last successful Save
    double autoFlushSeconds_ = kDefaultAutoFlushSeconds;
    double lastAutoFlush_ = -std::numeric_limits<double>::infinity();
    std::unique_ptr<StoreWriter> writer_;  // started with the first background save
    bool savesWait_ = true;
    // Every commit, on the spot or the writer's, takes the next ticket; values set before
    // ticket `durable_` was taken are all on disk. After a failed background batch its values
    // are dirty again and only a commit taken after `retryAfter_` covers them.
    std::uint64_t submitted_ = 0, durable_ = 0, retryAfter_ = 0;
    bool retryPending_ = false;
    std::function<bool()> reclaim_;
    std::string notSaving_;
    SaveCost saveCost_;
    int timedCalls_ = 0;  // save calls in progress: only the outermost is timed
    friend class SaveCallTimer;
};

}  // namespace engine
