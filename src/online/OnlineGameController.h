#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Vector.h"

class GameController;
class ConnectionNotice;
class LagAntennaManager;
class LifeRecoveryDialog;
class OnlineStartEffect;
class OnlineTurnTimer;
class OnlineUserInfo;
class ReportManager;
class StampManager;
namespace platform {
namespace ui {
class Picture;
}
}  // namespace platform

// The in-match online coordinator. Every match scene has one beside the match controller; the
// controller switches it off outside online play and otherwise initialises it when the scene
// starts. It tells the match whether it is played against another player (netPlay) or is the
// waiting match against the CPU (netWaiting), waits for the start of play, starts it with the
// start performance or restores an interrupted match, acts on resignation and on loss by
// disconnection, keeps the rally log and the match statistics, and runs the bookkeeping of the
// match end once.
//
// Split by responsibility: OnlineGameController.cpp holds the set-up and the per-frame steps,
// OnlineGameControllerPlay.cpp the start of play, resignation, disconnection and the result
// routine, OnlineGameControllerStats.cpp the rally log, fall lag, warp, lag window and the
// interrupted-match marker.
class OnlineGameController : public platform::Component {
public:
    // Seconds before the first and the second pre-start time-out.
    static constexpr float kBeforeTimeOut = 7.0f;
    static constexpr float kBeforeTimeOut2 = 12.0f;
    // The pause between the match engine's result and the connection notices' reset.
    static constexpr float kResultNoticeWait = 1.0f;

    // The coordinator of the running match scene, set by Initialize; null otherwise.
    static OnlineGameController* Instance() { return instance_; }
    // The restore record of an interrupted match, handed over by the online manager.
    static inline std::string kifuData;
    // Seconds spent in the waiting match, reported with the next finished match.
    static inline float WaitingTime = 0.0f;

    // ---- state of this match scene ----
    bool netPlay = false;
    bool netWaiting = false;
    // Set by the online manager when an opponent joined the waiting room.
    bool networkReady = false;
    bool networkGameStarted = false;
    int startUserRate = 0;
    int startEnemyRate = 0;
    // 1 when the player resigned, 0 when the opponent did, -1 none.
    int NetResign = -1;
    // The opponent's stamp waiting to be shown, -1 none.
    int GetStampId = -1;
    std::function<void()> disconnectAction;
    float beforeTimeOutTimer = kBeforeTimeOut;
    float beforeTimeOutTimer2 = kBeforeTimeOut2;
    bool beforeTimeOutEnd = false;
    bool beforeTimeOutEnd2 = false;
    bool resultEnd = false;
    // The latest result data of the room, as the online manager read it.
    std::string senteScore, goteScore, resultCheck;
    int resultType = 0;
    int seasonChange = 0;

    // ---- the rally sync's counters and lists ----
    int HitTurn = 0;
    int ScoreTurn = 0;
    std::string rallyLastHitData;
    // 1 when the player's latest hit attempt was refused, 0 when a hit went ahead.
    int LastHitAction = 0;
    std::string LastScore;
    // The match result is known from the server.
    bool ServerResult = false;
    // Winner of each finished game, true when this device's player won it.
    std::vector<bool> GameGetIsPlayer1;
    // Points per game, this device's player first.
    std::vector<int> player1GameScores;
    std::vector<int> player2GameScores;
    int HitCount = 0;
    int SmashCount = 0;

    // ---- rally log and statistics ----
    std::string playData;
    bool isShuttleFall = false;
    float shuttleFallTime = 0.0f;
    float fallLagTimeRallyMax = 0.0f;
    float fallLagTimeSum = 0.0f;
    float fallLagTimeAllMax = 0.0f;
    float warpPosYRallyMax = 0.0f;
    float warpPosYSum = 0.0f;
    float warpPosYAllMax = 0.0f;
    double maxLagTime = 0.0;
    std::vector<double> lagTimeList;

    // ---- objects of the scene (any may be missing) ----
    platform::Handle<platform::GameObject> pauseButton;          // offline play's, hidden here
    platform::Handle<platform::GameObject> netWaitingPauseButton;
    platform::Handle<platform::GameObject> netWaitingPauseDialog;
    platform::Handle<platform::GameObject> netWaitingDialog;
    platform::Handle<platform::GameObject> netEnemyFoundDialog;
    platform::Handle<platform::GameObject> readyFilter;
    platform::Handle<platform::GameObject> giveUpButton;
    platform::Handle<platform::GameObject> giveUpDialog;
    platform::Handle<platform::GameObject> enemyGiveUpEffect;
    platform::Handle<platform::GameObject> debugLagText;
    platform::Handle<platform::GameObject> seasonChangeDialog;
    platform::Handle<OnlineStartEffect> onlineStartEffect;
    platform::Handle<ReportManager> reportManager;
    // The loss-by-disconnection dialog, the player cards, the league icon, the stamps and the
    // lag antennas are with the result screen's objects below.

