#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "server/RankingDto2.h"

// One row of a ranking: rank, name, points (or rate), the player's icon and grade, and the mark
// of the player's own row.
class RankingNode : public platform::Component {
public:
    platform::Handle<platform::ui::Label> numberText, nameText, pointText;
    platform::Handle<platform::GameObject> userIcon;
    platform::Handle<platform::ui::Picture> userImageIcon, gradeIcon;

    std::shared_ptr<RankingDto2> rankingDto;
    int nodeNum = 0;
    bool user = false;
    bool notRanking = false;
    // 0 ranking points, 1 rate.
    int pointType = 0;

    // Fills the row; nothing for a missing record.
    void Initialize(std::shared_ptr<RankingDto2> dto, int number, bool isUser, int type, bool withoutRank);
    // Fills the row again from what it holds, when shown (a changed player name).
    void NodeUpdate();

private:
    void Fill();
};
