#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/IOnlineRoom.h"
#include "online/OnlineDto.h"
#include "online/OnlineManagerPlayState.h"
#include "online/lobby/OnlineInfoJson.h"
#include "online/match/ReproductionAction.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/DateTime.h"
#include "platform/Event.h"

namespace platform {
class GameObject;
}

// The client's side of an online match outside the rally: the check before pairing, joining,
// returning to and leaving a room through the room connection, the room's events, the match
// commands, the server's results and recovery from connection trouble. One manager lives in
// each scene that plays online; while it lives it is Instance(). Work that other code asks for
// is queued in fields and run by the task check of the next frame, each kind in its own guard.
// Most state is static so that it survives the loads between lobby, match and rematch.
class OnlineManager : public platform::Component, public OnlineManagerPlayState {
public:
    using PlayState = OnlineManagerPlayState;
    using Members = std::vector<ServiceDefinition::RoomMember>;
    // Fetches the online info: success with the reply, or failure.
    using InfoFetch = std::function<void(std::function<void(std::shared_ptr<Redezoriv::OnlineInfoJson>)>,
                                         std::function<void()>)>;

    static constexpr int MaxPlayer = 2;
    static constexpr int BugReceiveRoomIdResetCountLimit = 5;
    static constexpr const char* TemporaryPlayIdCountSave = "TemporaryPlayIdCountSave";
    // Chosen here: the longest a rule may ask for; a room never plays longer matches.
    static constexpr int MaxRulePoints = 99;
    static constexpr int MaxRuleGames = 9;
    // Stamps are numbered 0 to 3.
    static constexpr int MaxStampId = 3;
    // The loading cover ends online play when it stays up this long (real seconds).
    static constexpr float LoadingTimeOutSeconds = 20.0f;
    // Waits of the asynchronous steps, in real seconds.
    static constexpr float SeatPollSeconds = 0.1f;
    static constexpr float HostSettleSeconds = 2.0f;
    static constexpr float NextKyokuWaitSeconds = 2.0f;
    static constexpr float ReceivePollSeconds = 0.5f;
    static constexpr float WatchdogSeconds = 0.3f;

    // ---- static state, reset through the statics registry ----
    static inline bool GetReady = false;
    static inline bool GetRetry = false;
    static inline std::array<bool, MaxPlayer> RetryFlg{};
    static inline bool FriendMode = false;
    static inline std::string FriendPassword;
    static inline bool IsInitializeEnd = false;
    static inline bool IsServeSetEnd = false;
    static inline bool FirstReceive = false;
    static inline bool OnlineFlg = false;
    static inline std::shared_ptr<Redezoriv::OnlineInfoJson> OnlineInfoJson;
    static inline std::string Rule;
    static inline std::string FinalRoomName;
    static inline std::optional<OnlineDto> OnlineUserData, OnlineEnemyData;
    static inline std::optional<OnlineDto> OnlineUserDataOld, OnlineEnemyDataOld;
    static inline float DefaultHaveTime = 100.0f;
    static inline float RestHaveTime = 100.0f;
    static inline float RestHaveTimeResume = 100.0f;
    static inline int BugReceiveRoomIdResetCount = 0;
    // Error-code posts waiting for the next task check; appended to with AppendErrorCodePost.
    static inline std::function<void()> ErrorCodeSendAction;
    static inline platform::DateTime BetaEndDateTime{};
    static inline bool IsCheckBeforeMatchingLag = false;
    static inline int CheckBeforeMatchingCount = 6;
    // The text the notice dialog shows, left by the check's failure report.
    static inline std::string NoticeMessage;
    // Told of every relayed command that reads, before it is handled (the headless client's
    // transcript); own is true for this device's own commands coming back.
    static inline std::function<void(const ReproductionAction&, bool own)> CommandSeen;
    // A test's switch for the whole process (a data wipe keeps it): every shot this device
    // sends claims a turn the room is not at.
    static inline bool SendShotsOutOfTurn = false;
    // How often the room may refuse this device's shot at one turn of one room before the
    // device gives the match up instead of going back to the title and returning: a third
    // refusal of the same shot after two returns means the two no longer agree.
    static constexpr int OwnShotRefusalLimit = 3;

    // The room connection the manager drives; bound by the game at start-up, by doubles in tests.
    static void SetRoom(IOnlineRoom* room) { room_ = room; }
    static IOnlineRoom* Room() { return room_; }
    // How the online info is fetched (the web API call by default).
    static void SetInfoFetch(InfoFetch fetch);

