#include "engine/store/StoreWriter.h"

#include <sqlite3.h>

#include "engine/store/SaveTable.h"
#include "engine/system/Browser.h"
#include "engine/system/Platform.h"
#include "engine/system/ThisThread.h"

namespace engine {

namespace {
// The main thread's explicit saves may hold the file for the length of a sync.
constexpr int kBusyTimeoutMs = 5000;
}  // namespace

StoreWriter::StoreWriter(std::filesystem::path path) : path_(std::move(path)) {
    // Without threads (the browser) each batch commits as it is submitted.
    if (Platform::HasThreads()) thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
    if (!thread_.joinable()) {
        if (db_) sqlite3_close(db_);
        return;
    }
    {
        std::unique_lock lock(mutex_);
        HandOver(lock);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void StoreWriter::Submit(Batch batch) {
    handed_.push_back(std::move(batch));
    // The caller never waits for the lock: a writer that holds it (or was preempted while it
    // did, on a busy core) gets the batch at the next call instead.
    std::unique_lock lock(mutex_, std::defer_lock);
    if (!thread_.joinable())
        lock.lock();  // no writer thread to wait for: the batch commits here
    else if (!lock.try_lock())
        return;
    HandOver(lock);
}

void StoreWriter::HandOver(std::unique_lock<std::mutex>& lock) {
    // The batch being written (if any) is at next_, moved out: only those before it are done.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
    if (handed_.empty()) return;
    for (Batch& b : handed_)
        queue_.push_back(std::move(b));
    handed_.clear();
    if (!thread_.joinable()) {
        while (next_ < queue_.size())
            WriteFront(lock);
        queue_.clear();
        next_ = 0;
        return;
    }
    wake_.notify_one();
}

StoreWriter::Outcome StoreWriter::Wait() {
    std::unique_lock lock(mutex_);
    HandOver(lock);
    idle_.wait(lock, [this] { return next_ == queue_.size() && !busy_; });
    return std::exchange(outcome_, {});
}

StoreWriter::Outcome StoreWriter::Take() {
    // Never waits: with the writer holding the lock (or preempted while it does, on a busy
    // core) the news keeps for the next call.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock) return {};
    HandOver(lock);
    return std::exchange(outcome_, {});
}

void StoreWriter::Run() {
    ThisThread::RunInBackground("save-writer");
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || next_ < queue_.size(); });
        if (next_ == queue_.size()) break;  // stopping, and nothing left to write
        WriteFront(lock);
        if (next_ == queue_.size()) idle_.notify_all();
    }
    lock.unlock();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    idle_.notify_all();
}

void StoreWriter::WriteFront(std::unique_lock<std::mutex>& lock) {
    // Moved out while unlocked, as the caller may grow the queue meanwhile; moved back after,
    // for the caller to drop.
    Batch batch = std::move(queue_[next_]);
    busy_ = true;
    lock.unlock();
    std::string why;
    bool diskFull = false;
    const bool ok = Commit(batch, why, diskFull);
    lock.lock();
    busy_ = false;
    outcome_.doneThrough = batch.ticket;
    if (!ok) {
        outcome_.failedClearAll = outcome_.failedClearAll || batch.clearAll;
        for (const auto& [key, value] : batch.entries)
            outcome_.failedKeys.push_back(key);
        outcome_.errors.push_back(std::move(why));
        outcome_.diskFull = outcome_.diskFull || diskFull;
        if (!outcome_.firstFailed) outcome_.firstFailed = batch.ticket;
    } else {
        Browser::KeepSaves();
    }
    queue_[next_++] = std::move(batch);
}

bool StoreWriter::Commit(const Batch& batch, std::string& why, bool& diskFull) {
    if (!db_) {
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            return false;
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // Durable at commit, as the main connection's saves are.
        sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    }
    std::vector<SaveTable::Row> rows;
    rows.reserve(batch.entries.size());
    for (const auto& [key, value] : batch.entries)
        rows.push_back({key, value ? &*value : nullptr});
    const bool ok = SaveTable(db_, false).Commit(batch.clearAll, rows, why, diskFull);
    if (ok) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return ok;
}

}  // namespace engine
