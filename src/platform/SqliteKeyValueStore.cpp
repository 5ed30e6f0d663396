/*
 * Keeps typed key-value entries in one SQLite table, read into memory once at construction and
 * written back in batches by Persist. The constructor tries to open the file for writing, then
 * read-only, then as an unchanging file, and records in access_ what it achieved. A file held by
 * another process is left alone, while one SQLite finds damaged is renamed and replaced by a fresh
 * store. Persist consults access_ first, so a store that could not be opened for writing still
 * serves its values but refuses saves.
 */
#include "platform/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "platform/Log.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// A pause between two tries at a held file; the busy handler waits inside each try as well.
constexpr std::chrono::milliseconds BusyRetryPause{50};

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

bool ExecLogged(sqlite3* db, const char* sql) {
    if (Exec(db, sql) == SQLITE_OK) return true;
    Log::Error(std::string("KeyValueStore: ") + sql + " failed: " + sqlite3_errmsg(db));
    return false;
}

// Owns a prepared statement for one scope. A failed prepare leaves it null, which callers test
// through the bool conversion; finalizing null is a harmless no-op.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

// Big-endian bytes 00 2D E2 18 give 0x002DE218, which is 3007000. Bytes are widened before
// shifting because a high byte of 0x80 or more would not fit a signed int after a shift by 24.
std::uint32_t ReadWord(const unsigned char* p, bool bigEndian) {
    if (bigEndian)
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// Whether a write-ahead log starts with the header SQLite writes: its magic number, format
// version and the header's own checksum. SQLite treats a log without one as empty.
bool IsValidWalHeader(const std::array<unsigned char, 32>& h) {
    const std::uint32_t magic = ReadWord(h.data(), true);
    if (magic != 0x377f0682 && magic != 0x377f0683) return false;
    if (ReadWord(h.data() + 4, true) != 3007000) return false;
    // The checksum's words are read in the byte order the magic number's low bit names.
    const bool bigEndian = (magic & 1) != 0;
    // Two running sums over the first 24 bytes, taken as three pairs of words, where each sum
    // feeds the other. Pairs (1, 2) and (3, 4) give s1=1, s2=3 and then s1=7, s2=14. Unsigned
    // wrap-around is part of the arithmetic.
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    for (std::size_t i = 0; i < 24; i += 8) {
        s1 += ReadWord(h.data() + i, bigEndian) + s2;
        s2 += ReadWord(h.data() + i + 4, bigEndian) + s1;
    }
    // The stored sums are read big-endian whatever order the summed words used.
    return s1 == ReadWord(h.data() + 24, true) && s2 == ReadWord(h.data() + 28, true);
}

// A file name as the path of a "file:" address: every byte but the plain ones escaped.
std::string UriPath(const std::string& path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // isalnum is undefined for negative values, and a plain char above 127 may be negative;
        // the shift below needs the unsigned value too.
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            // A space (0x20) becomes %20 and a question mark (0x3F) becomes %3F, so a name can't
            // start the query part of the address early.
            out += '%';
            out += Hex[b >> 4];
            out += Hex[b & 15];
        }
    }
    return out;
}

