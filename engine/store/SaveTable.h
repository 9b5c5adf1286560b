#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save file's one table: its schema, its statements and the one transaction that writes
// to it, shared by the store's own connection and its writer thread's. Holds the two prepared
// statements of one connection; the connection stays its owner's.
class SaveTable {
public:
    using Value = std::variant<int, float, std::string>;
    struct Row {
        std::string_view key;
        const Value* value = nullptr;  // none: delete the key
    };

    // Creates the table in an empty file, marked as ours and at this format version.
    static constexpr int kApplicationId = 0x5A41524E;  // "ZARN"
    static constexpr int kFormatVersion = 1;
    static bool CreateSchema(sqlite3* db);
    static constexpr const char* kSelectAll = "SELECT key, value FROM settings";
    static constexpr const char* kProbe = "SELECT key, value FROM settings LIMIT 0";

    // Prepares the statements on `db`; `persistent` for a connection that keeps them long.
    SaveTable(sqlite3* db, bool persistent);
    ~SaveTable();
    SaveTable(const SaveTable&) = delete;
    SaveTable& operator=(const SaveTable&) = delete;

    bool ok() const { return upsert_ && erase_; }
    // One transaction: every row first deleted when `clearAll`, then each row written or
    // deleted; rolled back whole when any step fails, with `why` and whether the disk was full.
    bool Commit(bool clearAll, std::span<const Row> rows, std::string& why, bool& diskFull);

private:
    sqlite3* db_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace engine
