#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "backend/Database.h"

namespace testserver {

// The stand-in servers' shared state in one SQLite database: players by generated id (with
// what the online side keeps of them), install referrers, player summaries, icon posts, login
// bonus days, rankings and season rewards, and the content (news, notification) loaded at start.
//
// Every read and write runs inside Transaction(), which holds the backend's lock and commits
// as one SQLite transaction (rolled back when the work throws). So a route that answers one
// request does all its work in one transaction, and several servers (HTTP, rooms) in one
// process can share the same backend.
class Backend {
public:
    struct Player {
        std::string generateId;
        std::string language;
        std::string appVer;
        std::string model;
        int rate = 0;
        int countAll = 0;
        int countWin = 0;
        int icon = 0;
        std::string racket;  // the equipped racket as the summary sent it ("id_level_skill")
        // The server's online life at its recovery anchor (Unix seconds; 0 before the server
        // first counted it, when the life read back is the full gauge), and the video refills
        // of one server day (Unix days). A new player starts with the full gauge of 300.
        int life = 300;
        std::int64_t lifeAnchor = 0;
        std::int64_t videoDay = 0;
        int videoCount = 0;
    };
    struct Referrer {
        std::string referrer;
        std::int64_t click = 0;
        std::int64_t begin = 0;
    };
    // A player's place on the rankings: the name and ranking password last posted, points all
    // time and this season, and the online record behind the rate ranking (from the player).
    struct RankingRow {
        std::string name;
        std::string password;
        std::int64_t points = 0;
        std::int64_t seasonPoints = 0;
        int icon = 0;
        int countWin = 0;
        int rate = 0;
        bool posted = false;  // has posted points (or 0 to register) at least once
    };
    struct SeasonReward {
        int getDiamond = 0;
        int resetCheckValue = 0;
        int rankingNum = 0;
    };
    // A present as the server lists it: its id (one id space for the content's presents and the
    // per-player ones), kind, amount or racket id, text and period (Unix seconds).
    struct Present {
        std::int64_t id = 0;
        int itemId = 0;
        int count = 0;
        std::string description;
        std::int64_t start = 0;
        std::int64_t end = 0;
    };
    using FieldList = std::vector<std::pair<std::string, std::string>>;

    // An empty file keeps everything in memory (gone with the backend). Throws DatabaseError
    // when the file cannot be opened or is not a database.
    explicit Backend(const std::string& file = {});

    // A transaction started inside another (a route asking the player store the room service
    // shares) joins the outer one.
    template <typename Work>
    auto Transaction(Work&& work) -> std::invoke_result_t<Work&> {
        std::lock_guard lock(mutex_);
        if (depth_ > 0) {
            ++depth_;
            Leave leave{depth_};
            return work();
        }
        depth_ = 1;
        Leave leave{depth_};
        db_.Exec("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
                work();
                db_.Exec("COMMIT");
            } else {
                auto result = work();
                db_.Exec("COMMIT");
                return result;
            }
        } catch (...) {
            try {
                db_.Exec("ROLLBACK");
            } catch (const DatabaseError&) {
            }
            throw;
        }
    }

    // Players (inside a transaction).
    bool HasPlayer(const std::string& generateId);
    std::size_t PlayerCount();
    // Adds the player or, when known, updates the registration fields.
    void PutPlayer(const Player& player);
    std::optional<Player> FindPlayer(const std::string& generateId);
    void SetOnlineRecord(const std::string& generateId, int rate, int countAll, int countWin);
    void SetIcon(const std::string& generateId, int icon);
    void SetRacket(const std::string& generateId, const std::string& racket);
    void SetOnlineLife(const std::string& generateId, int life, std::int64_t lifeAnchor, std::int64_t videoDay, int videoCount);

    void PutReferrer(const std::string& generateId, const Referrer& referrer);
    std::optional<Referrer> FindReferrer(const std::string& generateId);

    // The latest summary a player posted, field by field in the order first sent.
    void PutSummary(const std::string& generateId, const FieldList& fields);
    FieldList Summary(const std::string& generateId);

    // Every icon a player has posted, oldest first (the player keeps the last).
    void RecordIconPost(const std::string& generateId, int icon);
    std::vector<int> IconPosts(const std::string& generateId);

    // Login bonus: a server day ("yyyy-mm-dd") the player confirmed taking.
    bool BonusTaken(const std::string& generateId, const std::string& day);
    void TakeBonus(const std::string& generateId, const std::string& day);

    // Rankings: rows by generated id, in id order.
    std::vector<std::pair<std::string, RankingRow>> RankingRows();
    std::optional<RankingRow> FindRankingRow(const std::string& generateId);
    // Writes the posted part (name, password, points, posted); the online part is the player's.
    void PutRankingRow(const std::string& generateId, const RankingRow& row);
    // Makes sure the player has a ranking row (the rate ranking lists only players that have one).
    void EnsureRankingRow(const std::string& generateId);
    void ResetSeasonPoints();
    void PutSeasonReward(const std::string& generateId, const SeasonReward& reward);
    // The waiting reward, removed as it is taken.
    std::optional<SeasonReward> TakeSeasonReward(const std::string& generateId);

    // Presents kept for one player (beside the content's presents for everyone), replaced by id.
    void PutPlayerPresent(const std::string& generateId, const Present& present);
    std::vector<Present> PlayerPresents(const std::string& generateId);
    // Claims: a copy of the present as it was claimed, so the record survives content changes.
    bool PresentClaimed(const std::string& generateId, std::int64_t presentId);
    void ClaimPresent(const std::string& generateId, const Present& present, std::int64_t atSeconds);
    // Claimed presents, the latest claim first.
    std::vector<Present> ClaimedPresents(const std::string& generateId);

    // Content sections (JSON texts by name), replaced as a whole at each start.
    void ReplaceContent(const std::map<std::string, std::string>& sections);
    std::optional<std::string> Content(const std::string& section);

    // The connection itself, for a store that keeps tables of its own in the same file (the
    // accounts); only inside Transaction().
    Database& Db() { return db_; }

private:
    void CreateTables();

    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    };
    std::recursive_mutex mutex_;
    int depth_ = 0;
    Database db_;
};

}  // namespace testserver
