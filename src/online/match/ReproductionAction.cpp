#include "online/match/ReproductionAction.h"

#include <array>
#include <iostream>
#include <vector>

#include "online/match/OnlineNumberText.h"

namespace {

// Fields of a Hit or FallHit payload that are read; more are ignored.
constexpr std::size_t PayloadFields = 5;

// Splits at every separator, stopping once `most` parts are found and more follow: the text
// is then refused as a whole, so its length never decides how much is kept.
std::vector<std::string_view> Split(std::string_view text, char separator, std::size_t most, bool& tooMany) {
    std::vector<std::string_view> parts;
    tooMany = false;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        if (parts.size() == most) {
            tooMany = true;
            return parts;
        }
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(begin));
            return parts;
        }
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

// Splits a payload into its first five "#" fields; false when it has fewer.
bool PayloadOf(std::string_view payload, std::array<std::string_view, PayloadFields>& fields) {
    std::size_t begin = 0;
    for (std::size_t i = 0; i < PayloadFields; ++i) {
        const std::size_t end = payload.find(ReproductionAction::TeSplitChar, begin);
        if (end == std::string_view::npos) {
            if (i + 1 < PayloadFields) return false;
            fields[i] = payload.substr(begin);
            return true;
        }
        fields[i] = payload.substr(begin, end - begin);
        begin = end + 1;
    }
    return true;
}

// A payload that cannot be read: the reason goes to the standard output, as the reader's
// callers expect, and the command is refused.
std::int32_t Refuse(const std::string& reason) {
    std::cout << "ReproductionAction: " << reason << std::endl;
    return ReproductionAction::BadPayload;
}

bool ReadInt(std::string_view field, std::int32_t& value) { return OnlineNumberText::TryParseInt32(field, value); }

}  // namespace

std::string ReproductionAction::GetStringFormat() const {
    std::string text = std::to_string(playerIndex);
    text += SplitChar;
    text += std::to_string(static_cast<std::int32_t>(commandType));
    text += SplitChar;
    const auto field = [&text](const std::string& value) {
        text += TeSplitChar;
        text += value;
    };
    switch (commandType) {
        case CommandType::Hit:
            text += te.value_or(std::string());
            field(std::to_string(turn));
            field(std::to_string(error));
            field(std::to_string(scoreTurn));
            field(OnlineNumberText::DoubleText(lastLagTime));
            break;
        case CommandType::FallHit:
            text += point.value_or(std::string());
            field(resultData.value_or(std::string()));
            field(std::to_string(turn));
            field(std::to_string(error));
            field(std::to_string(scoreTurn));
            break;
        case CommandType::Resign: text += resultData.value_or(std::string()); break;
        case CommandType::Retry: text += isRetry ? "1" : "0"; break;
        case CommandType::Message: text += std::to_string(messageId); break;
        case CommandType::Stamp: text += std::to_string(stampId); break;
    }
    return text;
}

std::int32_t ReproductionAction::SetStringFormat(std::string_view data) {
    if (data.empty()) return EmptyText;
    bool tooMany = false;
    const std::vector<std::string_view> parts = Split(data, SplitChar, static_cast<std::size_t>(MaxSplit), tooMany);
    if (tooMany) return TooManyParts;

    if (!ReadInt(parts[0], playerIndex)) return BadPlayerIndex;
    if (parts.size() < 2) return Read;
    std::int32_t kind = 0;
    if (!ReadInt(parts[1], kind)) return BadCommandType;
    commandType = static_cast<CommandType>(kind);
    if (parts.size() < 3) return Read;

    const std::string_view payload = parts[2];
    std::array<std::string_view, PayloadFields> fields;
    switch (commandType) {
        case CommandType::Hit: {
            if (!PayloadOf(payload, fields)) return Refuse("a Hit payload needs five fields");
            te = std::string(fields[0]);
            if (!ReadInt(fields[1], turn) || !ReadInt(fields[2], error) || !ReadInt(fields[3], scoreTurn))
                return Refuse("a Hit payload field is not an integer");
            // A lag that is not a finite number would reach the lag statistics; refused.
            const auto fault = OnlineNumberText::TryParseDouble(fields[4], lastLagTime);
            if (fault == OnlineNumberText::RealFault::NotANumber) return Refuse("the lag time is not a number");
            if (fault == OnlineNumberText::RealFault::NotFinite) return Refuse("the lag time is not finite");
            return Read;
        }
        case CommandType::FallHit:
            if (!PayloadOf(payload, fields)) return Refuse("a FallHit payload needs five fields");
            point = std::string(fields[0]);
            resultData = std::string(fields[1]);
            if (!ReadInt(fields[2], turn) || !ReadInt(fields[3], error) || !ReadInt(fields[4], scoreTurn))
                return Refuse("a FallHit payload field is not an integer");
            return Read;
        case CommandType::Resign: resultData = std::string(payload); return Read;
        case CommandType::Retry: {
            std::int32_t retry = 0;
            if (!ReadInt(payload, retry)) return BadRetry;
            isRetry = retry == 1;
            return Read;
        }
        case CommandType::Message: return ReadInt(payload, messageId) ? Read : BadMessage;
        case CommandType::Stamp: return ReadInt(payload, stampId) ? Read : BadStamp;
    }
    // A kind this build does not know: its payload is ignored.
    return Read;
}
