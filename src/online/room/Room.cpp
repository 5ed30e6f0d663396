/*
 * Runs the player's connection to the room service: one persistent component owns the channel, the
 * current participant and the subjects that pass answers and broadcasts on to the game. SetUp
 * opens the channel through Connect, then RunJoin creates a participant with a hub client and
 * joins or comes back, reconnecting and retrying on failure. Ready, Act and RunLeave need that
 * participant and its client. Calls put their answer into a slot and the coroutine waits on it.
 * When the stream ends, ConnectAction goes on to Reconnect, and failures that cannot be retried
 * lead to the title.
 */
#include "online/room/Room.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <variant>

#include "app/MainManager.h"
#include "data/Language.h"
#include "data/PlatformNumber.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "online/OnlineManager.h"
#include "online/match/OnlineNumberText.h"
#include "online/room/RoomAnswer.h"
#include "online/room/RoomHubClient.h"
#include "platform/GameObject.h"
#include "platform/Guid.h"
#include "platform/Host.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "platform/Time.h"
#include "platform/WorkerTasks.h"
#include "server/Url.h"
#include "server/User.h"
#include "services/ErrorCodeManager.h"

using namespace RoomAnswer;

namespace {

// Does not own the room; the game object does. Instance or Awake sets it, OnDestroy and
// ResetStatics clear it.
Room* g_instance = nullptr;
const bool g_registered = platform::StaticState::Register([] { Room::ResetStatics(); });

// A member as the log shows it; the generated id stays out of the log.
std::string MemberText(const ServiceDefinition::RoomMember& m) {
    return "RoomMember(RoomId=" + m.RoomId.value_or("") + ", PlayerId=" + std::to_string(m.PlayerId) +
           ", Name=" + m.Name.value_or("") + ", Rate=" + std::to_string(m.Rate) + ", Grade=" + std::to_string(m.Grade) + ")";
}

}  // namespace

// The hub's receiver: forwards to the room while it lives, so a client that outlives it
// delivers nothing.
class Room::ReceiverLink final : public ServiceDefinition::IRoomHubReceiver {
public:
    Room* room = nullptr;
    void OnJoin(std::shared_ptr<ServiceDefinition::JoinResponse> jr) override {
        if (room) room->OnJoin(std::move(jr));
    }
    void OnAct(std::shared_ptr<ServiceDefinition::ActResponse> ar) override {
        if (room) room->OnAct(std::move(ar));
    }
    void OnResult(ServiceDefinition::ResultResponse rr) override {
        if (room) room->OnResult(std::move(rr));
    }
    void OnCheckAlive() override {
        if (room) room->OnCheckAlive();
    }
};

void Room::ResetStatics() {
    (void)g_registered;
    g_instance = nullptr;
    ChannelState = platform::GrpcChannelState::Idle;
}

// Creates the room on first use and keeps it across scene changes. Returns null when there is no
// host and no room yet, so callers must check.
Room* Room::Instance() {
    if (g_instance) return g_instance;
    if (!platform::Host::Current()) return nullptr;
    platform::GameObject* object = platform::GameObject::Create(ObjectName);
    platform::Object::DontDestroyOnLoad(object);
    g_instance = object->AddComponent<Room>();
    return g_instance;
}

// Never creates a room, so it suits code that only looks, such as UpdateRestTime; null when there
// is none.
Room* Room::Existing() { return g_instance; }

void Room::Awake() {
    alive_ = std::make_shared<AliveState>();
    receiver_ = std::make_shared<ReceiverLink>();
    receiver_->room = this;
    // The first room to wake keeps the place; a later one does not replace it.
    if (!g_instance) g_instance = this;
}

void Room::OnApplicationQuit() {
    Log("Room: disposed at quit");
    quit = true;
    ShutdownNow(5);
}

void Room::OnDestroy() {
    quit = true;
    ShutdownNow(4);
    // The link is cut after the shutdown, so a client that still holds the receiver can no longer
    // reach this object.
    if (receiver_) receiver_->room = nullptr;
    if (g_instance == this) g_instance = nullptr;
}

// Nanoseconds of the steady clock. Only differences between two readings mean anything; it is not
// a time of day, but changes to the system clock do not disturb it.
std::int64_t Room::NowTicks() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Zero until Awake has made the shared state.
std::int64_t Room::lastCheckAliveDate() const { return alive_ ? alive_->lastCheckAliveDate.load() : 0; }

void Room::SetLastCheckAliveDate(std::int64_t ticks) {
    if (alive_) alive_->lastCheckAliveDate.store(ticks);
}

