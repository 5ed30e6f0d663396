#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FormBody.h"
#include "Reply.h"
#include "account/AccountStorage.h"

namespace testserver::account {

// The stand-in server's side of the account move: every action of the Takeover controller
// and TakeOverUser/InsertTakeOverUser. A transfer issues the account a new uid and forgets the
// old one, so the device that gave the account away learns at its next check that its uid is
// unknown. Thread-safe; the test's thread may inspect and adjust it while it serves.
// AccountStore(std::make_unique<StoredAccountStorage>(backend)) keeps the accounts in the
// server's database file.
class AccountStore {
public:
    explicit AccountStore(std::unique_ptr<AccountStorage> storage = std::make_unique<MemoryAccountStorage>());

    // Answers a route ("Takeover/CheckName") it serves; false for any other.
    bool Answer(const std::string& route, const Fields& fields, Reply& reply);

    std::optional<Account> ByName(const std::string& name) const;
    std::optional<Account> ByUid(const std::string& uid) const;
    std::size_t Count() const;
    std::vector<Backup> Backups(const std::string& generateId) const;
    std::vector<Move> Moves() const;
    // Sets the save version the server holds for an account (as a newer app would have sent).
    bool SetSaveDataVer(const std::string& name, int version);
    // The work factor of new password hashes.
    void SetHashIterations(int iterations);

private:
    bool AnswerLocked(const std::string& route, const Fields& fields, Reply& reply);
    Reply Takeover(const std::string& action, const Fields& fields);
    // The work inside the storage's step and this store's lock, in that order.
    template <typename Work>
    auto Locked(Work&& work) const;

    mutable std::mutex mutex_;
    std::unique_ptr<AccountStorage> storage_;
    int iterations_;
};

}  // namespace testserver::account
