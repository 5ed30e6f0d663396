#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/match/CommandType.h"

// One match command and its text form: the sender's seat, the kind and the kind's payload,
// joined by "~"; the payload's fields joined by "#".
class ReproductionAction {
public:
    static constexpr char SplitChar = '~';
    static constexpr char TeSplitChar = '#';
    static constexpr int MaxSplit = 10;

    ReproductionAction() = default;
    ReproductionAction(std::int32_t playerIndex_, CommandType commandType_)
        : playerIndex(playerIndex_), commandType(commandType_) {}

    std::int32_t playerIndex = -1;
    CommandType commandType = CommandType::Hit;
    std::int32_t turn = 0;
    std::int32_t scoreTurn = 0;
    std::int32_t error = 0;
    std::optional<std::string> te;  // Hit: the shot record
    std::int32_t messageId = 0;
    bool isRetry = false;
    std::optional<std::string> point;  // FallHit: the landing record
    std::int32_t stampId = 0;
    std::optional<std::string> resultData;  // filled in by the room service
    double lastLagTime = 0.0;

    std::string GetStringFormat() const;

    // Result codes of SetStringFormat; anything but Read means the fields are not to be used.
    static constexpr std::int32_t Read = 0;
    static constexpr std::int32_t EmptyText = 1;
    static constexpr std::int32_t TooManyParts = 2;
    static constexpr std::int32_t BadPlayerIndex = 3;
    static constexpr std::int32_t BadCommandType = 4;
    static constexpr std::int32_t BadRetry = 7;
    static constexpr std::int32_t BadMessage = 8;
    static constexpr std::int32_t BadStamp = 9;
    static constexpr std::int32_t BadPayload = 99;

    // Fills the command from a relayed text and gives one of the codes above.
    std::int32_t SetStringFormat(std::string_view data);
};