// Never negative: a passed deadline gives 0, which SQLite's busy timeout takes as no waiting.
int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, std::chrono::milliseconds busyWait) : path_(std::move(path)) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path_).parent_path();
    // A failure here isn't reported on its own; it surfaces when the file can't be opened.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Must come before the first open, because SQLite may discard or rewrite the log as soon as it
    // reads the database.
    CheckWriteAheadLog();

    // One deadline covers all tries in the loop. With a wait of 200 ms, a first try that ends at
    // 120 ms is followed by a 50 ms pause, and the next try may wait only 30 ms.
    const auto deadline = Clock::now() + busyWait;
    OpenMode mode = OpenMode::ReadWrite;
    for (;;) {
        const Outcome outcome = OpenAndLoad(mode, std::chrono::milliseconds(RemainingMs(deadline)));
        if (outcome == Outcome::Loaded) {
            // SQLite can grant a read-write request as a read-only connection when the file is
            // write-protected, so a successful open alone doesn't prove that saves will work.
            access_ = mode != OpenMode::ReadWrite || sqlite3_db_readonly(db_, "main") == 1 ? Access::ReadOnly
                                                                                        : Access::Writable;
            if (access_ == Access::ReadOnly)
                Log::Error("KeyValueStore: the store file " + path_ +
                           " cannot be written; its values are read but no save will be kept");
            // Loading is over, so the start-up wait is replaced by the one meant for saves.
            sqlite3_busy_timeout(db_, static_cast<int>(SaveBusyWait.count()));
            return;
        }
        // Needed even after a failed open, since SQLite usually hands back a handle along with the
        // error. It also releases the file before MoveAside renames it.
        Close();
        if (outcome == Outcome::Busy) {
            if (RemainingMs(deadline) > 0) {
                std::this_thread::sleep_for(BusyRetryPause);
                continue;
            }
            // Nothing is moved or written: the other process's data stays whole.
            access_ = Access::HeldElsewhere;
            Log::Error("KeyValueStore: the store file " + path_ +
                       " is held by another process; running on defaults and keeping no save");
            return;
        }
        // Only a read-write try may replace the store. Damage found in a read-only mode ends the
        // loop below with the file left where it is.
        if (outcome == Outcome::Broken && mode == OpenMode::ReadWrite) {
            Log::Error("KeyValueStore: the store file " + path_ + " cannot be read; starting a fresh store");
            MoveAside();
            // The fresh store gets the full wait again, as the shared deadline may be used up by
            // now.
            if (OpenAndLoad(OpenMode::ReadWrite, busyWait) == Outcome::Loaded) {
                access_ = Access::Writable;
                sqlite3_busy_timeout(db_, static_cast<int>(SaveBusyWait.count()));
            } else {
                Close();
                Log::Error("KeyValueStore: cannot create " + path_ + "; values will not be kept");
            }
            return;
        }
        // Not writable here (a write-protected file or folder, a file that cannot be created):
        // what is on disk can still be read.
        if (mode == OpenMode::ReadWrite) {
            // The mode only moves forward, from ReadWrite to ReadOnly to Immutable, so apart from
            // busy retries the loop runs at most three times.
            mode = OpenMode::ReadOnly;
        } else if (mode == OpenMode::ReadOnly && outcome == Outcome::Failed) {
            // SQLite reads a log-mode file read-only only beside an index file it can open or
            // create; in a folder it cannot write, and with no log left over, the file alone
            // holds every saved value, and it can be read as a file nobody changes.
            std::error_code probe;
            // A leftover log may hold saves that an immutable open would ignore, so old values
            // would pass for current ones. With no main file there is nothing to read.
            if (std::filesystem::exists(path_ + "-wal", probe) || !std::filesystem::exists(path_, probe)) break;
            mode = OpenMode::Immutable;
        } else {
            break;
        }
    }
    access_ = Access::Unavailable;
    Log::Error("KeyValueStore: the store file " + path_ + " cannot be opened; values will not be kept");
}

SqliteKeyValueStore::~SqliteKeyValueStore() { Close(); }

SqliteKeyValueStore::Outcome SqliteKeyValueStore::Classify(int rc, const std::string& what) const {
    // Extended codes carry the basic code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff is 5, SQLITE_BUSY. The constructor acts on the result: Busy is retried, Broken can
    // move the file aside, and Failed leads to a weaker open mode.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Outcome::Busy;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            Log::Error("KeyValueStore: " + what + ": " + sqlite3_errstr(rc));
            return Outcome::Broken;
        default:
            Log::Info("KeyValueStore: " + what + ": " + sqlite3_errstr(rc));
            return Outcome::Failed;
    }
}

SqliteKeyValueStore::Outcome SqliteKeyValueStore::OpenAndLoad(OpenMode mode, std::chrono::milliseconds busyWait) {
    const Outcome opened = Open(mode, busyWait);
    return opened == Outcome::Loaded ? LoadAll() : opened;
}

