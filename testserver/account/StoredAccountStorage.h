#pragma once

#include "account/AccountStorage.h"

namespace testserver {
class Backend;
}

namespace testserver::account {

// The accounts in the backend's database beside the players, so a server started again on the
// same file still knows every account, its uid and its save text. Each call runs in the
// backend's transaction (joining the one of the request being answered).
class StoredAccountStorage final : public AccountStorage {
public:
    explicit StoredAccountStorage(Backend& backend);

    void Run(const std::function<void()>& work) override;
    std::optional<Account> ByUid(const std::string& uid) const override;
    std::optional<Account> ByName(const std::string& name) const override;
    std::int64_t Put(Account account) override;
    std::size_t Count() const override;
    void AddBackup(Backup backup) override;
    std::vector<Backup> Backups(const std::string& generateId) const override;
    void AddMove(Move move) override;
    std::vector<Move> Moves() const override;

private:
    std::optional<Account> Find(const char* column, const std::string& value) const;

    Backend& backend_;
};

}  // namespace testserver::account
