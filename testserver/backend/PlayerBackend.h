#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace testserver {

// What the stand-in servers keep of one player for online play, by generated id.
struct OnlinePlayer {
    static constexpr int FirstRate = 1500;
    int rate = FirstRate;
    int countAll = 0;
    int countWin = 0;
    int winConsecutive = 0;
    std::string icon;          // decimal icon number, empty when the player has none
    std::string selectRacket;  // racket id, level and skill level joined by "_"
    int life = 300;            // life at the anchor
    std::int64_t lifeAnchor = 0;  // unix seconds from which recovery counts; 0 before the first use
    std::int64_t videoDay = 0;    // server day (unix days) of the video refills counted below
    int videoCount = 0;
    int ng = 0;                   // 1 bars the player from online play
    bool unfinishedMatch = false;  // a match of the player's is running in an open room
    bool openRoom = false;         // the player's last room is still open
};

// The player store shared by the API server and the room service. Implementations are safe to
// call from any thread; the store takes its own lock innermost, so callers may hold theirs.
class PlayerBackend {
public:
    virtual ~PlayerBackend() = default;

    virtual void Register(const std::string& generateId) = 0;
    virtual bool IsRegistered(const std::string& generateId) const = 0;
    // The player's online record: absent for an unregistered id; a registered player who never
    // played reads as a fresh record.
    virtual std::optional<OnlinePlayer> Find(const std::string& generateId) const = 0;
    // Changes a registered player's record in one step; false (and nothing run) when unregistered.
    virtual bool Update(const std::string& generateId, const std::function<void(OnlinePlayer&)>& change) = 0;
};

}  // namespace testserver
