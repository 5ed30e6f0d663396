#pragma once

#include <memory>
#include <vector>

#include "app/player/RankingManagerBase.h"
#include "app/player/RankingPastNode.h"
#include "platform/DateTime.h"

// The rate ranking (scene OnlineRanking): the online rate of the current monthly season, and
// one button per past season back to the first, each fetched on its first press and then
// shown from its slot.
class OnlineRankingManager : public RankingManagerBase {
public:
    // The most past-season buttons the list makes.
    static constexpr int PastSeasonMax = 500;

    OnlineRankingManager();

    platform::DateTime RankingFirstSeason;
    platform::Handle<platform::GameObject> rankingContent, pastContent;
    platform::Handle<RankingPastNode> rankingPastNodeOriginal;
    // Builds a button like the template (copies get their own label).
    std::shared_ptr<platform::Prefab> rankingPastNodePrefab;
    std::vector<platform::Handle<RankingPastNode>> rankingPastNodeList;
    RankingList nowRateRankingList;
    std::vector<RankingList> pastRateRankingList;
    std::vector<std::shared_ptr<RankingDto2>> pastRankingUserData;

    void Initialize() override;
    void PastListIns();
    // Past seasons before the device's month, from the first season on, at most PastSeasonMax.
    int PastSeasonCount(platform::DateTime now) const;
    // The first day of the month `months` after the first season's.
    platform::DateTime SeasonDate(int months) const;

    // Buttons.
    void CheckNowSeasonRanking();
    void CheckPastSeasonList();
    void CheckPastSeasonRanking(int n);
    void GetCheckPastRanking(platform::DateTime checkDate, int nodeNum);
    void OfflineRankingMove();
};
