#pragma once

#include <functional>
#include <optional>
#include <string>

// One player's summary in an online match, as far as the result dialog reads it.
struct ResultOnlineRecord {
    std::string name;
    int rate = 0;
    int grade = 0;
    int count_win = 0;
};

// The online records of the match just played: the player's record after the server applied
// the match (now), the copy taken just before (old), and the opponent's.
struct ResultOnlineData {
    ResultOnlineRecord now;
    ResultOnlineRecord old;
    ResultOnlineRecord enemy;
};

// What the result dialog reads of the match it ends besides the scoreboard, and calls of its
// neighbours: the mode and board stage the selection screen chose, the scene's reward-video
// placement, and the online records and league table. The match scene hands the dialog one;
// the defaults are a match without those pieces: no mode, no video, no online records, one
// league.
class ResultMatchLink {
public:
    using Action = std::function<void()>;

    virtual ~ResultMatchLink() = default;

    // ---- GameController.BattleTypeSet and BoardManager.BoardId ----
    virtual bool IsFreeBattle() const { return false; }
    virtual bool IsBoard() const { return false; }
    virtual int BoardId() const { return 1; }

    // ---- AdReward ----
    // Starts the scene's reward video with its three actions (each may be empty); nothing
    // happens without a placement.
    virtual void RewardStart(Action rewardAction, Action startAction, Action closeAction) {
        (void)rewardAction, (void)startAction, (void)closeAction;
    }

    // ---- OnlineManager and LeagueManager ----
    // Copies of the online records; none without an online manager.
    virtual std::optional<ResultOnlineData> OnlineData() const { return std::nullopt; }
    // The id of the league the rate falls in (LeagueManager.GetFromRate).
    virtual int LeagueIdFromRate(int rate) const { return (void)rate, 1; }
};
