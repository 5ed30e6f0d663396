#pragma once

#include <vector>

#include "platform/Component.h"

class GameController;

// The in-match online coordinator. Every match scene has one: its flags tell the match
// controller whether the match is played over the network (netPlay) or is the waiting match
// against the CPU (netWaiting). Online play is not part of this build, so both stay off and the
// coordinator only keeps the counters the match writes.
class OnlineGameController : public platform::Component {
public:
    // The coordinator of the running match scene, set by Initialize; null otherwise.
    static OnlineGameController* Instance() { return instance_; }

    bool netPlay = false;
    bool netWaiting = false;
    // The server has reported the match result.
    bool ServerResult = false;
    int ScoreTurn = 0;
    int HitTurn = 0;
    int HitCount = 0;
    int SmashCount = 0;
    // 1 when an own hit was refused because the coordinator did not expect it, 0 when accepted.
    int LastHitAction = 0;
    int turnCount = 0;
    // The scoreboard's per-game point lists, handed over at the rule set-up.
    std::vector<int>* player1GameScores = nullptr;
    std::vector<int>* player2GameScores = nullptr;

    // Registers this coordinator and keeps the controller.
    void Initialize(GameController* controller);
    void InitializeStamp() {}
    // Starts the turn timer in networked play; offline there is none.
    void InitNetTime(bool serve) { (void)serve; }
    void TurnAdd() { ++turnCount; }

    static void ResetStatics() { instance_ = nullptr; }

protected:
    void OnDestroy() override;

private:
    static inline OnlineGameController* instance_ = nullptr;
    GameController* gameController_ = nullptr;
};
