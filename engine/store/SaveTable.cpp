/*
 * Writes settings changes into an SQLite table over a connection it borrows. The constructor
 * prepares one statement to write a key and one to delete it, and Commit runs each row through one
 * of them inside a transaction. The table must exist before construction, because preparing
 * against a missing table fails, so CreateSchema comes first on an empty file.
 */
#include "engine/store/SaveTable.h"

#include <sqlite3.h>

namespace engine {

// The value column has no declared type, so SQLite stores exactly what was bound: an integer stays
// an integer, a real a real and text text, which is how a value keeps its type across runs.
bool SaveTable::CreateSchema(sqlite3* db) {
    // The SQL below spells the number out, so this stops the build if the constant changes alone.
    // user_version has no such check and must be kept equal to kFormatVersion by hand.
    static_assert(kApplicationId == 1514230350);
    return sqlite3_exec(db,
                        "BEGIN;"
                        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                        "WITHOUT ROWID;"
                        "PRAGMA application_id = 1514230350;"
                        "PRAGMA user_version = 1;"
                        "COMMIT;",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
}

SaveTable::SaveTable(sqlite3* db, bool persistent) : db_(db) {
    const unsigned flags = persistent ? SQLITE_PREPARE_PERSISTENT : 0;
    if (sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1,
                           flags, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db, "DELETE FROM settings WHERE key = ?1", -1, flags, &erase_,
                           nullptr) != SQLITE_OK) {
        // Finalizing a null statement does nothing, so this also fits when the first prepare
        // failed.
        sqlite3_finalize(upsert_);
        sqlite3_finalize(erase_);
        upsert_ = erase_ = nullptr;
    }
}

SaveTable::~SaveTable() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
}

bool SaveTable::Commit(bool clearAll, std::span<const Row> rows, std::string& why, bool& diskFull) {
    auto failed = [&] {
        // Read before the rollback, which would replace the connection's error.
        why = sqlite3_errmsg(db_);
        diskFull = (sqlite3_errcode(db_) & 0xff) == SQLITE_FULL;
        return false;
    };
    if (!ok()) return failed();
    auto exec = [&](const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || failed();
    };
    bool ok = exec("BEGIN IMMEDIATE");
    if (ok && clearAll) ok = exec("DELETE FROM settings");
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        const Row& row = rows[i];
        sqlite3_stmt* s = row.value ? upsert_ : erase_;
        // SQLITE_STATIC makes no copy, so the row's data must outlive the step; the bindings are
        // cleared afterwards.
        sqlite3_bind_text(s, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
        if (row.value) {
            if (const int* n = std::get_if<int>(row.value))
                sqlite3_bind_int(s, 2, *n);
            else if (const float* f = std::get_if<float>(row.value))
                sqlite3_bind_double(s, 2, *f);
            else {
                const std::string& str = std::get<std::string>(*row.value);
                sqlite3_bind_text(s, 2, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(s) == SQLITE_DONE || failed();
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    if (ok) ok = exec("COMMIT");
    // SQLite rolls back by itself on some errors, such as a full disk, and then no transaction is
    // left to end.
    if (!ok && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

}  // namespace engine
