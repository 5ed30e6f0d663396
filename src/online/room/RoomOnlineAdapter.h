#pragma once

#include <vector>

#include "online/IOnlineRoom.h"

class Room;

// The online manager's view of the room connection, bound to the game's persistent `Room`: each
// step is the room's own, and the room's events are passed on as they come (on the main thread).
class RoomOnlineAdapter final : public IOnlineRoom {
public:
    // Binds the adapter made on first use as the manager's room, unless one is bound already
    // (tests bind a scripted room).
    static void BindDefault();
    static void ResetStatics();

    void Start(platform::Coroutine step) override;
    platform::Coroutine SetUp(std::shared_ptr<bool> ok) override;
    platform::Coroutine RunJoin(bool comeback, int tryCount) override;
    platform::Coroutine Ready(bool requestInit, int spot) override;
    platform::Coroutine Act(std::string sendData) override;
    platform::Coroutine RunLeave(std::function<void()> finish) override;
    platform::Coroutine Shutdown(int spot) override;
    platform::Coroutine ForceReconnect(int spot, float minimumInterval, std::string info) override;
    void ContextDisposeUser() override;
    bool SetIsFriend(std::optional<bool> isFriend) override;
    const ServiceDefinition::RoomMember& OwnMember() const override;
    bool AutoReconnecting() const override;
    void SetAutoReconnecting(bool on) override;
    bool Reconnecting() const override;
    std::optional<double> SecondsSinceCheckAlive() const override;
    void SetLastCheckAliveNow() override;
    int Network() const override;

private:
    // The room, made on first use; its events are forwarded from then on.
    ::Room& TheRoom() const;
    void Subscribe(::Room& room) const;

    mutable ::Room* subscribed_ = nullptr;
    ServiceDefinition::RoomMember none_ = ServiceDefinition::RoomMember::Create();
};
