/*
 * Connects the online manager to the persistent room by forwarding calls one way and events the
 * other. Calls that need the room go through TheRoom(), which hooks up the event forwarding the
 * first time it meets a given room. Each room event is then raised again on the adapter's own
 * subject, with room enums converted on the way. One adapter is kept for the whole process, and a
 * registered reset hook unbinds and destroys it.
 */
#include "online/room/RoomOnlineAdapter.h"

#include <memory>

#include "online/OnlineManager.h"
#include "online/room/Room.h"
#include "platform/StaticState.h"

namespace {

// A function-local static is built on first call, so the holder exists whatever order the files'
// globals are initialised in.
std::unique_ptr<RoomOnlineAdapter>& Default() {
    static std::unique_ptr<RoomOnlineAdapter> adapter;
    return adapter;
}

// Registers during static initialisation; the bool exists only to have something to initialise.
const bool g_registered = platform::StaticState::Register([] { RoomOnlineAdapter::ResetStatics(); });

}  // namespace

void RoomOnlineAdapter::BindDefault() {
    (void)g_registered;
    if (OnlineManager::Room()) return;
    if (!Default()) Default() = std::make_unique<RoomOnlineAdapter>();
    OnlineManager::SetRoom(Default().get());
}

void RoomOnlineAdapter::ResetStatics() {
    // The manager holds a raw pointer, so it is cleared before the adapter is destroyed. A room
    // bound by someone else is left in place.
    if (Default() && OnlineManager::Room() == Default().get()) OnlineManager::SetRoom(nullptr);
    Default().reset();
}

::Room& RoomOnlineAdapter::TheRoom() const {
    ::Room* room = ::Room::Instance();
    // Comparing addresses keeps repeated calls from adding the listeners twice, which would
    // deliver each event twice.
    if (room != subscribed_) Subscribe(*room);
    return *room;
}

void RoomOnlineAdapter::Subscribe(::Room& room) const {
    subscribed_ = &room;
    auto* self = const_cast<RoomOnlineAdapter*>(this);
    room.mainThreadSubject.AddPersistentListener([self](std::function<void()> a) { self->mainThreadSubject.Invoke(std::move(a)); });
    room.joinSubject.AddPersistentListener([self](ServiceDefinition::JoinResult r) { self->joinSubject.Invoke(std::move(r)); });
    room.comebackSubject.AddPersistentListener(
        [self](ServiceDefinition::ComebackResult r) { self->comebackSubject.Invoke(std::move(r)); });
    room.onJoinSubject.AddPersistentListener(
        [self](std::shared_ptr<ServiceDefinition::JoinResponse> r) { self->onJoinSubject.Invoke(std::move(r)); });
    room.onActSubject.AddPersistentListener(
        [self](std::shared_ptr<ServiceDefinition::ActResponse> r) { self->onActSubject.Invoke(std::move(r)); });
    room.onResultSubject.AddPersistentListener(
        [self](ServiceDefinition::ResultResponse r) { self->onResultSubject.Invoke(std::move(r)); });
    // The cast goes through int, so the adapter's DisconnectType must keep the same numeric values
    // as the room's; reordering either enum changes the meaning silently.
    room.disconnectedSubject.AddPersistentListener([self](::Room::DisconnectType t) {
        self->disconnectedSubject.Invoke(static_cast<DisconnectType>(static_cast<int>(t)));
    });
    room.reconnectedSubject.AddPersistentListener([self](int spot) { self->reconnectedSubject.Invoke(spot); });
    room.readySubject.AddPersistentListener(
        [self](std::shared_ptr<ServiceDefinition::KyokuInit> k) { self->readySubject.Invoke(std::move(k)); });
    room.networkChengeSubject.AddPersistentListener([self](std::pair<::Room::Reachability, ::Room::Reachability> n) {
        self->networkChengeSubject.Invoke({static_cast<int>(n.first), static_cast<int>(n.second)});
    });
}

void RoomOnlineAdapter::Start(platform::Coroutine step) { TheRoom().StartCoroutine(std::move(step)); }

platform::Coroutine RoomOnlineAdapter::SetUp(std::shared_ptr<bool> ok) {
    co_await TheRoom().SetUp();
    // Written only once the room's own SetUp has finished, so the caller must wait for this step
    // before reading the flag. A null ok means the caller does not want the result.
    if (ok) *ok = ::Room::ChannelState == platform::GrpcChannelState::Ready;
}

// These forwarders are plain functions that return the room's coroutine, so TheRoom() runs, and
// subscribes if needed, at the call itself.
platform::Coroutine RoomOnlineAdapter::RunJoin(bool comeback, int tryCount) { return TheRoom().RunJoin(comeback, tryCount); }
platform::Coroutine RoomOnlineAdapter::Ready(bool requestInit, int spot) { return TheRoom().Ready(requestInit, spot); }
platform::Coroutine RoomOnlineAdapter::Act(std::string sendData) { return TheRoom().Act(std::move(sendData)); }
platform::Coroutine RoomOnlineAdapter::RunLeave(std::function<void()> finish) { return TheRoom().RunLeave(std::move(finish)); }
// Uses the static Shutdown instead of TheRoom(), so shutting down does not create a room just to
// close it.
platform::Coroutine RoomOnlineAdapter::Shutdown(int spot) { return ::Room::Shutdown(spot); }

platform::Coroutine RoomOnlineAdapter::ForceReconnect(int spot, float minimumInterval, std::string info) {
    return TheRoom().ForceReconnect(spot, minimumInterval, std::move(info));
}

void RoomOnlineAdapter::ContextDisposeUser() {
    ::Room& room = TheRoom();
    room.StartCoroutine(room.ContextDispose(room.user()));
}

bool RoomOnlineAdapter::SetIsFriend(std::optional<bool> isFriend) { return TheRoom().SetIsFriend(isFriend); }

const ServiceDefinition::RoomMember& RoomOnlineAdapter::OwnMember() const {
    const auto& user = TheRoom().user();
    // Without a user the caller gets the default member none_. The result is a reference, so copy
    // it if it must outlast the current user.
    return user ? user->roomMember : none_;
}

bool RoomOnlineAdapter::AutoReconnecting() const { return TheRoom().autoReconnecting; }
void RoomOnlineAdapter::SetAutoReconnecting(bool on) { TheRoom().autoReconnecting = on; }
bool RoomOnlineAdapter::Reconnecting() const { return TheRoom().Reconnecting(); }

std::optional<double> RoomOnlineAdapter::SecondsSinceCheckAlive() const {
    const std::int64_t last = TheRoom().lastCheckAliveDate();
    // Zero stands for no recorded time. Otherwise the tick difference is in nanoseconds:
    // 2,500,000,000 ticks become 2.5 seconds.
    if (last == 0) return std::nullopt;
    return static_cast<double>(::Room::NowTicks() - last) / 1e9;
}

void RoomOnlineAdapter::SetLastCheckAliveNow() { TheRoom().SetLastCheckAliveDateNow(); }
int RoomOnlineAdapter::Network() const { return static_cast<int>(TheRoom().network); }
