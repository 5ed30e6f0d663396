#include "online/OnlineManager.h"

#include <exception>

#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "data/ServerSave.h"
#include "online/OnlineGameController.h"
#include "online/room/Room.h"
#include "platform/GameObject.h"
#include "platform/StaticState.h"

namespace {
const bool kStaticsRegistered = platform::StaticState::Register([] { OnlineManager::ResetStatics(); });
}  // namespace

void OnlineManager::ResetStatics() {
    (void)kStaticsRegistered;
    OnlineFlg = false;
    IsInitializeEnd = false;
    IsServeSetEnd = false;
    OnlineInfoJson.reset();
    Rule.clear();
    FriendMode = false;
    FriendPassword.clear();
    BugReceiveRoomIdResetCount = 0;
    ErrorCodeSendAction = nullptr;
    IsCheckBeforeMatchingLag = false;
    CheckBeforeMatchingCount = 6;
    instance_ = nullptr;
}

bool OnlineManager::IsBeta() { return ServerSave::OnlineBeta() == 1; }

void OnlineManager::Awake() { instance_ = this; }

void OnlineManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void OnlineManager::Update() {
    // Each pending chain runs once, in its own guard, and a newer request replaced an older.
    if (std::function<void()> posts = std::exchange(ErrorCodeSendAction, nullptr)) {
        try {
            posts();
        } catch (const std::exception& e) {
            Room::LogError(std::string("ErrorCodeSend: ") + e.what());
        }
    }
}

bool OnlineManager::IsWaiting() { return instance_ && instance_->connectType == ConnectType::WaitMatching; }

bool OnlineManager::IsMatching() { return instance_ && instance_->connectType == ConnectType::Matching; }

bool OnlineManager::IsGameEnd() {
    const OnlineGameController* coordinator = OnlineGameController::Instance();
    return coordinator && coordinator->ServerResult;
}

bool OnlineManager::Restore() {
    if (!OnlineInfoJson) return false;
    return OnlineInfoJson->server_no > 0 || (OnlineInfoJson->server_no_result > 0 && !SaveData::RoomIdSave().empty());
}

std::string OnlineManager::MatchingType() { return FriendMode && !FriendPassword.empty() ? FriendPassword : "0"; }

double OnlineManager::UpdateRestTime() const { return Room::UpdateRestTime(); }

void OnlineManager::ResetTimeOut() {
    if (Room* room = Room::Existing()) room->SetLastCheckAliveDateNow();
}

void OnlineManager::LoadingSet(bool isOpen) { loadingAction_ = isOpen; }

void OnlineManager::ForceTitle() {
    Room::Log("強制タイトル");
    SceneChange::FadeInOut(SceneName::Title);
}

void OnlineManager::Disconnect() { StartCoroutine(DisconnectRoutine()); }

platform::Coroutine OnlineManager::DisconnectRoutine() {
    Room::Log("切断: 部屋番号削除");
    SaveData::SetRoomIdSave(std::string());
    if (Room* room = Room::Existing()) room->autoReconnecting = false;
    co_await Room::Shutdown(2);
    ResetConnection();
}

void OnlineManager::ResetConnection() {
    Room::Log("ResetConnection");
    OnlineFlg = false;
    connectType = ConnectType::None;
    IsRoomEnd = false;
}
