/*
 * Keeps registered ids and their player data in two containers behind one mutex, so an id can be
 * registered before it has any data.
 */
#include "MemoryPlayerBackend.h"

namespace testserver {

void MemoryPlayerBackend::Register(const std::string& generateId) {
    std::lock_guard lock(mutex_);
    registered_.insert(generateId);
}

bool MemoryPlayerBackend::IsRegistered(const std::string& generateId) const {
    std::lock_guard lock(mutex_);
    return registered_.count(generateId) > 0;
}

std::optional<OnlinePlayer> MemoryPlayerBackend::Find(const std::string& generateId) const {
    std::lock_guard lock(mutex_);
    if (registered_.count(generateId) == 0) return std::nullopt;
    const auto it = players_.find(generateId);
    // A registered player without stored data reads as a default OnlinePlayer.
    return it == players_.end() ? OnlinePlayer{} : it->second;
}

bool MemoryPlayerBackend::Update(const std::string& generateId, const std::function<void(OnlinePlayer&)>& change) {
    std::lock_guard lock(mutex_);
    if (registered_.count(generateId) == 0) return false;
    // Creates the entry on first use. The callback runs under the non-recursive mutex, so it must
    // not call this store.
    change(players_[generateId]);
    return true;
}

}  // namespace testserver