void Room::SetLastCheckAliveDateNow() { SetLastCheckAliveDate(NowTicks()); }

// Falls back to 5 seconds while no room exists, without creating one.
double Room::UpdateRestTime() {
    const Room* room = Existing();
    return room && room->alive_ ? room->alive_->updateRestTime.load() : 5.0;
}

void Room::Log(const std::string& message) { MainManager::Log.Enqueue(message); }

// Errors share the queue with plain messages; the leading "@" is what tells them apart.
void Room::LogError(const std::string& message) { MainManager::Log.Enqueue("@" + message); }

// Makes mainThreadSubject run the actions invoked on it. Call RefreshSubject first: a second
// listener would run each action twice, and the id of the first would be lost.
void Room::InitLog() {
    disposer_MainThreadAction = mainThreadSubject.AddListener([](std::function<void()> action) {
        if (action) action();
    });
}

// Undoes InitLog and stops the network watch. An id of 0 stands for no listener, so calling it
// again does no harm.
void Room::RefreshSubject() {
    try {
        disposer_ObserveEvery = false;
        watched_.reset();
        if (disposer_MainThreadAction != 0) mainThreadSubject.RemoveListener(disposer_MainThreadAction);
        disposer_MainThreadAction = 0;
    } catch (const std::exception& e) {
        Log(e.what());
    }
}

void Room::ForceTitle() {
    if (OnlineManager* manager = OnlineManager::Instance()) manager->ForceTitle();
}

// Adds a post to the pending send action instead of replacing it: the earlier action is captured
// and runs first, so several codes queued before the send go out in order. For codes other than
// E13 the room id is the one passed in, fixed at the time of the call.
void Room::QueueErrorCode(int code, std::optional<int> number, std::string roomId) {
    std::function<void()> previous = std::move(OnlineManager::ErrorCodeSendAction);
    OnlineManager::ErrorCodeSendAction = [previous, code, number, roomId] {
        if (previous) previous();
        // The generated id, and for E13 the room id, are read when the post runs.
        const std::string room = code == static_cast<int>(ErrorCode::E13) ? SaveData::RoomIdSave() : roomId;
        ErrorCodeManager::InsertErrorCode(static_cast<ErrorCode>(code), SaveData::GenerateId(), number, room);
        if (code == static_cast<int>(ErrorCode::E11))
            if (OnlineManager* manager = OnlineManager::Instance()) manager->LoadingSet(false);
    };
}

// Stores the choice even when it returns false; the result only tells whether a host is known for
// it. Connect later looks up the host with the stored value.
bool Room::SetIsFriend(std::optional<bool> friendMatch) {
    isFriend_ = friendMatch;
    return !GetHost(friendMatch).empty();
}

// Picks the host by the first server number above zero. When restoring, server_no comes before
// server_no_result: with 0 and 4 the host is that of server 4. If neither is set, or nothing is
// restored, the friend or mst server decides. Empty means no host, which Connect treats as a
// reason to stop.
std::string Room::GetHost(std::optional<bool> friendMatch) {
    const std::shared_ptr<Redezoriv::OnlineInfoJson> info = OnlineManager::OnlineInfoJson;
    if (!info) return "";
    if (OnlineManager::Restore()) {
        if (info->server_no > 0) return QM::Url::RoomHost(info->server_no);
        if (info->server_no_result > 0) return QM::Url::RoomHost(info->server_no_result);
    }
    if (friendMatch.has_value()) {
        const int server = *friendMatch ? info->friend_server_no : info->mst_server_no;
        if (server > 0) return QM::Url::RoomHost(server);
    }
    return "";
}

void Room::Update() {
    if (!disposer_ObserveEvery) return;
    const Reachability now = platform::HttpClient::Reachability();
    // SetUp empties watched_, so the first frame after it reports the current state once; later
    // frames report changes only.
    if (watched_ && *watched_ == now) return;
    watched_ = now;
    NetworkChanged(now);
}

platform::Coroutine Room::SetUp() {
    // Must come before InitLog, so that a repeated SetUp does not leave two listeners.
    RefreshSubject();
    ver = platform::Services::Device().appVersion;
    InitLog();
    lastNetwork = platform::HttpClient::Reachability();
    disposer_ObserveEvery = true;
    watched_.reset();
    co_await Connect();
}

