#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/SaveTable.h"

struct sqlite3;

namespace engine {

// The settings store's writer thread, with its own connection to the save file: the periodic
// and scene-change flushes commit here, so the main loop never waits for the disk's sync.
// Batches commit in the order submitted, each as one transaction. A batch that fails is
// handed back (its keys) so the store can mark them unsaved again; errors are handed back as
// text, since the log belongs to the main thread. Each batch carries the store's ticket, and
// the outcome says how far the finished batches reach, so the store can tell when a value is
// on disk. The writer thread runs in the background (it never takes the core from the main
// loop) and never frees what the caller allocated: written batches wait in the queue until the
// caller's next call drops them, so no allocator lock is ever held by a thread that may wait
// long for its core.
class StoreWriter {
public:
    using Value = SaveTable::Value;
    struct Batch {
        bool clearAll = false;     // delete every row first
        std::uint64_t ticket = 0;  // rising with each batch submitted
        std::vector<std::pair<std::string, std::optional<Value>>> entries;  // none: delete
    };
    struct Outcome {
        std::vector<std::string> failedKeys;
        bool failedClearAll = false;
        std::vector<std::string> errors;
        bool diskFull = false;          // a batch failed for want of space
        std::uint64_t doneThrough = 0;  // ticket of the last batch finished (committed or not)
        std::uint64_t firstFailed = 0;  // ticket of the first batch that failed; 0: none
    };

    explicit StoreWriter(std::filesystem::path path);
    ~StoreWriter();  // commits what was submitted, then stops
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void Submit(Batch batch);
    // Blocks until every submitted batch has been committed or has failed.
    Outcome Wait();
    // What finished so far, without waiting (nothing when the writer holds the lock just then).
    Outcome Take();

private:
    void Run();
    // Commits the oldest batch, `lock` held on entry and exit (released while writing).
    void WriteFront(std::unique_lock<std::mutex>& lock);
    bool Commit(const Batch& batch, std::string& why, bool& diskFull);
    // Drops the written batches and moves handed_ into the queue; the caller's side only.
    void HandOver(std::unique_lock<std::mutex>& lock);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;  // used by the writer thread only
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<Batch> queue_;  // from next_ on: to write; before it: written, to drop
    size_t next_ = 0;
    std::vector<Batch> handed_;  // submitted while the writer held the lock; caller's side only
    bool busy_ = false;
    bool stop_ = false;
    Outcome outcome_;
    std::thread thread_;
};

}  // namespace engine