    static OnlineManager* Instance() { return instance_; }

    // ---- per-object state ----
    // Actions posted here run on the main thread.
    platform::Event<std::function<void()>> objectSubject;
    bool isStartButton = false, isCancelButton = false, isComebackButton = false, isReadyButton = false;
    platform::GameObject* loadingObject = nullptr;
    platform::GameObject* updateDialog = nullptr;
    platform::GameObject* maintenanceDialog = nullptr;
    // The state of online play (seat, host, return, room end, state, lag) is the base
    // OnlineManagerPlayState's.

    // ---- read by other subsystems ----
    static bool IsWaiting();
    static bool IsMatching();
    static bool IsOffline();
    static bool IsGameEnd();
    static bool IsBeta();
    static void SetIsBeta(bool beta);
    // Seconds from the server's now to the end of the beta period; 0 without a server clock.
    static double BetaRestTimeSpan();
    static bool Restore();
    static std::string MatchingType();
    // Points per game and games of Rule; for a rule that is not two positive numbers within
    // the limits above: false, logged, and the manager returns to the title.
    static bool GetRule(int& point, int& gameCount);
    static int PlayIdCount();
    static void SetPlayIdCount(int count);
    static bool GetEnemyRetry();

    // ---- entry points ----
    static void Initialize();
    static void FriendReset();
    void InitializeMatching();
    void FindInternetMatch(bool restore);
    void RetryInternetMatch(std::function<void()> endAction);
    void CheckOnlineHold(std::function<void(std::shared_ptr<Redezoriv::OnlineInfoJson>)> result);
    void LoadingSet(bool isOpen);
    void ResetConnection();
    void ResetTimeOut();
    // Seconds between the last two good check-alive answers, kept by the room connection.
    double UpdateRestTime() const;
    void Disconnect();
    void ForceDisconnect();
    void CancelButton() { isCancelButton = true; }
    void ComebackButton() { isComebackButton = true; }
    void ReadyButton() { isReadyButton = true; }
    void ActionButton(const ReproductionAction& action) { sendQueue_.push_back(action); }
    void DebugReloadButton();

    // ---- outgoing commands (do nothing without an instance) ----
    static void SetMove(const std::string& te, bool myMove, int turn, int scoreTurn);
    static void SetFallHit(const std::string& p, int turn, int scoreTurn);
    static void SetStamp(int id);
    static void SetGreeting(int n);
    static void SetResign();
    static void SetRetry(bool isRetry);
    static void GetGreeting(int n) { (void)n; }
    static void SetReady(bool isReady, int spot);
    static void RetryConfirm();
    // Half away from zero at two decimals.
    static double RoundLag(double seconds);

    // ---- results, errors, leaving ----
    void CheckResultData(const std::optional<std::string>& resultData);
    void ForceTitle();
    void ErrorReturn(int spot, int type);
    bool NoResponseCheck(const ServiceDefinition::RoomMemberList& members);
    void Shukyoku();
    void RunLeave();
    void ServerErrorDialog(int errorType, bool restore, const std::string& message);
    void ComebackError(int type);
    static void AppendErrorCodePost(std::function<void()> post);

    // ---- room events (subscribed on wake) ----
    void JoinReplyCheck(const ServiceDefinition::JoinResult& result);
    void ReceiveReady(std::shared_ptr<ServiceDefinition::KyokuInit> r);
    void ReceiveAction(std::shared_ptr<ServiceDefinition::ActResponse> r);
    void ComebackReceive(const ServiceDefinition::ComebackResult& result);
    void DisconnectReceive(IOnlineRoom::DisconnectType type);
    void GameEnd();
    void JoinAndComebackReadyReceive(Members members);
    // One received command, as the task check runs it.
    void HandleCommand(const std::string& text);
    // The check-alive watchdog's tick (every 300 ms).
    void CheckAliveTick();

    // The per-frame task check.
    void TaskCheck();

    // Pending work, for the screens and tests that look at it.
    bool HasPendingMatchStart() const { return static_cast<bool>(findInternetMatch_); }
    // The cover change waiting for the next task check: shown (true), hidden (false) or none.
    std::optional<bool> PendingLoading() const { return pendingLoading_; }
    std::size_t PendingCommands() const { return sendQueue_.size(); }
    std::size_t PendingReceived() const { return receiveActions_.size(); }
    bool LoadingTimeOutRunning() const { return static_cast<bool>(loadingTimeOut_) && loadingTimeOut_.IsRunning(); }

