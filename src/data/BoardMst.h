#pragma once

// One battle-board stage: opponent, listing level, mission, court gimmick, match length and reward.
struct BoardMst {
    BoardMst(int id, int cpuId, int boardLevel, int boardMissionId, int gimmickNum, int pointCount, int gameCount,
             int rewardNum, int rewardVolume, int rewardExp)
        : id(id), cpuId(cpuId), boardLevel(boardLevel), boardMissionId(boardMissionId), gimmickNum(gimmickNum),
          pointCount(pointCount), gameCount(gameCount), rewardNum(rewardNum), rewardVolume(rewardVolume),
          rewardExp(rewardExp) {}

    int id;
    int cpuId;
    int boardLevel;
    int boardMissionId;
    int gimmickNum;  // 0 none, 1 target bonus, 2 speed change
    int pointCount;
    int gameCount;
    int rewardNum;     // reward kind; 0 is coins
    int rewardVolume;  // coins a won match pays
    int rewardExp;     // board experience a won match adds
};
