// The online manager's subscriptions to the room connection and its handling of what the
// room answers and broadcasts.
#include <cstdio>
#include <numeric>
#include <string>

#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "platform/Log.h"
#include "services/ErrorCodeManager.h"

namespace {
std::string TwoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

bool AllReady(const ServiceDefinition::RoomMemberList& members) {
    if (!members || members->empty()) return false;
    for (const auto& member : *members) {
        // A member without a status is never ready.
        if (!member.gameStatus || member.gameStatus->connectType != ServiceDefinition::ConnectType::Ready) return false;
    }
    return true;
}
}  // namespace

// ---- subscriptions ----

void OnlineManager::SubscribeSetUp() {
    unsubscribe_.push_back([this, id = objectSubject.AddListener([](std::function<void()> action) {
                                if (action) action();
                            })] { objectSubject.RemoveListener(id); });
    IOnlineRoom* room = room_;
    if (room) {
        subscribedRoom_ = room;
        auto keep = [this](auto& event, auto handler) {
            const int id = event.AddListener(std::move(handler));
            unsubscribe_.push_back([&event, id] { event.RemoveListener(id); });
        };
        keep(room->onJoinSubject, [this](std::shared_ptr<ServiceDefinition::JoinResponse> jr) {
            platform::Log::Info("<color=aqua>Receive: onJoinSubject</color>");
            Members members;
            if (jr && jr->Members()) members = *jr->Members();
            for (const auto& m : members) platform::Log::Info(m.Name.value_or(std::string()));
            JoinAndComebackReadyReceive(std::move(members));
        });
        keep(room->readySubject, [this](std::shared_ptr<ServiceDefinition::KyokuInit> r) {
            platform::Log::Info("<color=aqua>Receive: readySubject</color>");
            ReceiveReady(std::move(r));
        });
        keep(room->readyErrorSubject, [this](std::string error) {
            platform::Log::Error(error);
            ErrorReturn(10, 0);
        });
        keep(room->onActSubject, [this](std::shared_ptr<ServiceDefinition::ActResponse> r) { ReceiveAction(std::move(r)); });
        keep(room->onResultSubject, [this](ServiceDefinition::ResultResponse r) {
            platform::Log::Info("<color=aqua>Receive: onResultSubject</color>");
            platform::Log::Info("最終結果: " + r.Result.value_or(std::string()));
            GameEnd();
        });
        keep(room->disconnectedSubject, [this](IOnlineRoom::DisconnectType type) { DisconnectReceive(type); });
        keep(room->reconnectedSubject, [room](int) {
            platform::Log::Info("<color=aqua>Receive: reconnectedSubject</color>");
            platform::Log::Info(std::string("受信: 再接続した ") + OnlineLog::NetworkReachabilityJp(room->Network()));
        });
        keep(room->comebackSubject, [this](ServiceDefinition::ComebackResult r) { ComebackReceive(r); });
        keep(room->mainThreadSubject, [](std::function<void()>) {});
        keep(room->networkChengeSubject, [](IOnlineRoom::NetworkPair change) {
            platform::Log::Info("<color=aqua>Receive: networkChengeSubject</color>");
            platform::Log::Info(std::string(OnlineLog::NetworkReachabilityJp(change.first)) + "→" +
                                OnlineLog::NetworkReachabilityJp(change.second));
        });
        keep(room->joinSubject, [this](ServiceDefinition::JoinResult r) { JoinReplyCheck(r); });
    }
}

void OnlineManager::Unsubscribe() {
    // Only while the room the subscriptions were made on is still the bound one.
    if (subscribedRoom_ && subscribedRoom_ != room_) {
        unsubscribe_.erase(unsubscribe_.begin() + 1, unsubscribe_.end());
    }
    for (const auto& end : unsubscribe_) end();
    unsubscribe_.clear();
    subscribedRoom_ = nullptr;
}

// ---- join, return and set-up ----

