#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

class GameController;
class ConnectionNotice;
class LifeRecoveryDialog;
class OnlineTurnTimer;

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
    void TurnAdd() { ++turnCount; }

    // ---- what the online manager hands over; the match itself acts on these ----
    // The manager has paired while this scene waited alone.
    bool networkReady = false;
    // The restore record of an interrupted match.
    std::string kifuData;
    // 1 when the player resigned, 0 when the opponent did, -1 before.
    int NetResign = -1;
    // The opponent's last stamp, -1 before one came.
    int GetStampId = -1;
    // The room's final result mark and per-game points of each side, as the server wrote them.
    std::string resultCheck, senteScore, goteScore;
    int resultType = 0;
    int seasonChange = 0;
    // Calls the manager makes, kept for the match to act on.
    int startPerformanceChecks = 0;
    std::optional<bool> networkDisconnect;  // the argument of the last NetworkDisconnect
    struct ConnectionText {
        bool close = false;
        std::string text;
        int seconds = 0;
    };
    std::optional<ConnectionText> connectionText;
    std::vector<std::pair<double, bool>> lagChecks;  // (seconds, own) of each LagTimeCheck
    int enemyDisconnectResults = 0;
    std::vector<std::string> receivedHits;                  // shots the controller is to replay
    std::vector<std::pair<std::string, bool>> receivedFalls;  // landings (point, own) to confirm
    int netTimeStarts = 0;

    void StartPerformanceCheck() { ++startPerformanceChecks; }
    void NetworkDisconnect(bool value) { networkDisconnect = value; }
    void LagTimeCheck(double seconds, bool own) { lagChecks.emplace_back(seconds, own); }
    // The match controller's replay of a shot and confirmation of a landing, when it exists.
    bool HasController() const { return gameController_ != nullptr; }
    void ReceiveHitData(const std::string& te) { receivedHits.push_back(te); }
    void FallHitReceive(const std::string& point, bool own) { receivedFalls.emplace_back(point, own); }

    static void ResetStatics() { instance_ = nullptr; }

protected:
    void OnDestroy() override;

private:
    static inline OnlineGameController* instance_ = nullptr;
    GameController* gameController_ = nullptr;

    // The online result screen.
    // Its flags (all false in a new scene), the two match flags it reads, the scene objects it
    // drives, the turn timer and the connection notices, and its operations. The turn start,
    // the notices and the opponent-left call live here too: the online manager and the serve
    // call them.
public:
    bool gameEnd = false;
    bool comebacked = false;
    bool myRetry = false;
    bool retryConfirm = false;
    bool otherConfirm = false;
    bool retryOtherConfirm = false;
    bool roomEnd = false;
    bool roomExitConfirm = false;
    bool resultDisconnect = false;
    bool resultPause = false;
    // Chosen here: how long another-opponent waits for the connection to end before it resets
    // the connection itself and starts the search anyway (real seconds).
    static constexpr float RetryAnotherDisconnectWaitSeconds = 10.0f;

    platform::Handle<platform::GameObject> retryButton;
    platform::Handle<platform::Animator> retryButtonAnimator;
    platform::Handle<platform::GameObject> enemyStateBalloon;
    platform::Handle<platform::Animator> enemyStateBalloonAnimator;
    platform::Handle<platform::GameObject> enemyLeftBalloon;
    platform::Handle<platform::GameObject> retryWaitDialog;
    platform::Handle<platform::GameObject> disconnectLoseDialog;
    platform::Handle<platform::GameObject> onlineLimitDialog;
    platform::Handle<platform::GameObject> stampPanel;
    platform::Handle<platform::GameObject> updateDialog;
    platform::Handle<platform::GameObject> maintenanceDialog;
    platform::Handle<LifeRecoveryDialog> lifeRecoveryDialog;
    platform::Handle<OnlineTurnTimer> netTimer;
    platform::Handle<ConnectionNotice> connectionNotice;
    // The player cards of the start: the turn timer waits while they show.
    platform::Handle<platform::GameObject> playerCardPanel;

    // Lets the notices read the match end and freeze the match.
    void BindConnectionNotice();
    void NetworkGameEndUpdate();
    void NetworkRetry();
    void NetworkRetryAnother();
    void RetryButton();
    void DisconnectButton();
    void DisconnectTitleButton();
    void Disconnect(const std::string& sceneName);
    void ResultEnemyDisconnect();
    void ResultPause(bool paused);
    // The turn timer (its start counts in netTimeStarts too).
    void InitNetTime(bool serve);
    float GetRestTime() const;
    // False when the room has not reported ready: the time-outs before the start are due.
    bool UpdateNetTime();
    static void SetConnectionText(bool comeback, std::string text, float seconds);

protected:
    void OnApplicationPause(bool paused) override { ResultPause(paused); }
    // Changes scene behind the fade; tests record it instead.
    virtual void ResultSceneChange(const std::string& sceneName);
    // Reloads the match scene at once.
    virtual void ResultSceneReload();

private:
    void ResultDisconnect();
    platform::Coroutine RetryAnotherRoutine();
};