SqliteKeyValueStore::Outcome SqliteKeyValueStore::Open(OpenMode mode, std::chrono::milliseconds busyWait) {
    int rc = SQLITE_OK;
    if (mode == OpenMode::Immutable) {
        // SQLITE_OPEN_URI makes SQLite parse the query part. With immutable=1 it takes no locks
        // and looks for no changes, which holds only while nobody writes the file.
        rc = sqlite3_open_v2(("file:" + UriPath(path_) + "?immutable=1").c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX, nullptr);
    } else {
        const int access = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        rc = sqlite3_open_v2(path_.c_str(), &db_, access | SQLITE_OPEN_FULLMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) return Classify(rc, mode == OpenMode::ReadWrite ? "opening" : "opening read-only");
    // Set before the statements below, as they may need locks that another process holds.
    sqlite3_busy_timeout(db_, static_cast<int>(busyWait.count()));
    // The remaining statements can write to the file, so the read-only modes stop here.
    if (mode != OpenMode::ReadWrite) return Outcome::Loaded;
    // FULL: a save that returned has reached the disk, so a crash right after keeps it.
    for (const char* sql : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=FULL;",
                            "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                            "value) WITHOUT ROWID;"}) {
        if (const int step = Exec(db_, sql); step != SQLITE_OK) return Classify(step, sql);
    }
    return Outcome::Loaded;
}

SqliteKeyValueStore::Outcome SqliteKeyValueStore::LoadAll() {
    {
        // A sound database yields a single row "ok"; otherwise the rows describe problems, and the
        // first is enough to call the store broken. The braces finalize the statement before the
        // next step.
        Statement check(db_, "PRAGMA quick_check;");
        if (!check) return Classify(sqlite3_errcode(db_), "integrity check");
        const int rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) return Classify(rc, "integrity check");
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        if (!text || std::string(text) != "ok") {
            Log::Error(std::string("KeyValueStore: integrity check: ") + (text ? text : "?"));
            return Outcome::Broken;
        }
    }
    {
        // Opened read-only, the table may never have been made: nothing is stored then.
        Statement table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries';");
        if (!table) return Classify(sqlite3_errcode(db_), "reading the tables");
        const int rc = sqlite3_step(table.stmt);
        if (rc == SQLITE_DONE) return Outcome::Loaded;
        if (rc != SQLITE_ROW) return Classify(rc, "reading the tables");
    }
    Statement select(db_, "SELECT key, kind, value FROM entries;");
    if (!select) return Classify(sqlite3_errcode(db_), "reading the entries");
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        const int kind = sqlite3_column_int(select.stmt, 1);
        // Read before the value is fetched, because SQLite leaves the type undefined once a fetch
        // has converted the column.
        const int type = sqlite3_column_type(select.stmt, 2);
        if (!key) continue;
        // The stored kind and SQLite's own type must agree, or the entry falls through to the
        // error below.
        if (kind == static_cast<int>(ValueKind::Int) && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select.stmt, 2);
            // SQLite integers have 64 bits. A value such as 3000000000 is reported as unreadable
            // instead of being cut down to an int.
            if (v >= INT32_MIN && v <= INT32_MAX) {
                LoadEntry(key, static_cast<int>(v));
                continue;
            }
        } else if (kind == static_cast<int>(ValueKind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            LoadEntry(key, static_cast<float>(sqlite3_column_double(select.stmt, 2)));
            continue;
        } else if (kind == static_cast<int>(ValueKind::Text) && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 2));
            // The byte count keeps any zero bytes inside the text, which a plain C string would
            // end at.
            LoadEntry(key, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 2))));
            continue;
        }
        // Dropped from memory only: the row stays on disk until this key is written again.
        Log::Error(std::string("KeyValueStore: entry \"") + key + "\" has an unreadable value; reading the default");
    }
    return rc == SQLITE_DONE ? Outcome::Loaded : Classify(rc, "reading the entries");
}

void SqliteKeyValueStore::Close() {
    if (db_) sqlite3_close_v2(db_);
    // Clearing the pointer lets Close run again, as it does when the destructor follows a failed
    // open.
    db_ = nullptr;
}