void OnlineManager::JoinReplyCheck(const ServiceDefinition::JoinResult& result) {
    platform::Log::Info("<color=aqua>Receive: joinSubject</color>");
    const ServiceDefinition::RoomMember& member = result.RoomMember;
    if (!member.RoomId || member.RoomId->empty()) {
        platform::Log::Info("部屋がおかしい");
        return;
    }
    if (member.PlayerId != 0) {
        platform::Log::Info("正常な部屋");
        return;
    }
    platform::Log::Info("プレイヤー情報がおかしい");
    SaveData::SetRoomIdSave(*member.RoomId);
    if (!room_) return;
    // The participant to dispose is the one that joined wrongly: it is let go before the
    // return makes its own.
    room_->ContextDisposeUser();
    room_->Start(room_->RunJoin(true, 0));
    LoadingSet(false);
}

void OnlineManager::JoinAndComebackReadyReceive(Members members) {
    StartCoroutine(JoinAndComebackRoutine(std::move(members)));
}

platform::Coroutine OnlineManager::JoinAndComebackRoutine(Members members) {
    OnlineFlg = true;
    ResetTimeOut();
    if (members.size() != 2) {
        isHost = true;
        connectType = ConnectType::WaitMatching;
        LoadingSet(false);
        ChangeToMatchScene(true);
        co_return;
    }
    const std::uint64_t generation = resetGeneration_;
    // Until the set-up below is through, a scene change hands it to the next manager.
    pendingJoin_ = members;
    auto reset = [this, generation] {
        if (resetGeneration_ == generation) return false;
        pendingJoin_.reset();
        return true;
    };
    while (OwnPlayerIndex() == -1) {
        co_await platform::WaitForSecondsRealtime{SeatPollSeconds};
        if (reset()) co_return;
    }
    if (isHost) {
        while (!OnlineGameController::Instance()) {
            platform::Log::Info("HOST: 遷移待機");
            co_await platform::WaitForSecondsRealtime{SeatPollSeconds};
            if (reset()) co_return;
        }
        OnlineGameController::Instance()->networkReady = true;
        co_await platform::WaitForSecondsRealtime{HostSettleSeconds};
        if (reset()) co_return;
    }
    pendingJoin_.reset();
    const ServiceDefinition::RoomMember own = room_ ? room_->OwnMember() : ServiceDefinition::RoomMember::Create();
    heldSeat = own.GetPlayerIndex();
    FinalRoomName = own.RoomId.value_or(std::string());
    SaveData::SetRoomIdSave(FinalRoomName);
    if (SaveData::RoomIdSave().empty()) {
        for (const auto& m : members) {
            if (m.RoomId && !m.RoomId->empty()) {
                SaveData::SetRoomIdSave(*m.RoomId);
                break;
            }
        }
    }
    OnlineUserData = OnlineDto(own);
    OnlineEnemyData = OnlineDto(ServiceDefinition::RoomMember::Create());
    for (const auto& m : members) {
        if (m.PlayerId != own.PlayerId) {
            OnlineEnemyData = OnlineDto(m);
            break;
        }
    }
    isSente = own.GetPlayerIndex() == 0;
    platform::Log::Info("メンバー情報の設定: " + std::to_string(OnlineUserData->rate));
    platform::Log::Info(std::string("回線: 自分=") + OnlineLog::NetworkReachabilityJp(OnlineUserData->netType) +
                        ", 相手=" + OnlineLog::NetworkReachabilityJp(OnlineEnemyData->netType));
    platform::Log::Info(std::string("手番: ") + (isSente ? "先手" : "後手"));
    if (room_) room_->SetAutoReconnecting(true);
    const ConnectType before = connectType;
    connectType = ConnectType::Matching;
    LoadingSet(false);
    if (before == ConnectType::Matching) {
        platform::Log::Info("シーン再読み込み!!!");
        ChangeToMatchScene(false);
    } else {
        ChangeToMatchScene(true);
    }
}

