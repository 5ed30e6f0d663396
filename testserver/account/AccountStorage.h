#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testserver::account {

// One account of the account move: issued uid, user-chosen ID, salted password hash, the save
// text and its version, and the generated id of the device that made or last took it.
struct Account {
    std::int64_t id = 0;
    std::string uid;
    std::string name;
    std::string passwordHash;
    std::string data;
    int savedataVer = 0;
    std::string generateId;
};

// A device's own save text, kept before a received account replaced it.
struct Backup {
    std::string generateId;
    std::string data;
    int savedataVer = 0;
};

// A completed move as the receiving device reported it.
struct Move {
    std::string generateId;
    std::string language;
    std::string appVer;
    std::string model;
};

// Where the accounts live: in the server's database (StoredAccountStorage) or, for a test of
// the account rules alone, in memory.
class AccountStorage {
public:
    virtual ~AccountStorage() = default;
    // Runs the work as one step of the storage (a database transaction); the store calls
    // everything through it, so its own lock is always taken inside the storage's.
    virtual void Run(const std::function<void()>& work) { work(); }
    virtual std::optional<Account> ByUid(const std::string& uid) const = 0;
    virtual std::optional<Account> ByName(const std::string& name) const = 0;
    // Inserts (id 0, a new id is given and returned) or replaces the account of that id.
    virtual std::int64_t Put(Account account) = 0;
    virtual std::size_t Count() const = 0;
    virtual void AddBackup(Backup backup) = 0;
    virtual std::vector<Backup> Backups(const std::string& generateId) const = 0;
    virtual void AddMove(Move move) = 0;
    virtual std::vector<Move> Moves() const = 0;
};

class MemoryAccountStorage : public AccountStorage {
public:
    std::optional<Account> ByUid(const std::string& uid) const override;
    std::optional<Account> ByName(const std::string& name) const override;
    std::int64_t Put(Account account) override;
    std::size_t Count() const override { return accounts_.size(); }
    void AddBackup(Backup backup) override { backups_.push_back(std::move(backup)); }
    std::vector<Backup> Backups(const std::string& generateId) const override;
    void AddMove(Move move) override { moves_.push_back(std::move(move)); }
    std::vector<Move> Moves() const override { return moves_; }

private:
    std::map<std::int64_t, Account> accounts_;
    std::int64_t nextId_ = 1;
    std::vector<Backup> backups_;
    std::vector<Move> moves_;
};

}  // namespace testserver::account