// Opens a new channel to the chosen host, shutting down an existing one first. The flag in ok,
// when given, is false from the start and turns true only once the channel is ready, so each early
// return reads as failure. Without a host it returns without going to the title; a channel that
// misses the deadline does go there.
platform::Coroutine Room::Connect(std::shared_ptr<bool> ok) {
    if (ok) *ok = false;
    if (channel) co_await Shutdown(3);
    const std::string host = GetHost(isFriend_);
    if (host.empty()) {
        Log("string.IsNullOrEmpty(hostUrl)");
        co_return;
    }
    // The local reference keeps this channel alive through the wait, even if the member is
    // replaced meanwhile.
    std::shared_ptr<platform::GrpcChannel> made = platform::GrpcChannel::Create(host, QM::Url::RoomPort());
    channel = made;
    hostUrl_ = host;
    Log(made->Target());
    Log(platform::GrpcChannelStateName(made->State()));

    // Shared with the callback, which may fire after this coroutine is gone. The value is written
    // through a post to the main thread, so the waiting side and the writer do not race.
    auto connected = std::make_shared<std::optional<bool>>();
    made->ConnectAsync(ConnectDeadlineSeconds, [connected](bool done, platform::GrpcChannelState) {
        platform::MainThreadDispatcher::Post([connected, done] { *connected = done; });
    });
    co_await AwaitAnswer(connected);
    if (**connected) {
        Log(platform::GrpcChannelStateName(made->State()));
        if (ok) *ok = true;
    } else {
        Log("Connect: " + made->Target() + " was not ready within " + std::to_string(static_cast<int>(ConnectDeadlineSeconds)) + " s");
        Log(platform::GrpcChannelStateName(made->State()));
        ForceTitle();
    }
    ChannelState = made->State();
}

// Makes a participant with a fresh connection id and starts its ConnectAction. RunJoin looks at
// the client straight after this returns, so ConnectAction has to set it before its first wait.
std::shared_ptr<Room::User> Room::Create() {
    auto participant = std::make_shared<User>();
    participant->generateId = MainManager::User().GenerateIdSub();
    participant->platform = Platform::Current();
    participant->connectionId = platform::Guid::NewGuid().ToString();
    participant->userName = SaveData::UserNameSub;
    StartCoroutine(ConnectAction(participant));
    Log("Create " + participant->userName);
    return participant;
}

// Lives as long as the participant's stream: it opens the hub client, waits for the stream to end
// for whatever reason, then reconnects.
platform::Coroutine Room::ConnectAction(std::shared_ptr<User> participant) {
    Log("ConnectAction: Start");
    std::shared_ptr<ServiceDefinition::RoomHubClient> client =
        ServiceDefinition::RoomHubClient::Connect(channel, receiver_.get(), ServiceDefinition::RoomHubClient::DefaultOptions());
    // The participant's client stays null, which RunJoin reports as "no hub client" and handles as
    // a failed try.
    if (!client) {
        LogError("ConnectAction: no hub connection (no channel)");
        co_return;
    }
    participant->client = client;
    Log("ConnectAction: 回線切り替えまで待機");
    Slot ended = NewSlot();
    client->WaitForDisconnect(ToMain(ended));
    // Gives up this coroutine's own reference, so from here the wait holds the client only through
    // the participant.
    client.reset();
    co_await AwaitAnswer(ended);
    Log("ConnectAction: 切断したのでRecconectへ");
    co_await Reconnect();
    // Goes through the subject, so it takes effect only while InitLog's listener is attached.
    mainThreadSubject.Invoke([this] { network = platform::HttpClient::Reachability(); });
}

