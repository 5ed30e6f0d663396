/*
 * Keeps accounts in a map by id and searches it linearly by uid or name. Lookups return copies, so
 * an edit takes effect only once Put stores it.
 */
#include "account/AccountStorage.h"

namespace testserver::account {

std::optional<Account> MemoryAccountStorage::ByUid(const std::string& uid) const {
    if (uid.empty()) return std::nullopt;
    for (const auto& [id, account] : accounts_)
        if (account.uid == uid) return account;
    return std::nullopt;
}

std::optional<Account> MemoryAccountStorage::ByName(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    for (const auto& [id, account] : accounts_)
        if (account.name == name) return account;
    return std::nullopt;
}

std::int64_t MemoryAccountStorage::Put(Account account) {
    // Ids start at 1, so 0 can mean a new account; another id overwrites its entry, or creates it
    // if absent.
    if (account.id == 0) account.id = nextId_++;
    const std::int64_t id = account.id;
    accounts_[id] = std::move(account);
    return id;
}

std::vector<Backup> MemoryAccountStorage::Backups(const std::string& generateId) const {
    std::vector<Backup> out;
    for (const auto& backup : backups_)
        if (backup.generateId == generateId) out.push_back(backup);
    return out;
}

}  // namespace testserver::account