void OnlineManager::ReceiveReady(std::shared_ptr<ServiceDefinition::KyokuInit> r) {
    if (!r) {
        platform::Log::Error("初期化情報が空");
        return;
    }
    if (r->State == ServiceDefinition::KyokuState::NextKyokuWait) {
        StartCoroutine(NextKyokuWaitRoutine());
        return;
    }
    if (NoResponseCheck(r->Members())) {
        platform::Log::Info("ReceiveReady 2");
        return;
    }
    DefaultHaveTime = r->DefaultUserHaveTime;
    RestHaveTime = std::min(r->OnePlayUseHaveTime, DefaultHaveTime);
    RestHaveTimeResume = r->OnePlayUseHaveTime;
    FriendPassword = r->Friend.value_or(std::string());
    if (!FriendPassword.empty() && FriendPassword != "0" && FriendPassword != "1") FriendMode = true;
    Rule = r->Rule.value_or(std::string());
    platform::Log::Info("Rule = " + Rule);
    MstRoomId = r->MstRoomId;
    if (!IsRestoreKifu) return;
    IsRestoreKifu = false;
    if (r->State == ServiceDefinition::KyokuState::Ready && r->ReproductionKyokuData.value_or(std::string()).empty()) {
        // The room came back to has not started play: there is no board to restore, and
        // playing on would serve into a match the room does not run. The device sets up
        // again as a fresh pairing and starts with the room's start broadcast.
        platform::Log::Info("the room returned to has not started play; setting up afresh");
        IsComebacking = false;
        JoinAndComebackReadyReceive(r->Members() ? *r->Members() : Members{});
        return;
    }
    const std::string kifu = r->ReproductionKyokuData.value_or(std::string());
    if (kifu.empty()) {
        platform::Log::Info("棋譜の復元なし");
    } else {
        // The record outlives the scene: a return from the title or the lobby has no match
        // scene yet, and the one loaded next restores the board from it.
        OnlineGameController::kifuData = kifu;
        platform::Log::Info("棋譜の復元に成功");
    }
    GetReady = true;
    SetReady(false, 2);
    JoinAndComebackReadyReceive(r->Members() ? *r->Members() : Members{});
}

platform::Coroutine OnlineManager::NextKyokuWaitRoutine() {
    co_await platform::WaitForSecondsRealtime{NextKyokuWaitSeconds};
    if (room_) room_->Start(room_->Ready(true, 6));
    platform::Log::Info("ReceiveReady 1");
}

void OnlineManager::ComebackReceive(const ServiceDefinition::ComebackResult& result) {
    platform::Log::Info("<color=aqua>Receive: comebackSubject</color>");
    const bool noRoom = !result.RoomMember.RoomId || result.RoomMember.RoomId->empty();
    // The answer decides the seat from now on (none when the room is gone).
    heldSeat = noRoom ? -1 : result.RoomMember.GetPlayerIndex();
    int spot = 0;
    if (connectType == ConnectType::None) {
        if (noRoom) {
            platform::Log::Info("受信: SetUp 復帰できなかった");
            ComebackError(1);
            LoadingSet(false);
            if (room_) room_->ContextDisposeUser();
            InitializeMatching();
            return;
        }
        platform::Log::Info("受信: SetUp 復帰");
        spot = 4;
    } else {
        if (noRoom) {
            platform::Log::Info("受信: Game 復帰できなかった");
            if (IsRoomEnd) {
                platform::Log::Info("フロント側も終了済み部屋判定なので何もしない");
                return;
            }
            LoadingSet(false);
            platform::Log::Error("切断負け");
            SaveData::SetRoomIdSave(std::string());
            if (OnlineInfoJson) {
                OnlineInfoJson->server_no = 0;
                OnlineInfoJson->server_no_result = 0;
            }
            ignoreFlg = true;
            if (OnlineGameController* coordinator = OnlineGameController::Instance()) {
                coordinator->NetworkDisconnect(false);
                coordinator->SetConnectionText(true, std::string(), 0);
            }
            return;
        }
        platform::Log::Info("受信: Game 復帰");
        spot = 5;
    }
    IsRestoreKifu = true;
    IsComebacking = true;
    if (room_) room_->Start(room_->Ready(true, spot));
}

