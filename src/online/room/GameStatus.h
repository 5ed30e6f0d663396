#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "online/room/ConnectType.h"

namespace ServiceDefinition {

// A room member's game status: the five fields that travel, plus the room service's own
// bookkeeping of turn time and connection state. The game carries the bookkeeping without
// calling it; it is part of the contract the room service and the game share.
class GameStatus {
public:
    static constexpr int NoResponseMax = 6;

    GameStatus() = default;
    GameStatus(const GameStatus&) = delete;
    GameStatus& operator=(const GameStatus&) = delete;

    // Carried (keys 0 to 4).
    bool isMyTurn = false;
    float onePlayLifeTime = 0.0f;
    float reserveLifeTime = 0.0f;
    ConnectType connectType = ConnectType::Connect;
    std::optional<std::string> PlayData;  // rate at index 0, played at 2, won at 3, joined by "_"

    // Kept by the room service only.
    std::vector<std::string> timeLimitCommand;
    float usedLifeTime = 0.0f;
    float disconnectWaitTime = 0.0f;
    std::optional<std::string> hstId;
    std::optional<std::string> connectionId;
    std::optional<std::string> subLimitCommand;
    std::int32_t noResponseValue = 0;
    float controlTime = 0.0f;
    float disconnectTime = 0.0f;
    std::int32_t paifuIndex = 0;
    bool isConnect = false;

    void InitLifeTime();
    void SetTurn(bool myTurn);
    void SetConnectType(ConnectType type);
    // The connection-state log since the last call; the log starts again empty.
    std::string GetLog();
    bool IsConnect() const;
    bool IsDisConnect() const;
    bool IsDisconnectRateClear() const;
    void AddNoResponseValue(std::int32_t add);
    void ResetNoResponseValue() { noResponseValue = 0; }
    void SetPaifuIndex(std::int32_t index) { paifuIndex = index; }
    void ResetLimitCommand() { timeLimitCommand.clear(); }
    void SetLimitCommand(std::string command) { timeLimitCommand.push_back(std::move(command)); }
    void SetIsConnect(bool connect) { isConnect = connect; }

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&GameStatus::isMyTurn, &GameStatus::onePlayLifeTime, &GameStatus::reserveLifeTime,
                               &GameStatus::connectType, &GameStatus::PlayData);
    }

private:
    static bool IsConnectOrReady(ConnectType type) { return type == ConnectType::Connect || type == ConnectType::Ready; }

    std::string log_;
    std::mutex lockObject_;
};

}  // namespace ServiceDefinition