    static void ResetStatics();

    // True while this manager's state waits to be handed to the next scene's manager.
    bool HandingOver() const { return handOver_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    // Changes scene; the game goes through the fading scene change, or loads at once.
    virtual void ChangeScene(std::string_view sceneName, bool fade);
    // Shows the notice dialog with a message.
    virtual void ShowNotice(const std::string& message);

private:
    void SubscribeSetUp();
    void Unsubscribe();
    // Changes to the match scene and hands the state of play to the manager there.
    void ChangeToMatchScene(bool fade);
    int OwnPlayerIndex() const;
    static IOnlineRoom& RoomOrThrow();
    static void Queue(ReproductionAction action);
    // The check before pairing's steps 5 to 9; the failing dialog type, or 0 when all pass.
    int InfoGate(const Redezoriv::OnlineInfoJson& info);

    platform::Coroutine LoadingTimeOutRoutine();
    platform::Coroutine DisconnectRoutine();
    platform::Coroutine InitializeMatchingRoutine();
    platform::Coroutine FindInternetMatchRoutine(bool restore, std::shared_ptr<Redezoriv::OnlineInfoJson> info);
    platform::Coroutine JoinAndComebackRoutine(Members members);
    platform::Coroutine NextKyokuWaitRoutine();
    platform::Coroutine ReceiveActionRoutine(std::shared_ptr<ServiceDefinition::ActResponse> r);
    platform::Coroutine WatchdogRoutine();
    void FetchInfo(std::function<void(std::shared_ptr<Redezoriv::OnlineInfoJson>)> ok, std::function<void()> fail);

    static inline OnlineManager* instance_ = nullptr;
    static inline IOnlineRoom* room_ = nullptr;
    static inline InfoFetch infoFetch_;
    // What a manager leaves for the match scene's manager, taken by the next one to wake: the
    // state of play, the received commands not yet handled, the broadcasts still waiting and
    // the commands queued and not yet sent.
    struct HandOver {
        PlayState state;
        std::vector<std::string> commands;
        std::vector<std::shared_ptr<ServiceDefinition::ActResponse>> broadcasts;
        std::deque<ReproductionAction> outgoing;
        // The members of a pairing whose set-up was still running.
        std::optional<Members> join;
    };
    HandOver TakeHandOver();
    void Resume(HandOver handOver);
    static inline std::optional<HandOver> handedOver_;
    // The room's refusals of this device's own shot, counted for one turn of one room across
    // the returns they cause.
    struct RefusedShot {
        std::string room;
        std::int32_t turn = -1;
        std::int32_t scoreTurn = -1;
        int count = 0;
    };
    static RefusedShot refusedShot_;
    // True when the refusal of this shot is one too many (the count is then cleared).
    static bool OwnShotRefusedTooOften(const ReproductionAction& action);
    bool handOver_ = false;
    std::vector<std::shared_ptr<ServiceDefinition::ActResponse>> resumedBroadcasts_;
    // A pairing's set-up runs on the manager that heard it; when the scene it waits for
    // replaces that manager first, the next one runs it again.
    std::optional<Members> pendingJoin_;
    std::optional<Members> resumedJoin_;

    std::function<void()> findInternetMatch_;
    std::deque<ReproductionAction> sendQueue_;
    // Received command texts waiting for the task check, in arrival order.
    std::vector<std::string> receiveActions_;
    std::function<void()> loadingAction_;
    std::optional<bool> pendingLoading_;
    platform::CoroutineHandle loadingTimeOut_;
    // Broadcasts waiting for the match scene, in arrival order: the newest may queue only when
    // every older one has queued.
    std::uint64_t actTicketNext_ = 0;
    std::uint64_t actTicketDone_ = 0;
    // The broadcasts whose commands are not queued yet, by ticket.
    std::map<std::uint64_t, std::shared_ptr<ServiceDefinition::ActResponse>> waitingBroadcasts_;
    // Raised by every ResetConnection, so that the waits of a join or return end with it.
    std::uint64_t resetGeneration_ = 0;
    // Outlives nothing: callbacks of late answers test it before touching the manager.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::vector<std::function<void()>> unsubscribe_;
    IOnlineRoom* subscribedRoom_ = nullptr;
};