void OnlineManager::DisconnectReceive(IOnlineRoom::DisconnectType type) {
    platform::Log::Info("<color=aqua>Receive: disconnectedSubject " + std::to_string(static_cast<int>(type)) +
                        "</color>");
    platform::Log::Info(std::string("受信: 接続切れた ") +
                        OnlineLog::NetworkReachabilityJp(room_ ? room_->Network() : 0));
    if (IsComebacking) {
        platform::Log::Error("切断の重複によりダイアログの呼び出しを予約");
        IsReconnectOverlap = true;
        return;
    }
    if (OnlineGameController* coordinator = OnlineGameController::Instance()) {
        coordinator->SetConnectionText(false, "再接続しています...\n通信環境の良い場所でお待ち下さい", 180);
    }
}

void OnlineManager::GameEnd() {
    platform::Log::Info("GameEnd");
    IsRoomEnd = true;
    if (OnlineGameController* coordinator = OnlineGameController::Instance()) coordinator->ResultEnemyDisconnect();
}

// ---- broadcast commands ----

void OnlineManager::ReceiveAction(std::shared_ptr<ServiceDefinition::ActResponse> r) {
    if (!r) return;
    StartCoroutine(ReceiveActionRoutine(std::move(r)));
}

platform::Coroutine OnlineManager::ReceiveActionRoutine(std::shared_ptr<ServiceDefinition::ActResponse> r) {
    const std::uint64_t ticket = actTicketNext_++;
    waitingBroadcasts_[ticket] = r;
    while (IsComebacking) {
        platform::Log::Info("復帰待ち");
        co_await platform::WaitForSecondsRealtime{ReceivePollSeconds};
    }
    // The start of play does not wait for the match scene: the scene waits for it.
    if (AllReady(r->Members()) && !GetReady) {
        GetReady = true;
        platform::Log::Info("対局開始");
    }
    std::string debug = "command = ";
    const auto& list = r->CommandList();
    bool anyCommand = false;
    if (list) {
        for (const auto& text : *list) anyCommand = anyCommand || (text && !text->empty());
    }
    // No broadcast overtakes an older one still waiting.
    co_await platform::WaitUntil([this, ticket] { return actTicketDone_ >= ticket; });
    if (!list) {
        debug += "なし";
    } else {
        if (FirstReceive && anyCommand) {
            if (OnlineGameController* coordinator = OnlineGameController::Instance()) coordinator->StartPerformanceCheck();
            while (!IsInitializeEnd) {
                platform::Log::Info("初期化待ち");
                co_await platform::WaitForSecondsRealtime{ReceivePollSeconds};
            }
            while (!IsServeSetEnd) {
                platform::Log::Info("Serveの設定待ち");
                co_await platform::WaitForSecondsRealtime{ReceivePollSeconds};
            }
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& text = (*list)[i];
            if (!text || text->empty()) {
                platform::Log::Info("action.actionList == null " + std::to_string(i));
                continue;
            }
            debug += *text;
            receiveActions_.push_back(*text);
        }
    }
    actTicketDone_ = ticket + 1;
    waitingBroadcasts_.erase(ticket);
    platform::Log::Info("ActionReceive: " + debug);
    FirstReceive = true;
}

bool OnlineManager::OwnShotRefusedTooOften(const ReproductionAction& action) {
    const std::string room = SaveData::RoomIdSave();
    RefusedShot& refused = refusedShot_;
    if (refused.room != room || refused.turn != action.turn || refused.scoreTurn != action.scoreTurn) {
        refused = RefusedShot{room, action.turn, action.scoreTurn, 0};
    }
    if (++refused.count < OwnShotRefusalLimit) return false;
    refused = RefusedShot{};
    return true;
}

