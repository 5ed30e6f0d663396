#pragma once

#include <string>

#include "platform/KeyValueStore.h"

struct sqlite3;

namespace platform {

// The store on disk: one SQLite file in write-ahead-log mode, read whole at open, written
// one transaction per save. An unreadable file is moved aside (never deleted) and a fresh
// store starts, so a damaged file costs the player nothing that can still be recovered.
class SqliteKeyValueStore : public KeyValueStore {
public:
    static constexpr const char* DefaultFileName = "settings.sqlite";

    explicit SqliteKeyValueStore(std::string path);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    const std::string& Path() const { return path_; }
    // Where an unreadable file was moved, empty when none was.
    const std::string& MovedAsidePath() const { return movedAside_; }
    bool IsOpen() const { return db_ != nullptr; }

protected:
    bool Persist(const PendingChanges& pending) override;

private:
    bool Open();
    bool LoadAll();
    void Close();
    void MoveAside();

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
};

}  // namespace platform