// Replaces the participant, then joins or comes back. A failed try opens a new channel and calls
// itself with tryCount plus one. The flag in ok turns true only when the room accepted the player
// and the listeners ran without throwing.
platform::Coroutine Room::RunJoin(bool comeback, int tryCount, std::shared_ptr<bool> ok) {
    if (ok) *ok = false;
    Log(std::string("RunJoin: comeback = ") + TrueFalse(comeback));
    co_await ContextDispose(user_);
    user_ = Create();
    // Held locally, because user_ can change while the coroutine waits.
    std::shared_ptr<User> participant = user_;
    std::string error;
    bool joined = false;
    if (!participant->client) {
        error = "no hub client";
    } else if (comeback) {
        Slot answer = NewSlot();
        participant->client->Comeback(participant->generateId, participant->platform, ver, ToMain(answer));
        co_await AwaitAnswer(answer);
        if (const auto* result = AnswerOf<ServiceDefinition::ComebackResult>(**answer)) {
            try {
                // The member record is stored before the subject fires, so listeners can already
                // rely on the room id. A standard exception from a listener counts as a failed try
                // and leads to a retry.
                participant->roomMember = result->RoomMember;
                Log("ComebackSuccess\n" + MemberText(participant->roomMember));
                comebackSubject.Invoke(*result);
                joined = true;
            } catch (const std::exception& e) {
                error = e.what();
            }
        } else {
            error = Describe(**answer);
        }
    } else {
        float lagSec = 0.0f;
        if (OnlineManager::IsCheckBeforeMatchingLag) {
            double sum = 0.0;
            int kept = 0;
            // The probes run one after another, each timed from call to answer, and an error
            // answer is timed as well. The first is logged but left out of the average.
            for (int i = 0; i < OnlineManager::CheckBeforeMatchingCount; ++i) {
                const auto start = std::chrono::steady_clock::now();
                Slot probe = NewSlot();
                participant->client->CheckConnection(participant->generateId, ToMain(probe));
                co_await AwaitAnswer(probe);
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const auto* result = AnswerOf<ServiceDefinition::ConnectionResult>(**probe);
                const std::string text = result ? "ConnectionResult" : Describe(**probe);
                if (i == 0) {
                    Log("connectionResult: " + text + ", " + OnlineNumberText::DoubleText(seconds) + ", 除外");
                } else {
                    Log("connectionResult: " + text + ", " + OnlineNumberText::DoubleText(seconds));
                    sum += seconds;
                    ++kept;
                }
            }
            // Rounds the average to milliseconds: after a skipped first probe, times of 0.050,
            // 0.051 and 0.053 give 0.0513, sent as 0.051. With a single probe nothing is kept and
            // the lag stays 0.
            if (kept > 0) lagSec = static_cast<float>(std::round(sum / kept * 1000.0) / 1000.0);
            Log("平均ラグ: " + OnlineNumberText::DoubleText(lagSec));
        }
        Slot answer = NewSlot();
        participant->client->Join(participant->generateId, participant->platform, ver, 999999, participant->userName,
                                  OnlineManager::MatchingType(), OnlineManager::Rule, Language::SystemLanguageString,
                                  GameController::IsDebug ? 1 : 0, static_cast<int>(platform::HttpClient::Reachability()),
                                  lagSec, ToMain(answer));
        co_await AwaitAnswer(answer);
        if (const auto* result = AnswerOf<ServiceDefinition::JoinResult>(**answer)) {
            try {
                participant->roomMember = result->RoomMember;
                Log("JoinSuccess\n" + MemberText(participant->roomMember));
                Log("user.roomMember.RoomId = " + participant->roomMember.RoomId.value_or(""));
                joinSubject.Invoke(*result);
                joined = true;
            } catch (const std::exception& e) {
                error = e.what();
            }
        } else {
            error = Describe(**answer);
        }
    }
    if (joined) {
        if (ok) *ok = true;
        co_return;
    }
    LogError("RunJoin Error: " + error);
    LogError("RunJoin tryCount = " + std::to_string(tryCount));
    // tryCount counts retries, not joins: starting at 0 with a maximum of 3, a fourth failed join
    // ends at the title.
    if (tryCount >= RunJoinRetryMax()) {
        ForceTitle();
        co_return;
    }
    auto connected = std::make_shared<bool>(false);
    co_await Connect(connected);
    if (!*connected) {
        // A failed connect has sent the player to the title already, unless there was no host.
        if (!channel) ForceTitle();
        co_return;
    }
    // The same flag is handed down, so the first caller sees the outcome of the last try.
    co_await RunJoin(comeback, tryCount + 1, ok);
}

