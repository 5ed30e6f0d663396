#pragma once

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

class OnlineRankingManager;

// A past rate season's button: the season number and its month; pressing it shows that
// season's ranking.
class RankingPastNode : public platform::Component {
public:
    platform::Handle<platform::ui::Label> dayText;
    platform::Handle<OnlineRankingManager> onlineRankingManager;
    // The first day of the season's month at 00:00.
    platform::DateTime setDate;
    int nodeNum = 0;

    void Initialize(platform::DateTime date, int seasonCount, int number, OnlineRankingManager* manager);
    // The button.
    void GetCheckPastRanking();
};
