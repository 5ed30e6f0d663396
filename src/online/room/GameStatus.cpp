/*
 * Keeps a member's turn clock and connection state for the room service. SetTurn opens and closes
 * turns and tops up the reserve, while SetConnectType records state changes in a text log that
 * GetLog hands over and empties. AddNoResponseValue feeds the same path by turning repeated
 * silence into a NoResponse state. The mutex covers the log alone, not the public fields.
 */
#include "online/room/GameStatus.h"

#include <algorithm>

#include "online/room/LifeTimeSetting.h"
#include "platform/Services.h"

namespace ServiceDefinition {

namespace {
// Share of the time in play that a member may spend disconnected and still count as clear.
constexpr float DisconnectRateLimit = 0.33f;
// A turn that used at most this much of its allowance earns a second of reserve back.
constexpr float QuickTurnUsed = 2.0f;
}  // namespace

// Leaves connectType, the log and the disconnect times as they are.
void GameStatus::InitLifeTime() {
    isMyTurn = false;
    usedLifeTime = 0.0f;
    noResponseValue = 0;
    onePlayLifeTime = LifeTimeSetting::OnePlayTime;
    reserveLifeTime = LifeTimeSetting::DefaultUserHaveTime;
    paifuIndex = -1;
}

void GameStatus::SetTurn(bool myTurn) {
    isMyTurn = myTurn;
    if (myTurn) {
        usedLifeTime = 0.0f;
        onePlayLifeTime = LifeTimeSetting::OnePlayTime;
        if (IsConnectOrReady(connectType)) disconnectWaitTime = 0.0f;
        return;
    }
    // onePlayLifeTime is what remains of the turn: 1.0 left of 3.0 means 2.0 used, which still
    // earns the second, and a reserve of 12.5 stops at 13.
    if (IsConnectOrReady(connectType) && LifeTimeSetting::OnePlayTime - onePlayLifeTime <= QuickTurnUsed)
        reserveLifeTime = std::min(reserveLifeTime + 1.0f, LifeTimeSetting::DefaultUserHaveTime);
}

void GameStatus::SetConnectType(ConnectType type) {
    const ConnectType old = connectType;
    connectType = type;
    // Moves between Connect and Ready are stored but not logged.
    if (old == type || (IsConnectOrReady(old) && IsConnectOrReady(type))) return;
    const platform::DateTime now = platform::Services::Clock().Now();
    std::lock_guard<std::mutex> lock(lockObject_);
    if (!log_.empty()) log_ += '~';
    // Gives, for example, "2|7|12:5": numbers are not padded.
    log_ += std::to_string(static_cast<std::int32_t>(type)) + "|" + std::to_string(paifuIndex) + "|" +
            std::to_string(now.Minute()) + ":" + std::to_string(now.Second());
}

std::string GameStatus::GetLog() {
    std::lock_guard<std::mutex> lock(lockObject_);
    std::string text = std::move(log_);
    // A moved-from string has no guaranteed content.
    log_.clear();
    return text;
}

bool GameStatus::IsConnect() const { return IsConnectOrReady(connectType); }

bool GameStatus::IsDisConnect() const {
    return connectType == ConnectType::Disconnect || connectType == ConnectType::NoResponse;
}

bool GameStatus::IsDisconnectRateClear() const {
    // Avoids dividing by zero.
    if (controlTime <= 0.0f) return true;
    return disconnectTime / controlTime < DisconnectRateLimit;
}

void GameStatus::AddNoResponseValue(std::int32_t add) {
    if (!IsConnectOrReady(connectType)) return;
    noResponseValue += add;
    // After this the guard above ignores further adds.
    if (noResponseValue >= NoResponseMax) {
        SetConnectType(ConnectType::NoResponse);
        disconnectWaitTime = LifeTimeSetting::DisconnectWaitMax;
    }
}

}  // namespace ServiceDefinition
