#include "match/modes/BonusResult.h"

#include <algorithm>
#include <climits>
#include <string>

#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/Services.h"
#include "server/GameHistory.h"

int BonusResult::RewardDiamonds(int score) const {
    const double diamonds = static_cast<double>(scoreCorrection) * static_cast<double>(score);
    // A correction that is not a number pays nothing rather than an undefined amount.
    if (!(diamonds > 0.0)) return 0;
    return static_cast<int>(std::min(diamonds, static_cast<double>(INT_MAX)));
}

void BonusResult::ResultSet(int score) {
    GetGameObject().SetActive(true);
    if (scoreText) scoreText->SetText(std::to_string(score));
    const int diamonds = RewardDiamonds(score);
    if (rewardNumText) rewardNumText->SetText(std::to_string(diamonds));
    SaveData::DiamondAdd(diamonds);
    // Written out at once, so the diamonds the screen shows are kept even if the app is killed.
    platform::Services::Store().Save();
    QM::GameHistory::InsertDiamondGet("ボーナスステージ", 7, diamonds, SaveData::Diamond(), 0, "");
}
