#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "online/room/ActResponse.h"
#include "online/room/ComebackResult.h"
#include "online/room/IRoomHub.h"
#include "online/room/IRoomHubReceiver.h"
#include "online/room/JoinResponse.h"
#include "online/room/JoinResult.h"
#include "online/room/KyokuInit.h"
#include "online/room/ResultResponse.h"
#include "online/room/RoomMember.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Event.h"
#include "platform/GrpcChannel.h"
#include "platform/HttpClient.h"

// The game's single connection to the room service, a persistent object "Room": the gRPC
// channel, the participant with its hub client, and the events through which online play
// learns what the room answered and broadcast. Every operation runs on the main thread as a
// timed step of this object; answers are read on the stream's thread and handed to the main
// thread, broadcasts arrive there. Only the check-alive answer and the channel retirement run
// elsewhere, and they touch only atomics of their own and the detached channel.
class Room : public platform::Component, public ServiceDefinition::IRoomHubReceiver {
public:
    using Reachability = platform::NetworkReachability;

    enum class DisconnectType { CheckAlive = 0, Reconnect = 1, Error = 2 };

    // The participant of one hub connection.
    struct User {
        std::shared_ptr<ServiceDefinition::IRoomHub> client;
        std::string connectionId;
        std::string userName;
        std::string generateId;
        std::int32_t platform = -1;
        ServiceDefinition::RoomMember roomMember = ServiceDefinition::RoomMember::Create();
    };

    static constexpr const char* ObjectName = "Room";
    static constexpr std::int32_t Port = 50051;
    static int RunJoinRetryMax() { return 2; }
    // Chosen here: a host that never answers must not hold the player for ever; after this
    // many seconds the connect counts as failed and the player goes back to the title.
    static constexpr double ConnectDeadlineSeconds = 10.0;
    // Retiring a detached channel: polled this often, shut at this many Ready polls in a row,
    // given up (dropped) after this many polls in all.
    static constexpr double ShutdownWaitSpan = 1.0;
    static constexpr double ShutdownWaitMax = 5.0;
    static constexpr int ShutdownPollLimit = 10;

    // The instance; made (kept across loads) on first use.
    static Room* Instance();
    // The instance when one lives, else null; never makes one.
    static Room* Existing();

    std::string ver;
    const std::optional<bool>& isFriend() const { return isFriend_; }
    const std::string& hostUrl() const { return hostUrl_; }
    bool quit = false;
    bool autoReconnecting = false;
    std::shared_ptr<platform::GrpcChannel> channel;
    bool Reconnecting() const { return reconnecting; }
    const std::shared_ptr<User>& user() const { return user_; }
    Reachability network = Reachability::NotReachable;
    Reachability lastNetwork = Reachability::NotReachable;
    bool disposer_ObserveEvery = false;
    int disposer_MainThreadAction = 0;
    static inline platform::GrpcChannelState ChannelState = platform::GrpcChannelState::Idle;
    float lastForceReconnectTime = -1.0f;

    platform::Event<std::function<void()>> mainThreadSubject;
    platform::Event<ServiceDefinition::JoinResult> joinSubject;
    platform::Event<ServiceDefinition::ComebackResult> comebackSubject;
    platform::Event<std::shared_ptr<ServiceDefinition::JoinResponse>> onJoinSubject;
    platform::Event<std::shared_ptr<ServiceDefinition::ActResponse>> onActSubject;
    platform::Event<ServiceDefinition::ResultResponse> onResultSubject;
    platform::Event<DisconnectType> disconnectedSubject;
    platform::Event<int> reconnectedSubject;
    platform::Event<std::shared_ptr<ServiceDefinition::KyokuInit>> readySubject;
    platform::Event<std::pair<Reachability, Reachability>> networkChengeSubject;

    // The last good check-alive answer (or time-out reset), as steady-clock ticks; 0 until then.
    std::int64_t lastCheckAliveDate() const;
    void SetLastCheckAliveDate(std::int64_t ticks);
    void SetLastCheckAliveDateNow();
    static std::int64_t NowTicks();
    // Seconds between the last two good check-alive answers (5 until the first).
    static double UpdateRestTime();

    bool SetIsFriend(std::optional<bool> isFriend);
    static std::string GetHost(std::optional<bool> isFriend);

    // The steps; `ok`, when given, says whether the step did what it was asked.
    platform::Coroutine SetUp();
    platform::Coroutine Connect(std::shared_ptr<bool> ok = nullptr);
    std::shared_ptr<User> Create();
    platform::Coroutine RunJoin(bool comeback, int tryCount, std::shared_ptr<bool> ok = nullptr);
    platform::Coroutine Ready(bool requestInit, int spot);
    platform::Coroutine Act(std::string sendData);
    platform::Coroutine RunLeave(std::function<void()> finish);
    platform::Coroutine DisposeAsync(std::shared_ptr<User> participant);
    platform::Coroutine WaitForDisconnect(std::shared_ptr<User> participant);

    void OnJoin(std::shared_ptr<ServiceDefinition::JoinResponse> jr) override;
    void OnAct(std::shared_ptr<ServiceDefinition::ActResponse> ar) override;
    void OnResult(ServiceDefinition::ResultResponse rr) override;
    void OnCheckAlive() override;

    // Lines for the application root's cross-thread log queue; any thread.
    static void Log(const std::string& message);
    static void LogError(const std::string& message);
    void InitLog();
    void RefreshSubject();

    platform::Coroutine Reconnect();
    platform::Coroutine ForceReconnect(int spot, float forceReconnectInterval, std::string info);
    platform::Coroutine ContextDispose(std::shared_ptr<User> participant);
    static platform::Coroutine Shutdown(int spot);
    // Retires a detached channel on the worker, one poll per step; never blocks.
    static void ShutdownRequest(std::shared_ptr<platform::GrpcChannel> detached);
    static void ChannelShutdown(const std::shared_ptr<platform::GrpcChannel>& detached);

    // The reachability watch's step for a new reading.
    void NetworkChanged(Reachability n);

    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // What the check-alive answer writes from off the main thread: whole 64-bit values only.
    struct AliveState {
        std::atomic<std::int64_t> lastCheckAliveDate{0};
        std::atomic<double> updateRestTime{5.0};
    };
    class ReceiverLink;

    void ShutdownNow(int spot);
    void ContextDisposeNow(const std::shared_ptr<User>& participant);
    platform::Coroutine ConnectAction(std::shared_ptr<User> participant);
    platform::Coroutine ReconnectRoutine();
    void ForceTitle();
    void QueueErrorCode(int code, std::optional<int> number, std::string roomId);

    std::optional<bool> isFriend_;
    std::string hostUrl_;
    bool reconnecting = false;
    std::shared_ptr<User> user_;
    std::shared_ptr<AliveState> alive_;
    std::shared_ptr<ReceiverLink> receiver_;
    std::optional<Reachability> watched_;
};