// Only reports: the outcome of the open doesn't depend on it. Without this message a lost log
// would go unnoticed, because SQLite treats it as empty and opens normally.
void SqliteKeyValueStore::CheckWriteAheadLog() const {
    const std::string wal = path_ + "-wal";
    std::error_code ec;
    const auto size = std::filesystem::file_size(wal, ec);
    // An empty log is what SQLite leaves after a checkpoint that truncates it.
    if (ec || size == 0) return;
    std::array<unsigned char, 32> header{};
    std::ifstream in(wal, std::ios::binary);
    // A log shorter than the 32-byte header isn't read at all and counts as invalid.
    const bool whole = size >= header.size() &&
                       in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    if (whole && IsValidWalHeader(header)) return;
    Log::Error("KeyValueStore: the write-ahead log " + wal + " (" + std::to_string(size) +
               " bytes) is not a valid log; SQLite discards it, so any save it held is lost");
}

void SqliteKeyValueStore::MoveAside() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    // Takes the first free number, so earlier copies are kept: with "-1" present the file becomes
    // "-2".
    for (int n = 1; n < 1000; ++n) {
        const std::string target = path_ + ".unreadable-" + std::to_string(n);
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::rename(path_, target, ec);
        // On failure the file stays in place and movedAside_ isn't set, so the constructor's next
        // open meets the same file again.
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

// Writes the whole batch in one transaction and returns true only once COMMIT has succeeded. On
// false, the caller's changes have not been saved.
bool SqliteKeyValueStore::Persist(const PendingChanges& pending) {
    switch (access_) {
        case Access::Writable: break;
        case Access::ReadOnly:
            Log::Error("KeyValueStore: save not kept, the store file " + path_ + " cannot be written");
            return false;
        case Access::HeldElsewhere:
            Log::Error("KeyValueStore: save not kept, the store file " + path_ + " is held by another process");
            return false;
        case Access::Unavailable:
            Log::Error("KeyValueStore: save skipped, the store file is not open");
            return false;
    }
    // IMMEDIATE takes the write lock up front, so a competing writer shows up here, after the save
    // wait, and not halfway through the batch.
    if (const int rc = Exec(db_, "BEGIN IMMEDIATE;"); rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
            Log::Error("KeyValueStore: the store file " + path_ +
                       " is being written by another process; the save waits for the next one");
        } else {
            Log::Error(std::string("KeyValueStore: BEGIN IMMEDIATE; failed: ") + sqlite3_errmsg(db_));
        }
        return false;
    }
    bool ok = true;
    // The wipe comes before the changes, so entries written after it survive, and shares their
    // transaction, so a failed save brings the old entries back.
    if (pending.wipeFirst) ok = ExecLogged(db_, "DELETE FROM entries;");
    Statement upsert(db_, "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3);");
    Statement remove(db_, "DELETE FROM entries WHERE key = ?1;");
    ok = ok && upsert && remove;
    for (const auto& [key, value] : pending.changes) {
        if (!ok) break;
        // A null value pointer means the key is to be removed.
        sqlite3_stmt* s = value ? upsert.stmt : remove.stmt;
        // The statements are reused for each key, and SQLite refuses new bindings on one that has
        // been stepped and not reset.
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (const int* i = std::get_if<int>(value)) {
                sqlite3_bind_int(s, 2, static_cast<int>(ValueKind::Int));
                sqlite3_bind_int(s, 3, *i);
            } else if (const float* f = std::get_if<float>(value)) {
                sqlite3_bind_int(s, 2, static_cast<int>(ValueKind::Float));
                // Widening a float to double is exact, so narrowing it again in LoadAll gives the
                // same number.
                sqlite3_bind_double(s, 3, static_cast<double>(*f));
            } else {
                const auto& t = std::get<std::string>(*value);
                sqlite3_bind_int(s, 2, static_cast<int>(ValueKind::Text));
                sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
        // Neither statement returns rows, so a successful run ends at once with SQLITE_DONE.
        ok = sqlite3_step(s) == SQLITE_DONE;
        if (!ok) Log::Error(std::string("KeyValueStore: write failed: ") + sqlite3_errmsg(db_));
    }
    if (ok && ExecLogged(db_, "COMMIT;")) return true;
    // Reached after a failed write or a failed commit. The result is ignored because SQLite may
    // already have rolled back by itself, and then this statement has nothing to undo.
    Exec(db_, "ROLLBACK;");
    return false;
}

}  // namespace platform
