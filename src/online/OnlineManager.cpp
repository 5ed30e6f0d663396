#include "online/OnlineManager.h"

#include "online/room/Room.h"
#include "online/room/RoomOnlineAdapter.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "app/MainManager.h"
#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "data/ServerSave.h"
#include "online/OnlineGameController.h"
#include "online/match/OnlineNumberText.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Services.h"
#include "platform/StaticState.h"

namespace {
const bool kStaticsRegistered = platform::StaticState::Register([] { OnlineManager::ResetStatics(); });

std::string FailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

// Runs one queued action in its own guard; a failure is logged with the label.
void RunGuarded(const std::function<void()>& action, const std::string& label) {
    try {
        action();
    } catch (...) {
        platform::Log::Error(label + FailureText(std::current_exception()));
    }
}
}  // namespace

OnlineManager::RefusedShot OnlineManager::refusedShot_;

void OnlineManager::ResetStatics() {
    (void)kStaticsRegistered;
    GetReady = false;
    GetRetry = false;
    RetryFlg = {};
    FriendMode = false;
    FriendPassword.clear();
    IsInitializeEnd = false;
    IsServeSetEnd = false;
    FirstReceive = false;
    OnlineFlg = false;
    OnlineInfoJson.reset();
    Rule.clear();
    FinalRoomName.clear();
    OnlineUserData.reset();
    OnlineEnemyData.reset();
    OnlineUserDataOld.reset();
    OnlineEnemyDataOld.reset();
    DefaultHaveTime = 100.0f;
    RestHaveTime = 100.0f;
    RestHaveTimeResume = 100.0f;
    BugReceiveRoomIdResetCount = 0;
    ErrorCodeSendAction = nullptr;
    BetaEndDateTime = platform::DateTime{};
    IsCheckBeforeMatchingLag = false;
    CheckBeforeMatchingCount = 6;
    NoticeMessage.clear();
    instance_ = nullptr;
    room_ = nullptr;
    infoFetch_ = nullptr;
    handedOver_.reset();
    refusedShot_ = RefusedShot{};
}

void OnlineManager::SetInfoFetch(InfoFetch fetch) { infoFetch_ = std::move(fetch); }

// ---- lifecycle ----

void OnlineManager::Awake() {
    // The match scene's manager goes on with the online play the previous scene's manager
    // started: seat, host, state and lag travel with the player, and so do the commands that
    // were received and not yet handled.
    std::optional<HandOver> handOver = std::exchange(handedOver_, std::nullopt);
    if (instance_ && instance_ != this && std::exchange(instance_->handOver_, false)) {
        // The previous manager is still there for a moment: it stops listening and waiting,
        // so that nothing is handled twice.
        handOver = instance_->TakeHandOver();
        instance_->Unsubscribe();
        instance_->StopAllCoroutines();
    }
    instance_ = this;
    // The game's room connection, unless a test bound its own.
    RoomOnlineAdapter::BindDefault();
    SubscribeSetUp();
    if (handOver) Resume(std::move(*handOver));
}

OnlineManager::HandOver OnlineManager::TakeHandOver() {
    HandOver handOver{static_cast<const PlayState&>(*this), std::exchange(receiveActions_, {}), {},
                      std::exchange(sendQueue_, {}), std::exchange(pendingJoin_, std::nullopt)};
    for (auto& [ticket, broadcast] : waitingBroadcasts_) handOver.broadcasts.push_back(std::move(broadcast));
    waitingBroadcasts_.clear();
    return handOver;
}

void OnlineManager::Resume(HandOver handOver) {
    static_cast<PlayState&>(*this) = handOver.state;
    receiveActions_ = std::move(handOver.commands);
    resumedBroadcasts_ = std::move(handOver.broadcasts);
    // Commands queued in the frame whose end changed the scene go out first, in their order.
    handOver.outgoing.insert(handOver.outgoing.end(), sendQueue_.begin(), sendQueue_.end());
    sendQueue_ = std::move(handOver.outgoing);
    resumedJoin_ = std::move(handOver.join);
}

void OnlineManager::OnEnable() {
    // The check-alive watchdog runs while the manager's object is active.
    StartCoroutine(WatchdogRoutine());
    // Broadcasts handed over from the previous scene start afresh here, in arrival order:
    // each waits again for what it was waiting for.
    for (auto& broadcast : std::exchange(resumedBroadcasts_, {})) ReceiveAction(std::move(broadcast));
    if (std::optional<Members> join = std::exchange(resumedJoin_, std::nullopt)) {
        platform::Log::Info("the pairing heard before the scene change is set up here");
        JoinAndComebackReadyReceive(std::move(*join));
    }
}

