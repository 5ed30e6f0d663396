/*
 * Builds a player's summary from a room member and updates it from play data text, deriving the
 * grade again each time the win count is replaced.
 */
#include "online/OnlineDto.h"

#include <vector>

#include "online/lobby/GradeManager.h"
#include "online/match/OnlineNumberText.h"
#include "platform/Log.h"

OnlineDto::OnlineDto(const ServiceDefinition::RoomMember& member)
    : generate_id(member.GenerateId.value_or(std::string())),
      name(member.Name.value_or(std::string())),
      icon(member.Icon.value_or(std::string())),
      rate(member.Rate),
      count_all(member.Count_All),
      count_win(member.Count_Win),
      select_racket(member.Select_Racket.value_or(std::string())),
      netType(member.NetType) {
    // Derived before the play data is looked at, so the grade fits the member's own wins when that
    // text is absent or refused.
    DeriveGrade();
    if (member.gameStatus && member.gameStatus->PlayData && !member.gameStatus->PlayData->empty()) {
        UpdateData(*member.gameStatus->PlayData);
    }
}

void OnlineDto::UpdateData(const std::string& playData) {
    // "1500_7_20_12" gives rate 1500, 20 played and 12 won. Field 1 is never read, and fields
    // after the fourth are ignored.
    const std::vector<std::string> fields = OnlineNumberText::SplitFields(playData, '_');
    std::int32_t newRate = 0;
    std::int32_t newAll = 0;
    std::int32_t newWin = 0;
    // Read whole before any is applied, so a bad text leaves the summary as it was.
    if (fields.size() < 4 || !OnlineNumberText::TryParseInt32(fields[0], newRate) ||
        !OnlineNumberText::TryParseInt32(fields[2], newAll) || !OnlineNumberText::TryParseInt32(fields[3], newWin)) {
        platform::Log::Error("UpdateData Error: " + playData);
        return;
    }
    rate = newRate;
    count_all = newAll;
    count_win = newWin;
    DeriveGrade();
}

void OnlineDto::DeriveGrade() { grade = GradeManager::GetGradeFromCountWin(count_win).id; }
