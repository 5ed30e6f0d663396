/*
 * Joins two stores into one: the database row says who is registered and outlasts the process,
 * while an in-memory record is what updates work on. Find and Update first check the row, then
 * call Load to seed the memory copy if it is absent. Update changes that copy and writes rate,
 * counts and life back to the row; Find overlays the row's icon on the copy it returns.
 */
#include "backend/StoredPlayerBackend.h"

#include "backend/Backend.h"

namespace testserver {

void StoredPlayerBackend::Register(const std::string& generateId) {
    backend_.Transaction([&] {
        // Registering a known id again leaves its row, and so its record, as it was.
        if (!backend_.HasPlayer(generateId)) backend_.PutPlayer(Backend::Player{generateId});
    });
    Load(generateId);
}

bool StoredPlayerBackend::IsRegistered(const std::string& generateId) const {
    return backend_.Transaction([&] { return backend_.HasPlayer(generateId); });
}

void StoredPlayerBackend::Load(const std::string& generateId) const {
    // Once seeded, the memory record is the current one; reading the row again would replace it
    // with older values.
    if (online_.IsRegistered(generateId)) return;
    const auto row = backend_.Transaction([&] { return backend_.FindPlayer(generateId); });
    if (!row) return;
    online_.Register(generateId);
    // A player who has played keeps the record the database holds.
    if (row->countAll > 0 || row->rate > 0) {
        // For a row with no matches and rate 0 this is skipped, so the new record keeps its
        // starting rate of 1500.
        online_.Update(generateId, [&](OnlinePlayer& p) {
            p.rate = row->rate;
            p.countAll = row->countAll;
            p.countWin = row->countWin;
        });
    }
    // Life the server has counted (an anchor set) comes back as it was left.
    if (row->lifeAnchor != 0) {
        online_.Update(generateId, [&](OnlinePlayer& p) {
            p.life = row->life;
            p.lifeAnchor = row->lifeAnchor;
            p.videoDay = row->videoDay;
            p.videoCount = row->videoCount;
        });
    }
}

std::optional<OnlinePlayer> StoredPlayerBackend::Find(const std::string& generateId) const {
    if (!IsRegistered(generateId)) return std::nullopt;
    Load(generateId);
    auto player = online_.Find(generateId);
    // The icon is the one the player last chose, which the player's row holds (-1: none).
    const auto row = backend_.Transaction([&] { return backend_.FindPlayer(generateId); });
    if (player && row) player->icon = row->icon < 0 ? std::string() : std::to_string(row->icon);
    return player;
}

bool StoredPlayerBackend::Update(const std::string& generateId, const std::function<void(OnlinePlayer&)>& change) {
    if (!IsRegistered(generateId)) return false;
    Load(generateId);
    // The change runs on the memory record first; the row then gets the values as they stand after
    // it.
    if (!online_.Update(generateId, change)) return false;
    if (const auto p = online_.Find(generateId)) {
        backend_.Transaction([&] {
            backend_.SetOnlineRecord(generateId, p->rate, p->countAll, p->countWin);
            backend_.SetOnlineLife(generateId, p->life, p->lifeAnchor, p->videoDay, p->videoCount);
        });
    }
    return true;
}

}  // namespace testserver