void OnlineManager::Update() { TaskCheck(); }

void OnlineManager::OnDestroy() {
    if (std::exchange(handOver_, false)) handedOver_ = TakeHandOver();
    Unsubscribe();
    if (instance_ == this) instance_ = nullptr;
}

void OnlineManager::ChangeScene(std::string_view sceneName, bool fade) {
    if (fade) {
        SceneChange::FadeInOut(sceneName);
    } else {
        platform::SceneManager::LoadScene(sceneName);
    }
}

void OnlineManager::ChangeToMatchScene(bool fade) {
    handOver_ = true;
    ChangeScene("Game", fade);
}

void OnlineManager::ShowNotice(const std::string& message) {
    NoticeMessage = message;
    if (maintenanceDialog) maintenanceDialog->SetActive(true);
}

// ---- task check ----

void OnlineManager::TaskCheck() {
    // Pairing start: taken out before it runs, so a failing one is logged once and not retried
    // every frame.
    if (std::function<void()> start = std::exchange(findInternetMatch_, nullptr)) {
        try {
            start();
        } catch (...) {
            platform::Log::Error("Error: findInternetMatch");
        }
    }

    try {
        if (isStartButton) {
            ResetConnection();
            isStartButton = false;
            IOnlineRoom& room = RoomOrThrow();
            room.Start(room.RunJoin(false, 0));
        }
        if (isCancelButton) {
            isCancelButton = false;
            IOnlineRoom& room = RoomOrThrow();
            room.Start(room.RunLeave(nullptr));
        }
        // Every command queued since the last frame goes out, oldest first, each by its own Act.
        while (!sendQueue_.empty()) {
            const ReproductionAction action = std::move(sendQueue_.front());
            sendQueue_.pop_front();
            IOnlineRoom& room = RoomOrThrow();
            room.Start(room.Act(action.GetStringFormat()));
        }
        if (isComebackButton) {
            isComebackButton = false;
            IOnlineRoom& room = RoomOrThrow();
            room.Start(room.RunJoin(true, 0));
        }
        if (isReadyButton) {
            isReadyButton = false;
            IOnlineRoom& room = RoomOrThrow();
            room.Start(room.Ready(true, 7));
        }
    } catch (...) {
        platform::Log::Error("Error: Send Action");
    }

    // Each received command in its own guard: a failing one is dropped alone.
    std::vector<std::string> received = std::exchange(receiveActions_, {});
    for (const auto& command : received) RunGuarded([this, &command] { HandleCommand(command); }, "ErrorCodeSend: ");

    if (std::function<void()> posts = std::exchange(ErrorCodeSendAction, nullptr)) {
        RunGuarded(posts, "ErrorCodeSend: ");
    }
    pendingLoading_.reset();
    if (std::function<void()> loading = std::exchange(loadingAction_, nullptr)) {
        RunGuarded(loading, "loadingAction: ");
    }
}

IOnlineRoom& OnlineManager::RoomOrThrow() {
    if (!room_) throw std::runtime_error("no room connection");
    return *room_;
}

void OnlineManager::AppendErrorCodePost(std::function<void()> post) {
    std::function<void()> previous = std::move(ErrorCodeSendAction);
    ErrorCodeSendAction = [previous = std::move(previous), post = std::move(post)] {
        if (previous) previous();
        post();
    };
}

// ---- loading cover ----

void OnlineManager::LoadingSet(bool isOpen) {
    pendingLoading_ = isOpen;
    loadingAction_ = [this, isOpen] {
        if (loadingObject) loadingObject->SetActive(isOpen);
        if (loadingTimeOut_) StopCoroutine(loadingTimeOut_);
        loadingTimeOut_ = {};
        if (isOpen) loadingTimeOut_ = StartCoroutine(LoadingTimeOutRoutine());
    };
}

platform::Coroutine OnlineManager::LoadingTimeOutRoutine() {
    co_await platform::WaitForSecondsRealtime{LoadingTimeOutSeconds};
    platform::Log::Error("LoadingTimeOut");
    if (loadingObject) loadingObject->SetActive(false);
    ResetConnection();
    Disconnect();
}

// ---- resets ----