void OnlineManager::HandleCommand(const std::string& text) {
    ReproductionAction action;
    if (action.SetStringFormat(text) != ReproductionAction::Read) return;
    const int ownIndex = OwnPlayerIndex();
    const bool own = action.playerIndex == ownIndex;
    if (CommandSeen) CommandSeen(action, own);
    OnlineGameController* coordinator = OnlineGameController::Instance();
    const bool controller = coordinator && coordinator->HasController();
    switch (action.commandType) {
        case CommandType::Hit: {
            if (own && action.error == 1) {
                platform::Log::Error("自分の手がエラー");
                if (OwnShotRefusedTooOften(action)) {
                    platform::Log::Error("the room keeps refusing this device's shot at turn " +
                                         std::to_string(action.turn) + "; the match is given up");
                    SetResign();
                } else {
                    ForceTitle();
                }
            } else if (own) {
                if (lagCheckAction) {
                    if (lagCheckAction->te == action.te) {
                        const double lag =
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - lagCheckTime).count();
                        lagTimeList.push_back(lag);
                        const double average =
                            std::accumulate(lagTimeList.begin(), lagTimeList.end(), 0.0) / lagTimeList.size();
                        platform::Log::Info("<color=green>遅延: " + TwoDecimals(lag) + ", 平均遅延: " +
                                            TwoDecimals(average) + "</color>");
                        LastLagTime = lag;
                        AvgLagTime = average;
                        if (coordinator) coordinator->LagTimeCheck(lag, true);
                    }
                    lagCheckAction.reset();
                }
            } else if (action.error != 1) {
                if (controller) coordinator->ReceiveHitData(action.te.value_or(std::string()));
                EnemyLastLagTime = action.lastLagTime;
                platform::Log::Info("<color=#FF9900>相手遅延: " + TwoDecimals(EnemyLastLagTime) + "</color>");
                if (coordinator) coordinator->LagTimeCheck(EnemyLastLagTime, false);
            } else if (ServerSave::OnlineForceReconnectUse == 1) {
                platform::Log::Error("相手の手がエラー");
                if (room_) room_->Start(room_->ForceReconnect(0, -1.0f, "enemy:" + action.te.value_or(std::string())));
                const std::string roomId = SaveData::RoomIdSave();
                AppendErrorCodePost([roomId] {
                    ErrorCodeManager::InsertErrorCode(ErrorCode::E12, SaveData::GenerateId(), std::nullopt, roomId);
                });
            }
            RestHaveTime = DefaultHaveTime;
            if (coordinator) coordinator->InitNetTime(false);
            break;
        }
        case CommandType::FallHit:
            if (own && action.error == 1) {
                platform::Log::Error("エラーのため再接続");
                ForceTitle();
                break;
            }
            // A repeated or leftover landing changes nothing: the room's result data it carries
            // was applied with the first one, and applying it again would count the match twice.
            if (controller && !coordinator->TakesLanding(action.scoreTurn)) break;
            CheckResultData(action.resultData);
            if (controller) coordinator->FallHitReceive(action.point.value_or(std::string()), own);
            break;
        case CommandType::Resign:
            CheckResultData(action.resultData);
            if (coordinator) coordinator->NetResign = own ? 1 : 0;
            break;
        case CommandType::Retry: {
            if (action.playerIndex < 0 || action.playerIndex >= MaxPlayer) {
                platform::Log::Error("Retry: player index out of range " + std::to_string(action.playerIndex));
                break;
            }
            RetryFlg[static_cast<std::size_t>(action.playerIndex)] = action.isRetry;
            int set = 0;
            for (bool flag : RetryFlg) set += flag ? 1 : 0;
            if (set == MaxPlayer) GetRetry = action.isRetry;
            break;
        }
        case CommandType::Message:
            if (!own) GetGreeting(action.messageId);
            break;
        case CommandType::Stamp:
            if (own || !coordinator) break;
            if (action.stampId < 0 || action.stampId > MaxStampId) {
                platform::Log::Error("Stamp: id out of range " + std::to_string(action.stampId));
                break;
            }
            coordinator->GetStampId = action.stampId;
            break;
    }
}
