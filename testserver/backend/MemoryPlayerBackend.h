#pragma once

#include <map>
#include <mutex>
#include <set>

#include "PlayerBackend.h"

namespace testserver {

// The player store kept in memory, for the stand-in servers of tests and local play.
class MemoryPlayerBackend final : public PlayerBackend {
public:
    void Register(const std::string& generateId) override;
    bool IsRegistered(const std::string& generateId) const override;
    std::optional<OnlinePlayer> Find(const std::string& generateId) const override;
    bool Update(const std::string& generateId, const std::function<void(OnlinePlayer&)>& change) override;

private:
    mutable std::mutex mutex_;
    std::set<std::string> registered_;
    std::map<std::string, OnlinePlayer> players_;
};

}  // namespace testserver