void OnlineManager::ResetConnection() {
    platform::Log::Info("ResetConnection");
    ++resetGeneration_;
    OnlineFlg = false;
    connectType = ConnectType::None;
    isHost = false;
    FirstReceive = false;
    GetReady = false;
    GetRetry = false;
    IsRestoreKifu = false;
    IsComebacking = false;
    heldSeat = -1;
    // Also without a match scene: a record kept for a return that did not happen would
    // otherwise be restored into the next match.
    OnlineGameController::kifuData.clear();
    RetryFlg = {};
    if (room_) room_->SetAutoReconnecting(false);
    IsReconnectOverlap = false;
    IsRoomEnd = false;
    LastLagTime = 0.0;
    AvgLagTime = 0.0;
}

void OnlineManager::ResetTimeOut() {
    if (room_) room_->SetLastCheckAliveNow();
}

void OnlineManager::Disconnect() { StartCoroutine(DisconnectRoutine()); }

platform::Coroutine OnlineManager::DisconnectRoutine() {
    platform::Log::Info("切断: 部屋番号削除");
    SaveData::SetRoomIdSave(std::string());
    if (room_) {
        room_->SetAutoReconnecting(false);
        co_await room_->Shutdown(2);
    }
    ResetConnection();
}

void OnlineManager::ForceDisconnect() {
    ResetConnection();
    Disconnect();
}

void OnlineManager::DebugReloadButton() {
    platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().name);
}

// ---- state read by others ----

bool OnlineManager::IsWaiting() { return instance_ && instance_->connectType == ConnectType::WaitMatching; }
bool OnlineManager::IsMatching() { return instance_ && instance_->connectType == ConnectType::Matching; }
bool OnlineManager::IsOffline() { return !instance_ || instance_->connectType == ConnectType::None; }

bool OnlineManager::IsGameEnd() {
    const OnlineGameController* coordinator = OnlineGameController::Instance();
    return coordinator && coordinator->ServerResult;
}

bool OnlineManager::IsBeta() { return ServerSave::OnlineBeta() == 1; }
void OnlineManager::SetIsBeta(bool beta) { ServerSave::SetOnlineBeta(beta ? 1 : 0); }

double OnlineManager::BetaRestTimeSpan() {
    const MainManager* root = MainManager::Instance();
    bool valid = false;
    const platform::DateTime now = root ? root->GetNowDateTime(valid) : platform::DateTime{};
    return valid ? BetaEndDateTime.SecondsSince(now) : 0.0;
}

bool OnlineManager::Restore() {
    // Without online info there is nothing to return to.
    if (!OnlineInfoJson) return false;
    return OnlineInfoJson->server_no > 0 || (OnlineInfoJson->server_no_result > 0 && !SaveData::RoomIdSave().empty());
}

std::string OnlineManager::MatchingType() { return FriendMode && !FriendPassword.empty() ? FriendPassword : "0"; }

bool OnlineManager::GetRule(int& point, int& gameCount) {
    const std::vector<std::string> fields = OnlineNumberText::SplitFields(Rule, '_');
    std::int32_t p = 0;
    std::int32_t g = 0;
    if (fields.size() != 2 || !OnlineNumberText::TryParseInt32(fields[0], p) ||
        !OnlineNumberText::TryParseInt32(fields[1], g) || p < 1 || p > MaxRulePoints || g < 1 || g > MaxRuleGames) {
        // A match cannot be played to a rule it cannot read: back to the title.
        platform::Log::Error("GetRule Error: " + Rule);
        if (instance_) instance_->ForceTitle();
        return false;
    }
    point = p;
    gameCount = g;
    return true;
}

int OnlineManager::PlayIdCount() { return platform::Services::Store().GetInt(TemporaryPlayIdCountSave, 0); }
void OnlineManager::SetPlayIdCount(int count) { platform::Services::Store().SetInt(TemporaryPlayIdCountSave, count); }

bool OnlineManager::GetEnemyRetry() {
    const int own = instance_ ? instance_->OwnPlayerIndex() : -1;
    for (int seat = 0; seat < MaxPlayer; ++seat) {
        if (seat != own && RetryFlg[static_cast<std::size_t>(seat)]) return true;
    }
    return false;
}

int OnlineManager::OwnPlayerIndex() const {
    const int seat = room_ ? room_->OwnMember().GetPlayerIndex() : -1;
    // Between a drop and the Comeback answer the player still holds the seat held before:
    // the echo of its own shot or landing handled meanwhile is its own, not the opponent's.
    return seat != -1 ? seat : heldSeat;
}

void OnlineManager::FriendReset() {
    FriendMode = false;
    FriendPassword.clear();
}

void OnlineManager::Initialize() {
    if (instance_) instance_->InitializeMatching();
}

double OnlineManager::UpdateRestTime() const { return ::Room::UpdateRestTime(); }
