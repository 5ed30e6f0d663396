#pragma once

#include <chrono>
#include <string>

#include "platform/KeyValueStore.h"

struct sqlite3;

namespace platform {

// The store on disk: one SQLite file in write-ahead-log mode, read whole at open, written
// one transaction per save.
//
// Opening never costs the player data that is still on disk:
// - only a file SQLite calls "not a database" or corrupt is moved aside (never deleted), and a
//   fresh store starts in its place;
// - a file another process holds locked is waited for, up to a bounded time; if it stays held
//   the store runs on the defaults, the file is left as it is and every save is refused with a
//   log line (writing would overwrite the other process's data with ours);
// - a file or folder that cannot be written is opened read-only: the player's data is read and
//   every save is refused with a log line;
// - a write-ahead log SQLite has to discard (not a valid log) is logged.
// After the open, a save that finds the file locked by another writer is not kept then; its
// values stay pending and the next save writes them.
class SqliteKeyValueStore : public KeyValueStore {
public:
    static constexpr const char* DefaultFileName = "settings.sqlite";
    // Long enough for another instance to finish a save (each takes milliseconds), short enough
    // that a start-up against a store held for good is not felt as a hang.
    static constexpr std::chrono::milliseconds DefaultBusyWait{5000};
    // Once open, a save that meets another process's write gives up after this long and keeps
    // its values pending for the next save: saves run inside a frame, which must never wait.
    static constexpr std::chrono::milliseconds SaveBusyWait{5};

    enum class Access {
        Writable,
        // Read, but saves are refused: the file or its folder cannot be written.
        ReadOnly,
        // Not read, saves refused: another process kept the file locked past the wait.
        HeldElsewhere,
        // Neither read nor written (no file can be opened or created at the path).
        Unavailable,
    };

    explicit SqliteKeyValueStore(std::string path, std::chrono::milliseconds busyWait = DefaultBusyWait);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    const std::string& Path() const { return path_; }
    // Where an unreadable file was moved, empty when none was.
    const std::string& MovedAsidePath() const { return movedAside_; }
    bool IsOpen() const { return db_ != nullptr; }
    Access GetAccess() const { return access_; }

protected:
    bool Persist(const PendingChanges& pending) override;

private:
    enum class Outcome { Loaded, Busy, Broken, Failed };
    // How the file is opened, tried in this order until it can be read.
    enum class OpenMode { ReadWrite, ReadOnly, Immutable };

    Outcome OpenAndLoad(OpenMode mode, std::chrono::milliseconds busyWait);
    Outcome Open(OpenMode mode, std::chrono::milliseconds busyWait);
    Outcome LoadAll();
    Outcome Classify(int rc, const std::string& what) const;
    void Close();
    void MoveAside();
    void CheckWriteAheadLog() const;

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    Access access_ = Access::Unavailable;
};

}  // namespace platform
