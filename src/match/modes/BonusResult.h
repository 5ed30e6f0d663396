#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

class BonusMatchLink;

// The bonus stage's end screen: the score, and the diamonds it pays (the score times the
// correction), added to the wallet and reported to the play history.
class BonusResult : public platform::Component {
public:
    // ---- scene data, in declaration order ----
    BonusMatchLink* gameController = nullptr;
    platform::Handle<platform::ui::Label> scoreText;
    platform::Handle<platform::ui::Label> rewardNumText;
    float scoreCorrection = 10.0f;  // diamonds per point

    void ResultSet(int score);
    // The diamonds a score pays: the whole part of score × correction, held within 0 and the
    // integer limit.
    int RewardDiamonds(int score) const;
};
