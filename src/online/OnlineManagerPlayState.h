#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "online/match/ReproductionAction.h"

// The online manager's per-object state of online play (not the scene's objects, buttons or
// queues). It goes with the player into the match scene: the manager that changes to it
// hands this state to the match scene's own manager, which takes it on waking.
struct OnlineManagerPlayState {
    enum class ConnectType { None = 0, WaitMatching = 1, Matching = 2 };

    bool isSente = false;
    bool isHost = false;
    bool IsRestoreKifu = false;
    bool IsComebacking = false;
    bool IsReconnectOverlap = false;
    bool IsRoomEnd = false;
    int MstRoomId = 1;
    ConnectType connectType = ConnectType::None;
    bool ignoreFlg = false;
    // The seat the player holds in the room, -1 for none: kept while a return waits for its
    // Comeback answer, when the room connection's member is a fresh unseated one.
    int heldSeat = -1;
    std::optional<ReproductionAction> lagCheckAction;
    std::chrono::steady_clock::time_point lagCheckTime{};
    std::vector<double> lagTimeList;
    double LastLagTime = 0.0;
    double AvgLagTime = 0.0;
    double EnemyLastLagTime = 0.0;
};
