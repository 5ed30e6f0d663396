#pragma once

#include <string>
#include <utility>

#include "data/MissionType.h"

// One battle-board mission: its kind, the kind's parameter and its condition text.
struct BoardMissionMst {
    BoardMissionMst(int id, int clearCount, int missionTypeNum, std::string missionTextJp, std::string missionTextEn,
                    std::string missionTextCn)
        : id(id), clearCount(clearCount), missionTypeNum(missionTypeNum), missionTextJp(std::move(missionTextJp)),
          missionTextEn(std::move(missionTextEn)), missionTextCn(std::move(missionTextCn)),
          missionType(static_cast<MissionType>(missionTypeNum)) {}

    int id;
    int clearCount;  // seconds, handicap points or percent, by kind
    int missionTypeNum;
    std::string missionTextJp;
    std::string missionTextEn;
    std::string missionTextCn;
    MissionType missionType;  // always the same kind as missionTypeNum; the match reads this one
};
