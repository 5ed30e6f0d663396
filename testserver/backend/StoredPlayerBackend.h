#pragma once

#include "backend/MemoryPlayerBackend.h"
#include "backend/PlayerBackend.h"

namespace testserver {

class Backend;

// The player store the room service shares with the API server: who is registered comes from
// the API server's database (so a restarted server on the same file still knows its players),
// and every change to a player's online record is written back to the player's row (rate and
// counts, which the rankings read; online life, its recovery anchor and the day's video
// refills); the icon is always read from the row, where the player's icon choice lands. Only
// the open rooms are kept in memory beside it.
class StoredPlayerBackend final : public PlayerBackend {
public:
    explicit StoredPlayerBackend(Backend& backend) : backend_(backend) {}

    void Register(const std::string& generateId) override;
    bool IsRegistered(const std::string& generateId) const override;
    std::optional<OnlinePlayer> Find(const std::string& generateId) const override;
    bool Update(const std::string& generateId, const std::function<void(OnlinePlayer&)>& change) override;

private:
    // The in-memory record, seeded from the player's row the first time it is asked for.
    void Load(const std::string& generateId) const;

    Backend& backend_;
    mutable MemoryPlayerBackend online_;
};

}  // namespace testserver
