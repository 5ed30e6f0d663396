#include "platform/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"

namespace platform {
namespace {

bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    Log::Error(std::string("KeyValueStore: ") + sql + " failed: " + (error ? error : "?"));
    sqlite3_free(error);
    return false;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (Open() && LoadAll()) return;
    Log::Error("KeyValueStore: the store file " + path_ + " cannot be read; starting a fresh store");
    Close();
    MoveAside();
    if (!Open()) Log::Error("KeyValueStore: cannot create " + path_ + "; values will not be kept");
}

SqliteKeyValueStore::~SqliteKeyValueStore() { Close(); }

bool SqliteKeyValueStore::Open() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        Log::Error(std::string("KeyValueStore: open failed: ") + (db_ ? sqlite3_errmsg(db_) : "?"));
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // FULL: a save that returned has reached the disk, so a crash right after keeps it.
    if (!Exec(db_, "PRAGMA journal_mode=WAL;") || !Exec(db_, "PRAGMA synchronous=FULL;") ||
        !Exec(db_,
              "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "value) WITHOUT ROWID;")) {
        Close();
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::LoadAll() {
    {
        Statement check(db_, "PRAGMA quick_check;");
        if (!check || sqlite3_step(check.stmt) != SQLITE_ROW) return false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        if (!text || std::string(text) != "ok") {
            Log::Error(std::string("KeyValueStore: integrity check: ") + (text ? text : "?"));
            return false;
        }
    }
    Statement select(db_, "SELECT key, kind, value FROM entries;");
    if (!select) return false;
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        const int kind = sqlite3_column_int(select.stmt, 1);
        const int type = sqlite3_column_type(select.stmt, 2);
        if (!key) continue;
        if (kind == static_cast<int>(ValueKind::Int) && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select.stmt, 2);
            if (v >= INT32_MIN && v <= INT32_MAX) {
                LoadEntry(key, static_cast<int>(v));
                continue;
            }
        } else if (kind == static_cast<int>(ValueKind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            LoadEntry(key, static_cast<float>(sqlite3_column_double(select.stmt, 2)));
            continue;
        } else if (kind == static_cast<int>(ValueKind::Text) && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 2));
            LoadEntry(key, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 2))));
            continue;
        }
        // Dropped from memory only: the row stays on disk until this key is written again.
        Log::Error(std::string("KeyValueStore: entry \"") + key + "\" has an unreadable value; reading the default");
    }
    return rc == SQLITE_DONE;
}

void SqliteKeyValueStore::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteKeyValueStore::MoveAside() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    for (int n = 1; n < 1000; ++n) {
        const std::string target = path_ + ".unreadable-" + std::to_string(n);
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::rename(path_, target, ec);
        if (ec) {
            Log::Error("KeyValueStore: cannot move " + path_ + " aside: " + ec.message());
            return;
        }
        // The log and index files belong to the moved file; keep them beside it.
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            if (std::filesystem::exists(path_ + suffix, ignored))
                std::filesystem::rename(path_ + suffix, target + suffix, ignored);
        }
        movedAside_ = target;
        Log::Error("KeyValueStore: the unreadable store was kept as " + target);
        return;
    }
}

bool SqliteKeyValueStore::Persist(const PendingChanges& pending) {
    if (!db_) {
        Log::Error("KeyValueStore: save skipped, the store file is not open");
        return false;
    }
    if (!Exec(db_, "BEGIN IMMEDIATE;")) return false;
    bool ok = true;
    if (pending.wipeFirst) ok = Exec(db_, "DELETE FROM entries;");
    Statement upsert(db_, "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3);");
    Statement remove(db_, "DELETE FROM entries WHERE key = ?1;");
    ok = ok && upsert && remove;
    for (const auto& [key, value] : pending.changes) {
        if (!ok) break;
        sqlite3_stmt* s = value ? upsert.stmt : remove.stmt;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (const int* i = std::get_if<int>(value)) {
                sqlite3_bind_int(s, 2, static_cast<int>(ValueKind::Int));
                sqlite3_bind_int(s, 3, *i);
            } else if (const float* f = std::get_if<float>(value)) {
                sqlite3_bind_int(s, 2, static_cast<int>(ValueKind::Float));
                sqlite3_bind_double(s, 3, static_cast<double>(*f));
            } else {
                const auto& t = std::get<std::string>(*value);
                sqlite3_bind_int(s, 2, static_cast<int>(ValueKind::Text));
                sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(s) == SQLITE_DONE;
        if (!ok) Log::Error(std::string("KeyValueStore: write failed: ") + sqlite3_errmsg(db_));
    }
    if (ok && Exec(db_, "COMMIT;")) return true;
    Exec(db_, "ROLLBACK;");
    return false;
}

}  // namespace platform