// Asks for the setup of the next stretch. The answer reaches readySubject only when requestInit is
// true; otherwise the call just tells the service. The spot number serves the log alone, to tell
// callers apart.
platform::Coroutine Room::Ready(bool requestInit, int spot) {
    const std::string tags = std::to_string(spot) + ", " + TrueFalse(requestInit);
    Log("Ready: Start " + tags);
    std::shared_ptr<User> participant = user_;
    if (!participant || !participant->client) {
        LogError("Ready Error: no hub client " + tags);
        co_return;
    }
    Slot answer = NewSlot();
    participant->client->Ready(participant->roomMember.RoomId, participant->generateId, participant->platform, requestInit,
                               ToMain(answer));
    co_await AwaitAnswer(answer);
    Log("Ready: End " + tags);
    const auto* result = AnswerOf<std::shared_ptr<ServiceDefinition::KyokuInit>>(**answer);
    if (!result) {
        LogError("Ready Error: " + Describe(**answer));
        co_return;
    }
    // A null pointer inside a good answer is a separate case from an error answer: the service
    // replied but had no setup to give.
    if (*result) {
        if (requestInit) readySubject.Invoke(*result);
        co_return;
    }
    Log("Ready: re == null " + tags);
    OnlineManager* manager = OnlineManager::Instance();
    // No setup is acceptable when none was requested or when the room has already ended.
    if (!requestInit || (manager && manager->IsRoomEnd)) co_return;
    LogError("Ready: requestInitがtrueでreがnullはおかしい");
    ++OnlineManager::BugReceiveRoomIdResetCount;
    // Reached at the limit itself: with a limit of 3, the third null answer gives 3 > 2. The count
    // then starts again at 0.
    if (OnlineManager::BugReceiveRoomIdResetCount > OnlineManager::BugReceiveRoomIdResetCountLimit - 1) {
        LogError("何度やっても部屋に入れない場合はRoomIdをリセット");
        // Read before Disconnect, so the queued report names the room that failed whatever happens
        // to the saved id afterwards.
        const std::string kept = SaveData::RoomIdSave();
        OnlineManager::BugReceiveRoomIdResetCount = 0;
        if (manager) manager->Disconnect();
        QueueErrorCode(static_cast<int>(ErrorCode::E11), std::nullopt, kept);
    }
    // Also taken below the limit: each unexpected null answer sends the player to the title.
    ForceTitle();
}

// The command is taken by value, since the coroutine must own it across the wait.
platform::Coroutine Room::Act(std::string sendData) {
    std::shared_ptr<User> participant = user_;
    if (!participant || !participant->client) {
        LogError("Act Error: no hub client");
        co_return;
    }
    Slot answer = NewSlot();
    participant->client->Act(participant->roomMember.RoomId, participant->generateId, participant->platform, sendData,
                             ToMain(answer));
    co_await AwaitAnswer(answer);
    // The answer's value means nothing to the sender: the relayed command is what counts.
    if (!AnswerOf<bool>(**answer)) LogError("Act Error: " + Describe(**answer));
}

// Leaves the room, closes the hub and then calls finish. Without a client it skips straight to the
// later steps.
platform::Coroutine Room::RunLeave(std::function<void()> finish) {
    std::shared_ptr<User> participant = user_;
    if (participant && participant->client) {
        Slot answer = NewSlot();
        participant->client->Leave(participant->roomMember.RoomId, participant->generateId, participant->platform,
                                   ToMain(answer));
        co_await AwaitAnswer(answer);
        if (const bool* left = AnswerOf<bool>(**answer)) {
            // Only a true answer clears the member record and the saved room id. After a refusal
            // or an error both stay as they were.
            if (*left) {
                participant->roomMember = ServiceDefinition::RoomMember::Create();
                SaveData::SetRoomIdSave(std::string());
            }
        } else {
            LogError("RunLeave Error: " + Describe(**answer));
        }
    } else {
        LogError("RunLeave Error: no hub client");
    }
    co_await DisposeAsync(participant);
    // Also after a failure: the caller's cover and scene change hang on it.
    if (finish) finish();
}

// Asks the client to close and does not wait for the answer; a missing participant or client is
// accepted.
platform::Coroutine Room::DisposeAsync(std::shared_ptr<User> participant) {
    if (participant && participant->client) participant->client->DisposeAsync();
    co_return;
}

// Returns at once when there is no client, otherwise when the stream has ended. Unlike
// ConnectAction, it starts no reconnect.
platform::Coroutine Room::WaitForDisconnect(std::shared_ptr<User> participant) {
    if (!participant || !participant->client) co_return;
    Slot ended = NewSlot();
    participant->client->WaitForDisconnect(ToMain(ended));
    co_await AwaitAnswer(ended);
}

// Broadcasts without a member list stop here, so listeners can read the members unchecked. OnAct
// follows the same rule.
void Room::OnJoin(std::shared_ptr<ServiceDefinition::JoinResponse> jr) {
    if (jr && jr->Members()) onJoinSubject.Invoke(jr);
}

void Room::OnAct(std::shared_ptr<ServiceDefinition::ActResponse> ar) {
    if (ar && ar->Members()) onActSubject.Invoke(ar);
}

// An absent result is logged as empty text but still passed on, so listeners must handle it.
void Room::OnResult(ServiceDefinition::ResultResponse rr) {
    Log(rr.Result.value_or(""));
    onResultSubject.Invoke(rr);
}
