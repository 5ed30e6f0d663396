/*
 * Wraps the SQLite C interface so that its error codes become DatabaseError and its handles are
 * released by destructors. Database owns the connection and runs fixed SQL through Exec; a
 * Statement compiles one query, takes its parameters through Bind, and is then driven by Step or
 * Run. Column reads make sense only after a Step that returned true. A Statement uses its
 * Database's connection, so it should not outlive it.
 */
#include "backend/Database.h"

#include <sqlite3.h>

namespace testserver {

namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw DatabaseError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

Database::Database(const std::string& file) {
    const std::string name = file.empty() ? ":memory:" : file;
    if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. The message lives in that
        // handle, so it is copied before the close. The destructor does not run when a constructor
        // throws, which is why the handle is closed here.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open " + name + ": " + message);
    }
    // Another process (a second server on the same file) waits a little instead of failing.
    sqlite3_busy_timeout(db_, 2000);
    try {
        // The first statements read the file: one that is no database fails here.
        if (!file.empty()) Exec("PRAGMA journal_mode=WAL");
        // SQLite leaves foreign keys unenforced unless each connection turns them on; the
        // REFERENCES clauses of the schema depend on this.
        Exec("PRAGMA foreign_keys=ON");
    } catch (const DatabaseError& e) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open " + name + ": " + e.what());
    }
}

Database::~Database() { sqlite3_close_v2(db_); }

// Runs all statements in the text, separated by semicolons, whereas Prepare compiles just the
// first.
void Database::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        // The error carries the first 40 characters of the SQL, enough to recognise the statement.
        throw DatabaseError(std::string(sql).substr(0, 40) + ": " + text);
    }
}

std::int64_t Database::Changes() const { return sqlite3_changes(db_); }

Database::Statement::Statement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        Fail(db_, "prepare");
}

Database::Statement::~Statement() { sqlite3_finalize(stmt_); }

Database::Statement& Database::Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
    return *this;
}

Database::Statement& Database::Statement::Bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so a temporary string may be
    // bound.
    if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(db_, "bind");
    return *this;
}

bool Database::Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "step");
}

void Database::Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Database::Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Database::Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    // The length is asked after the text, since fetching the text may convert the value. The copy
    // is needed because the pointer is valid only until the next step or finalize.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool Database::Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

}  // namespace testserver
