/*
 * Shows a stored balance and rolls the label to it when it changes. OnEnable starts at the current
 * amount without a roll; Update then rereads the balance each frame, moves the shown value nearer
 * and writes its whole part.
 */
#include "data/DiamondTextSet.h"

#include <cmath>
#include <limits>
#include <string>

#include "data/SaveData.h"

namespace {

// The step towards target from now.
float RollStep(float target, float now) { return std::fabs(std::fabs(target) - std::fabs(now)) / 10.0f + 1.0f; }

// Whole part of a shown value; a balance at the integer limit converts to that limit rather
// than overflowing.
int WholePart(float value) {
    // Converting NaN or an out-of-range float to int is undefined, so these cases are settled
    // before the cast.
    if (std::isnan(value)) return 0;
    if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

int DiamondTextSet::HaveNum() const {
    switch (itemType) {
        case ItemType::Coin:
            return SaveData::Coin();
        case ItemType::Diamond:
            return SaveData::Diamond();
        default:
            return SaveData::OnlineLifeCount();
    }
}

void DiamondTextSet::OnEnable() {
    if (!uILabel) uILabel = GetComponent<platform::ui::Label>();
    const int have = HaveNum();
    if (platform::ui::Label* label = uILabel.Get()) label->SetText(std::to_string(have));
    nowDiamon = static_cast<float>(have);
}

void DiamondTextSet::Update() {
    if (!uILabel) return;
    const float target = static_cast<float>(HaveNum());
    // From 0 towards 100 the steps are 11, then 9.9, giving 11 and 20.9. The extra 1 keeps the
    // roll from slowing without end, and the clamp stops it from swinging past the target.
    if (nowDiamon < target) {
        nowDiamon += RollStep(target, nowDiamon);
        if (nowDiamon > target) nowDiamon = target;
    }
    if (nowDiamon > target) {
        nowDiamon -= RollStep(target, nowDiamon);
        if (nowDiamon < target) nowDiamon = target;
    }
    Show();
}

void DiamondTextSet::Show() {
    if (platform::ui::Label* label = uILabel.Get()) label->SetText(std::to_string(WholePart(nowDiamon)));
}