    // ---- entry points ----
    // Registers this coordinator, keeps the controller and runs the scene set-up in a guard.
    void Initialize(GameController* controller);
    GameController* Controller() const { return gameController_; }
    bool HasController() const { return gameController_ != nullptr; }
    // The match engine's result sequence in online mode.
    void CallNetworkResult(int winNumber);
    // The match engine's result dialog has finished.
    void ResultEndAction();
    // A comeback during the match failed; the next per-frame step acts on it.
    void NetworkDisconnect(bool isWin);
    // Relayed commands arrived while the start performance may still run.
    void StartPerformanceCheck();
    // Bursts of relayed commands that asked for the performance's end.
    int startPerformanceChecks = 0;
    // The argument of the pending loss by disconnection.
    std::optional<bool> networkDisconnect;
    void LagTimeCheck(double lag, bool own);
    // The opponent's shot and every relayed landing, handed on to the match controller.
    void ReceiveHitData(const std::string& te);
    void FallHitReceive(const std::string& point, bool own);
    void FallHitReceive(const std::string& point, bool own, int scoreTurn);
    // Whether a relayed landing is for the count now being played (a repeat or a leftover is
    // logged and refused).
    bool TakesLanding(int scoreTurn) const;
    // ---- called by the rally sync ----
    void SetRallyLastHitData(const std::string& data) { rallyLastHitData = data; }
    void ShuttleFallCheck(bool fallen, bool unused);
    void ShuttleWarpCheck(float warp);
    void SetRallyEndData(const std::string& summary, platform::Vector3 fallPos, bool pointToOpponent);
    void GiveUpNonActive();
    void GamePauseSet();
    void GamePauseDelete();
    // Online, before the serve and while play has not started, a hit is dropped.
    bool WaitingOpponent() const { return !networkGameStarted || gameEnd; }
    // ---- buttons ----
    void ResignButton();
    void NetWaitingPause(bool pause);
    void ResetButton();
    void GiveUpDialogOpen(bool open);

    // What the play history is told of the finished match.
    struct PlayReport {
        std::string roomId;
        int continuousCount = 0;
        std::string playLog;
        int isSente = 0;  // 0 when this player moved first, 1 when not
        std::string score;
        int hitCount = 0;
        int smashCount = 0;
        int playTime = 0;  // whole seconds
        std::string fallTimeMax, fallTimeSum, warpDistanceMax, warpDistanceSum;
        std::string lagTime, lagAverage;
        int comebackCount = 0;
        int waitingTime = 0;  // whole seconds of the waiting match
    };
    PlayReport MakePlayReport() const;

    // The per-frame step, run from the frame callback; public for scripted stands.
    void UpdateNetPlay();

    static void ResetStatics();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void InitNetPlay();
    void NetworkWaitInitialize();
    void NetworkInitialize();
    void NetworkWaitUpdate();
    void NetworkUpdate();
    void BeforeTimeOut();
    void PlayBegins();
    void ComebackRestoreBoard();
    void Resign(bool isWin);
    void NetworkResult(int winNumber);
    void ReportPlayHistory();
    platform::Coroutine ResultNoticeReset(bool wait);
    void MatchSetUp();

    static inline OnlineGameController* instance_ = nullptr;
    GameController* gameController_ = nullptr;

    // The online result screen.
    // Its flags (all false in a new scene), the two match flags it reads, the scene objects it
    // drives (with the stamps, the lag antennas, the player cards and the turn timer that the
    // match's steps above call into), and its operations. The turn start, the notices and the
    // opponent-left call live here too: the online manager and the serve call them.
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
    platform::Handle<OnlineUserInfo> userInfoCard;
    platform::Handle<OnlineUserInfo> enemyInfoCard;
    // The league icon of the match, shown with the cards.
    platform::Handle<platform::ui::Picture> leagueIcon;
    platform::Handle<StampManager> stampManager;
    platform::Handle<LagAntennaManager> lagAntenna;
    // The row of result buttons and, in it, the way back to the online lobby.
    platform::Handle<platform::GameObject> resultButtons;
    platform::Handle<platform::GameObject> lobbyButton;
    // Turns started in this scene (serves and relayed hits), and how often the room ended.
    int turnCount = 0;
    int netTimeStarts = 0;
    int enemyDisconnectResults = 0;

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
    // What the match's own steps call into.
    void TurnAdd() { ++turnCount; }
    void InitializeStamp();
    void StampReceive(int stampId);
    void LagAntennaInitialize();
    void LagAntennaCheck(double average, bool own);
    void LagChekOff();
    void UserInfoInitialize();
    void NetTimeUpdate();
    void NetTimeHide();
    void ResultButtonsSet(bool retryShown, bool lobbyShown);

protected:
    void OnApplicationPause(bool paused) override { ResultPause(paused); }
    // Changes scene behind the fade; tests record it instead.
    virtual void ResultSceneChange(const std::string& sceneName);
    // Reloads the match scene at once.
    virtual void ResultSceneReload();

private:
    // Shows the stamp panel and sets the stamps up.
    void StampPanelSetUp();
    void ResultDisconnect();
    platform::Coroutine RetryAnotherRoutine();
};
