// The online manager's outgoing commands, the server's results, leaving and the watchdog.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "online/lobby/GradeManager.h"
#include "online/match/OnlineNumberText.h"
#include "platform/Log.h"

namespace {
// Used for the reason text of a forced reconnect, where a silence of 12.3456 seconds becomes
// "12.35".
std::string TwoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}
}  // namespace

// Rounds to hundredths of a second. For 0.145 the product lies just under 14.5 in binary; fifteen
// digits print it as 14.5, which rounds to 15, so the result is 0.15 and not 0.14.
double OnlineManager::RoundLag(double seconds) {
    // Scaled through its 15-digit text so that a value written as 0.145 rounds as 0.145, not
    // as the 0.14499... the binary form holds.
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", seconds * 100.0);
    double scaled = 0.0;
    // A text the parser refuses gives a lag of 0, so no unusable number gets into the command.
    if (OnlineNumberText::TryParseDouble(text, scaled) != OnlineNumberText::RealFault::None) return 0.0;
    return std::round(scaled) / 100.0;  // std::round takes halves away from zero
}

// The common end of the Set commands. It writes the own player index over whatever the caller
// gave, so the -1 in the other methods is a mere placeholder. Without a manager the command is
// dropped silently.
void OnlineManager::Queue(ReproductionAction action) {
    if (!instance_) return;
    action.playerIndex = instance_->OwnPlayerIndex();
    instance_->sendQueue_.push_back(std::move(action));
}

// Sends the player's own move; a call with myMove false is ignored.
void OnlineManager::SetMove(const std::string& te, bool myMove, int turn, int scoreTurn) {
    if (!instance_ || !myMove) return;
    ReproductionAction action(instance_->OwnPlayerIndex(), CommandType::Hit);
    action.te = te;
    // The test's switch claims a turn one past the one the room is at.
    action.turn = SendShotsOutOfTurn ? turn + 1 : turn;
    action.scoreTurn = scoreTurn;
    action.lastLagTime = RoundLag(instance_->LastLagTime);
    // The copy has to be taken before Queue, which moves the action away. The clock beside it
    // starts when the move is queued, not when it leaves the device.
    instance_->lagCheckAction = action;
    instance_->lagCheckTime = std::chrono::steady_clock::now();
    Queue(std::move(action));
}

// Has no check of whose turn it is, unlike SetMove: the caller decides when to send.
void OnlineManager::SetFallHit(const std::string& p, int turn, int scoreTurn) {
    ReproductionAction action(-1, CommandType::FallHit);
    action.point = p;
    action.turn = turn;
    action.scoreTurn = scoreTurn;
    Queue(std::move(action));
}

void OnlineManager::SetStamp(int id) {
    ReproductionAction action(-1, CommandType::Stamp);
    action.stampId = id;
    Queue(std::move(action));
}

void OnlineManager::SetGreeting(int n) {
    ReproductionAction action(-1, CommandType::Message);
    action.messageId = n;
    Queue(std::move(action));
}

void OnlineManager::SetResign() { Queue(ReproductionAction(-1, CommandType::Resign)); }

// A refusal sends nothing; just a wish for a rematch becomes a command.
void OnlineManager::SetRetry(bool isRetry) {
    if (!isRetry) return;
    ReproductionAction action(-1, CommandType::Retry);
    action.isRetry = true;
    Queue(std::move(action));
}

// Goes through the room directly and not through sendQueue_, so it keeps no order with the queued
// commands.
void OnlineManager::SetReady(bool isReady, int spot) {
    if (!instance_ || !room_) return;
    room_->Start(room_->Ready(isReady, spot));
}

// The flags are cleared even without a manager, so the rematch does not begin with answers given
// for the last one.
void OnlineManager::RetryConfirm() {
    FirstReceive = false;
    GetRetry = false;
    GetReady = false;
    RetryFlg = {};
    if (!instance_) return;
    instance_->ResetTimeOut();
    // The rematch reloads the match scene: its new manager goes on with this room, seat and
    // state, as the first match's manager took them over from the lobby's.
    instance_->handOver_ = true;
}

