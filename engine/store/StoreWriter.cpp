#include "engine/store/StoreWriter.h"

#include <sqlite3.h>

#include "engine/system/Browser.h"
#include "engine/system/Platform.h"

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
    if (handed_.empty()) return;
    for (Batch& b : handed_)
        queue_.push_back(std::move(b));
    handed_.clear();
    if (!thread_.joinable()) {
        while (!queue_.empty())
            WriteFront(lock);
        return;
    }
    wake_.notify_one();
}

StoreWriter::Outcome StoreWriter::Wait() {
    std::unique_lock lock(mutex_);
    HandOver(lock);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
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
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, and nothing left to write
        WriteFront(lock);
        if (queue_.empty()) idle_.notify_all();
    }
    lock.unlock();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    idle_.notify_all();
}

void StoreWriter::WriteFront(std::unique_lock<std::mutex>& lock) {
    Batch batch = std::move(queue_.front());
    queue_.pop_front();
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
        for (auto& [key, value] : batch.entries)
            outcome_.failedKeys.push_back(std::move(key));
        outcome_.errors.push_back(std::move(why));
        outcome_.diskFull = outcome_.diskFull || diskFull;
        if (!outcome_.firstFailed) outcome_.firstFailed = batch.ticket;
    } else {
        Browser::KeepSaves();
    }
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
    auto exec = [&](const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        why = sqlite3_errmsg(db_);
        return false;
    };
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    bool ok =
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1,
                           &upsert, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &erase, nullptr) ==
            SQLITE_OK;
    if (!ok) why = sqlite3_errmsg(db_);
    ok = ok && exec("BEGIN IMMEDIATE");
    if (ok && batch.clearAll) ok = exec("DELETE FROM settings");
    for (size_t i = 0; ok && i < batch.entries.size(); ++i) {
        const auto& [key, value] = batch.entries[i];
        sqlite3_stmt* s = value ? upsert : erase;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const int* n = std::get_if<int>(&*value))
                sqlite3_bind_int(s, 2, *n);
            else if (const float* f = std::get_if<float>(&*value))
                sqlite3_bind_double(s, 2, *f);
            else {
                const std::string& str = std::get<std::string>(*value);
                sqlite3_bind_text(s, 2, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(s) == SQLITE_DONE;
        if (!ok) why = sqlite3_errmsg(db_);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    if (ok) ok = exec("COMMIT");
    if (!ok) diskFull = (sqlite3_errcode(db_) & 0xff) == SQLITE_FULL;
    if (!ok && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    if (ok) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return ok;
}

}  // namespace engine
