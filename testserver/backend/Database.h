#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace testserver {

// A failure of the stand-in server's database (cannot open, bad statement, full disk...).
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One SQLite connection. Values only ever reach SQL as bound parameters, never as SQL text.
// Not thread-safe: its owner serialises the calls.
class Database {
public:
    // An empty file name opens a private in-memory database.
    explicit Database(const std::string& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A prepared statement; parameters are numbered from 1, columns from 0.
    class Statement {
    public:
        Statement(sqlite3* db, const std::string& sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        Statement& Bind(int index, std::int64_t value);
        Statement& Bind(int index, const std::string& value);
        // True while a row is at hand; false once the statement is done.
        bool Step();
        // Runs a statement that returns no rows.
        void Run();
        std::int64_t Int(int column) const;
        std::string Text(int column) const;
        bool IsNull(int column) const;

    private:
        sqlite3* db_;
        sqlite3_stmt* stmt_ = nullptr;
    };

    // Runs SQL text of the program's own (schema, transaction control); never outside input.
    void Exec(const char* sql);
    Statement Prepare(const std::string& sql) { return Statement(db_, sql); }
    // Rows changed by the last statement.
    std::int64_t Changes() const;

private:
    sqlite3* db_ = nullptr;
};

}  // namespace testserver
