#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "online/room/ActResponse.h"
#include "online/room/ComebackResult.h"
#include "online/room/JoinResponse.h"
#include "online/room/JoinResult.h"
#include "online/room/KyokuInit.h"
#include "online/room/ResultResponse.h"
#include "online/room/RoomMember.h"
#include "platform/Coroutine.h"
#include "platform/Event.h"

// What the online manager needs of the room connection: its steps, its events and a few of
// its fields. The game binds it to the room connection; tests bind a scripted double.
// Steps return timed steps: the manager either waits for one inside its own step or hands it
// to Start, which runs it on the connection's own (persistent) object without waiting.
class IOnlineRoom {
public:
    // Why the connection dropped, as the connection reports it.
    enum class DisconnectType { CheckAlive = 0, Reconnect = 1, Error = 2 };
    // The device's network: 0 none, 1 mobile data, 2 Wi-Fi.
    using NetworkPair = std::pair<int, int>;

    virtual ~IOnlineRoom() = default;

    // Runs a step on the connection's object, not waited for.
    virtual void Start(platform::Coroutine step) = 0;

    virtual platform::Coroutine SetUp(std::shared_ptr<bool> ok) = 0;
    virtual platform::Coroutine RunJoin(bool comeback, int tryCount) = 0;
    virtual platform::Coroutine Ready(bool requestInit, int spot) = 0;
    virtual platform::Coroutine Act(std::string sendData) = 0;
    virtual platform::Coroutine RunLeave(std::function<void()> finish) = 0;
    virtual platform::Coroutine Shutdown(int spot) = 0;
    virtual platform::Coroutine ForceReconnect(int spot, float minimumInterval, std::string info) = 0;
    // Disposes the current participant (user context) of the connection.
    virtual void ContextDisposeUser() = 0;
    // Picks the room server for the kind of match (absent: the server of a return); false
    // when none is configured.
    virtual bool SetIsFriend(std::optional<bool> isFriend) = 0;

    // The player's own member record; a default (unseated) member while there is none.
    virtual const ServiceDefinition::RoomMember& OwnMember() const = 0;
    virtual bool AutoReconnecting() const = 0;
    virtual void SetAutoReconnecting(bool on) = 0;
    virtual bool Reconnecting() const = 0;
    // Seconds since the last check-alive answer (or time-out reset); absent while none came.
    virtual std::optional<double> SecondsSinceCheckAlive() const = 0;
    virtual void SetLastCheckAliveNow() = 0;
    virtual int Network() const = 0;

    platform::Event<std::function<void()>> mainThreadSubject;
    platform::Event<ServiceDefinition::JoinResult> joinSubject;
    platform::Event<ServiceDefinition::ComebackResult> comebackSubject;
    platform::Event<std::shared_ptr<ServiceDefinition::JoinResponse>> onJoinSubject;
    platform::Event<std::shared_ptr<ServiceDefinition::ActResponse>> onActSubject;
    platform::Event<ServiceDefinition::ResultResponse> onResultSubject;
    platform::Event<DisconnectType> disconnectedSubject;
    platform::Event<int> reconnectedSubject;
    // A ready reply, or the text of an error the ready channel raised.
    platform::Event<std::shared_ptr<ServiceDefinition::KyokuInit>> readySubject;
    platform::Event<std::string> readyErrorSubject;
    platform::Event<NetworkPair> networkChengeSubject;
};
