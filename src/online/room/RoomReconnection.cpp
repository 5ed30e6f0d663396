/*
 * Keeps the room connection alive, rebuilds it and takes it down. A network change or a forced
 * request leads into Reconnect(), which connects, rejoins and then tells the listeners, while the
 * reconnecting flag keeps a second run out. Shutdown disposes the client's context, detaches the
 * channel from the room and hands it to a worker that polls until it can be closed. Worker code
 * uses copies taken beforehand and shared state objects, not the room's own fields.
 */
#include "online/room/Room.h"

#include <exception>
#include <utility>

#include "data/SaveData.h"
#include "online/OnlineManager.h"
#include "online/match/OnlineNumberText.h"
#include "online/room/RoomAnswer.h"
#include "platform/Time.h"
#include "platform/WorkerTasks.h"
#include "services/ErrorCode.h"

// The room connection's upkeep: the check-alive answer, the reachability watch, reconnection,
// forced reconnection and shutdown.

using namespace RoomAnswer;

namespace {

// The return after the switch covers a value outside the enum.
const char* ReachabilityName(platform::NetworkReachability r) {
    switch (r) {
        case platform::NetworkReachability::NotReachable: return "NotReachable";
        case platform::NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case platform::NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

// How the worker retires one detached channel.
struct ShutdownPoll {
    std::shared_ptr<platform::GrpcChannel> channel;
    // Seconds spent in Ready without a break; any other state that is polled again sets it back to
    // zero.
    double waitTime = 0.0;
    // Counts polls in whatever state, so a channel that keeps changing state still reaches the
    // limit.
    int polls = 0;
};

// One poll of the channel, which schedules the next one itself. The scheduled lambda holds the
// shared poll, and that keeps the channel alive between steps; each return without scheduling ends
// the chain.
void ShutdownStep(const std::shared_ptr<ShutdownPoll>& poll) {
    try {
        const platform::GrpcChannelState state = poll->channel->State();
        if (state == platform::GrpcChannelState::Shutdown) return;
        // The count rises before the test, so a limit of 3 would allow three full polls and drop
        // the channel on the fourth.
        if (++poll->polls > Room::ShutdownPollLimit) {
            // A channel that never settles is not polled for ever: dropping it lets gRPC end it.
            Room::LogError("ShutdownRequest: no Ready after " + std::to_string(Room::ShutdownPollLimit) +
                           " polls, the channel is dropped");
            poll->channel->Shutdown();
            return;
        }
        if (state == platform::GrpcChannelState::Ready) {
            poll->waitTime += Room::ShutdownWaitSpan;
            // With a span of 1 and a maximum of 3, the third Ready poll in a row closes the
            // channel; one poll in another state before that starts the wait again.
            if (poll->waitTime >= Room::ShutdownWaitMax) {
                Room::ChannelShutdown(poll->channel);
                return;
            }
        } else {
            poll->waitTime = 0.0;
        }
        // An idle channel starts connecting; the next poll sees where it got.
        if (state == platform::GrpcChannelState::Idle) poll->channel->State(true);
        platform::WorkerTasks::RunAfter(Room::ShutdownWaitSpan, [poll] { ShutdownStep(poll); });
    } catch (const std::exception& e) {
        // Nothing is scheduled after an exception, so the polling ends here.
        Room::LogError(std::string("ShutdownRequest loop: ") + e.what());
    }
}
}  // namespace

void Room::NetworkChanged(Reachability n) {
    // A change is acted on only when the last known network was a reachable one.
    if (n == lastNetwork || lastNetwork == Reachability::NotReachable) return;
    // Listeners receive the old and new values as a pair, so this has to come before lastNetwork
    // is overwritten.
    networkChengeSubject.Invoke({lastNetwork, n});
    lastNetwork = n;
    StartCoroutine(Reconnect());
}

void Room::OnCheckAlive() {
    std::shared_ptr<User> participant = user_;
    if (!participant || !participant->client) return;
    // Taken on main: the worker sees only these copies and the atomics.
    std::shared_ptr<ServiceDefinition::IRoomHub> client = participant->client;
    const std::string generateId = participant->generateId;
    const std::int32_t platformNumber = participant->platform;
    const bool waiting = OnlineManager::IsWaiting();
    // Sharing the state lets a late answer store its times without touching the room object.
    std::shared_ptr<AliveState> alive = alive_;
    platform::WorkerTasks::Run([client, generateId, platformNumber, waiting, alive] {
        client->CheckAlive(generateId, platformNumber, [waiting, alive](const RoomHubOutcome& outcome) {
            const bool* answer = AnswerOf<bool>(outcome);
            if (!answer) return;  // a failure ends the task
            if (*answer) {
                const std::int64_t now = NowTicks();
                // The gap is measured before the new time is stored below; the other order would
                // always give about zero. From 4,000,000,000 to 6,500,000,000 ticks is 2.5
                // seconds.
                const double seconds = static_cast<double>(now - alive->lastCheckAliveDate.load()) / 1e9;
                Log("CheckAlive = true: " + OnlineNumberText::DoubleText(seconds));
                alive->updateRestTime.store(seconds);
                alive->lastCheckAliveDate.store(now);
            } else {
                // A false answer leaves both stored times as they were, so the time since the last
                // good answer keeps growing.
                Log("CheckAlive = false");
                if (waiting) Log("IsWaiting");
            }
        });
    });
}

// Runs one reconnection attempt. It ends at once when quitting, when another attempt is running,
// or when a match has already ended and the result screen is showing. Without autoReconnecting it
// does not connect at all: it returns to the title if the player was waiting online, and otherwise
// just finishes.
platform::Coroutine Room::Reconnect() {
    Log("Reconnect: Start");
    if (quit) {
        Log("Reconnect: quit");
        co_return;
    }
    if (reconnecting) {
        LogError("Reconnect: reconnecting");
        co_return;
    }
    if (OnlineManager::IsMatching() && OnlineManager::IsGameEnd()) {
        Log("Reconnect: リザルト画面なので再接続しない");
        co_return;
    }
    const bool wasAuto = autoReconnecting;
    // Raised before the first co_await, so a call that arrives while this one is suspended stops
    // at the guard above. The earlier exits come before it and have nothing to clear.
    reconnecting = true;
    if (!wasAuto) {
        Log("Reconnect: !autoReconnecting");
        if (OnlineManager::OnlineFlg && OnlineManager::IsWaiting()) {
            LogError("Reconnect: 待機中に切断した");
            // The wait is in real time, so game time scaling does not stretch or shorten it.
            co_await platform::WaitForSecondsRealtime{3.0f};
            ForceTitle();
        } else {
            Log("Reconnect: 正常終了");
        }
    } else {
        // A listener that throws ends the attempt before any connection is made; the flag carries
        // that out of the handler.
        bool failed = false;
        try {
            disconnectedSubject.Invoke(DisconnectType::Reconnect);
        } catch (const std::exception& e) {
            LogError(std::string("Reconnect Error: ") + e.what());
            failed = true;
        }
        if (failed) {
            ForceTitle();
        } else {
            Log("Reconnect1");
            // The coroutine hands back no value, so the outcome comes through a shared flag that
            // starts as false and counts as failure until it is set.
            auto connected = std::make_shared<bool>(false);
            co_await Connect(connected);
            Log("Reconnect2");
            if (!*connected) {
                // A failed connect goes to the title only if no channel is left.
                if (!channel) ForceTitle();
            } else {
                auto joined = std::make_shared<bool>(false);
                co_await RunJoin(true, 0, joined);
                Log("Reconnect3");
                // Only a rejoin that worked is news for the listeners; a failed one went to the title.
                if (*joined) {
                    try {
                        reconnectedSubject.Invoke(0);
                    } catch (const std::exception& e) {
                        LogError(std::string("Reconnect Error: ") + e.what());
                        ForceTitle();
                    }
                }
            }
        }
    }
    // No branch returns early once the flag is up, so success and failure both come through here,
    // and the manager's timeout is restarted in either case.
    reconnecting = false;
    if (OnlineManager* manager = OnlineManager::Instance()) manager->ResetTimeOut();
}

// Starts Reconnect() only if automatic reconnection is on, no attempt is running, a client exists
// and more than the given interval has passed since the last forced one. With an interval of 10
// and a last attempt at 100, a call at 105 is refused and one at 111 goes ahead. A refused call
// only logs the state that decided it.
platform::Coroutine Room::ForceReconnect(int spot, float forceReconnectInterval, std::string info) {
    const float now = static_cast<float>(platform::Time::RealtimeSinceStartup());
    const float since = now - lastForceReconnectTime;
    if (autoReconnecting && since > forceReconnectInterval && !reconnecting && user_ && user_->client) {
        Log("ForceReconnect info " + info);
        // Stored before the wait, so the interval counts from the start of an attempt and not from
        // its end.
        lastForceReconnectTime = now;
        co_await Reconnect();
        // Queued after the attempt whether or not it worked; a spot of 0 suppresses it.
        if (spot != 0) QueueErrorCode(static_cast<int>(ErrorCode::E13), spot, std::string());
        co_return;
    }
    try {
        const std::string reach = ReachabilityName(platform::HttpClient::Reachability());
        std::string line;
        const auto part = [&line](const std::string& name, const std::string& value) { line += name + "=" + value + ","; };
        part("internetReachability", reach);
        part("internetReachability", reach);
        part("autoReconnecting", TrueFalse(autoReconnecting));
        // This value is the time elapsed since the last forced attempt, not the limit passed in.
        part("forceReconnectInterval", OnlineNumberText::DoubleText(since));
        part("reconnecting", TrueFalse(reconnecting));
        part("client", user_ && user_->client ? user_->client->ToString() : "");
        part("internetReachability", reach);
        LogError(line);
    } catch (const std::exception& e) {
        LogError(std::string("ForceReconnect Error: ") + e.what());
    }
}

// Does nothing unless there is a client and a channel that has not shut down, so it must run while
// the room still holds its channel.
void Room::ContextDisposeNow(const std::shared_ptr<User>& participant) {
    if (!participant || !participant->client) return;
    if (!channel || channel->State() == platform::GrpcChannelState::Shutdown) return;
    Log("Dispose Context");
    participant->client->DisposeAsync();
}

// Taking the participant by value lets the coroutine keep its own reference until it finishes.
platform::Coroutine Room::ContextDispose(std::shared_ptr<User> participant) {
    ContextDisposeNow(participant);
    co_return;
}

void Room::ShutdownNow(int spot) {
    Log("Shutdown " + std::to_string(spot));
    RefreshSubject();
    ContextDisposeNow(user_);
    // Comes after the dispose above, which checks the channel. The exchange empties the room's
    // pointer at once, so the room no longer uses this channel while the worker is retiring it.
    if (channel) ShutdownRequest(std::exchange(channel, nullptr));
}

platform::Coroutine Room::Shutdown(int spot) {
    // Existing() may give null, in which case there is nothing to shut down. The spot number is
    // only logged.
    if (Room* room = Existing()) room->ShutdownNow(spot);
    co_return;
}

// Takes over the detached channel and returns straight away; the polling happens on the worker, so
// the caller does not wait for the close.
void Room::ShutdownRequest(std::shared_ptr<platform::GrpcChannel> detached) {
    if (!detached) return;
    auto poll = std::make_shared<ShutdownPoll>();
    poll->channel = std::move(detached);
    platform::WorkerTasks::Run([poll] { ShutdownStep(poll); });
}

void Room::ChannelShutdown(const std::shared_ptr<platform::GrpcChannel>& detached) {
    // The state is checked again so that a channel already shut down is not closed a second time.
    if (!detached || detached->State() == platform::GrpcChannelState::Shutdown) return;
    detached->Shutdown();
    Log("ShutdownEnd");
}