// Applies the server's result text. Fields 0 and 1 are the sente and gote rates, 2 is the winner's
// seat, 3 to 5 are passed on as text, and 6 and 7 are the optional result type and season change.
// For a gote player "1520_1480_1_a_b_c" sets the own rate to 1480, the opponent's to 1520, and
// counts a win.
void OnlineManager::CheckResultData(const std::optional<std::string>& resultData) {
    if (!resultData || resultData->empty()) return;
    if (!OnlineUserData || !OnlineEnemyData) return;
    // Every field is read before any is applied: a bad text changes nothing.
    const std::vector<std::string> fields = OnlineNumberText::SplitFields(*resultData, '_');
    std::int32_t senteRate = 0;
    std::int32_t goteRate = 0;
    std::int32_t winner = 0;
    std::int32_t resultType = 0;
    std::int32_t seasonChange = 0;
    const bool hasType = fields.size() >= 7;
    std::string fault;
    // The order of this chain guards the indexing: each field is read only after the count has
    // shown that it exists. Six fields pass, and so do eight or more; seven are refused, because a
    // result type must come with its season change.
    if (fields.size() < 6) {
        fault = "too few fields";
    } else if (!OnlineNumberText::TryParseInt32(fields[0], senteRate) ||
               !OnlineNumberText::TryParseInt32(fields[1], goteRate) ||
               !OnlineNumberText::TryParseInt32(fields[2], winner)) {
        fault = "not a number";
    } else if (hasType && fields.size() < 8) {
        fault = "season change missing";
    } else if (hasType && (!OnlineNumberText::TryParseInt32(fields[6], resultType) ||
                           !OnlineNumberText::TryParseInt32(fields[7], seasonChange))) {
        fault = "not a number";
    }
    if (!fault.empty()) {
        platform::Log::Error("CheckResultData Error: " + fault + " (" + *resultData + ")");
        return;
    }

    // The copies must be made before the changes below, since user and enemy refer to the live
    // objects. They keep the old rates for the log and for later comparison.
    OnlineUserDataOld = OnlineUserData->Clone();
    OnlineEnemyDataOld = OnlineEnemyData->Clone();
    OnlineDto& user = *OnlineUserData;
    OnlineDto& enemy = *OnlineEnemyData;
    // Nothing here remembers that a result was already applied, so the caller has to pass each
    // result once.
    ++user.count_all;
    ++enemy.count_all;
    user.rate = isSente ? senteRate : goteRate;
    enemy.rate = isSente ? goteRate : senteRate;
    const int ownSeat = isSente ? 0 : 1;
    if (winner == ownSeat) {
        ++user.count_win;
    } else {
        ++enemy.count_win;
    }
    // Comes after the new counts and rates, so the grades are not derived from the old ones.
    user.DeriveGrade();
    enemy.DeriveGrade();
    platform::Log::Info("自分 旧レート: " + std::to_string(OnlineUserDataOld->rate) + ", 新レート: " +
                        std::to_string(user.rate));
    platform::Log::Info("相手 旧レート: " + std::to_string(OnlineEnemyDataOld->rate) + ", 新レート: " +
                        std::to_string(enemy.rate));
    // The best rate can only rise, while the present rate follows the result in both directions.
    if (user.rate > SaveData::OnlineMaxRate()) SaveData::SetOnlineMaxRate(user.rate);
    SaveData::SetOnlineNowRate(user.rate);
    // The records and stored rates above are updated even when no game controller is left to show
    // the result. With six fields its resultType and seasonChange keep their earlier values.
    if (OnlineGameController* coordinator = OnlineGameController::Instance()) {
        coordinator->resultCheck = fields[3];
        coordinator->senteScore = fields[4];
        coordinator->goteScore = fields[5];
        if (hasType) {
            coordinator->resultType = resultType;
            coordinator->seasonChange = seasonChange;
        }
    }
}

void OnlineManager::ForceTitle() {
    platform::Log::Info("強制タイトル");
    // Online play ends here: nothing of it goes on in the title's manager.
    handOver_ = false;
    handedOver_.reset();
    ChangeScene("Title", true);
}

// Type 1 says that the match had already ended, 2 that nothing was done for too long, and every
// other value that communication failed. The spot only tells the calling places apart in the log.
void OnlineManager::ErrorReturn(int spot, int type) {
    const char* text = type == 1   ? "既に終局している為、再開できません\nタイトルに戻ります"
                       : type == 2 ? "一定時間操作がない為、\nタイトルに戻ります"
                                   : "通信に失敗しました\nタイトルに戻ります";
    platform::Log::Info("spot:" + std::to_string(spot) + ", type:" + std::to_string(type) + ", " + text);
}

// Needs exactly two members and looks at the first. A null list or a missing status counts as no
// finding.
bool OnlineManager::NoResponseCheck(const ServiceDefinition::RoomMemberList& members) {
    if (!members || members->size() != 2) return false;
    const auto& status = members->front().gameStatus;
    if (!status || status->connectType != ServiceDefinition::ConnectType::NoResponse) return false;
    platform::Log::Info("NoResponseCheck");
    ErrorReturn(100, 2);
    return true;
}

// Empties the stored room id and stops automatic reconnecting, so that neither leads back to a
// finished room.
void OnlineManager::Shukyoku() {
    SaveData::SetRoomIdSave(std::string());
    if (room_) room_->SetAutoReconnecting(false);
}

void OnlineManager::RunLeave() {
    objectSubject.Invoke([this] { LoadingSet(true); });
    if (!room_) return;
    // The finish may come after this scene's manager is gone: it goes to the manager of then.
    room_->Start(room_->RunLeave([] {
        if (OnlineManager* manager = Instance()) manager->objectSubject.Invoke([manager] { manager->LoadingSet(false); });
    }));
}

// Forces a reconnect when the room has been silent too long. It acts only during a running match,
// and only while the server's setting is 1.
void OnlineManager::CheckAliveTick() {
    if (ServerSave::OnlineForceReconnectUse != 1 || !OnlineGameController::Instance()) return;
    if (connectType != ConnectType::Matching || IsGameEnd() || IsComebacking || !room_) return;
    if (room_->Reconnecting()) {
        ResetTimeOut();  // the silence while reconnecting is not counted
        return;
    }
    const std::optional<double> silence = room_->SecondsSinceCheckAlive();
    // A limit of 0 or less turns the check off, and a silence equal to the limit still passes.
    // With a limit of 15, 15.0 seconds does nothing and 15.02 reconnects with the reason
    // "ca:15.02".
    if (!silence || OnlineGameParameter::FRCheckAlive <= 0.0f || *silence <= OnlineGameParameter::FRCheckAlive) return;
    platform::Log::Error("TimeOut CheckAlive");
    room_->Start(room_->ForceReconnect(1, 20.0f, "ca:" + TwoDecimals(*silence)));
}

// Waits in real time, so a paused or slowed game clock does not delay it. The try block is inside
// the loop: a tick that throws is logged and the next one still comes.
platform::Coroutine OnlineManager::WatchdogRoutine() {
    for (;;) {
        co_await platform::WaitForSecondsRealtime{WatchdogSeconds};
        try {
            CheckAliveTick();
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("CheckAlive: ") + e.what());
        }
    }
}
