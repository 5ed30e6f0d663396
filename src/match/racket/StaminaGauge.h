#pragma once

#include <vector>

#include "match/racket/StaminaGaugeLink.h"
#include "platform/Color.h"

namespace platform::ui {
class Picture;
}

// One side's stamina bar in the match screen: a fill that slides towards the racket's stamina
// by a fixed step per frame, a marker at the fill's edge shown only while the bar moves, a
// colour per stamina tier, and a second bar for the recovery ceiling. The racket feeds it and
// the match controller steps it once a frame (through the racket). Scene references may be
// absent; every use of an absent one is skipped.
class StaminaGauge : public StaminaGaugeLink {
public:
    // --- scene references and values ---
    platform::ui::Picture* meterImage = nullptr;  // the stamina bar (a filled picture)
    platform::ui::Picture* meterMark = nullptr;   // the moving edge marker
    std::vector<platform::Color> meterColors;     // bar colour per tier: 0 high, 1 middle, 2 low
    platform::ui::Picture* recoveryMaxMeter = nullptr;
    float meterMarkDefaultX = 0.0f;  // the marker's local x at full fill
    float maxStamina = 100.0f;
    float nowStamina = 100.0f;    // the racket's stamina
    float gaugeStamina = 100.0f;  // the stamina shown
    // Stamina units the bar moves per frame (not per second).
    float moveValue = 0.3f;

    // At the racket's status set-up: full bar, the marker's rest position taken, marker hidden.
    void MaxStaminaSet(float max) override;
    // After every stamina change; a colour index outside the list leaves the colour.
    void NowStaminaSet(float now, int colorType) override;
    // Shows the stamina at once, without sliding.
    void SoonGaugeSet(float now) override;
    // One frame of sliding.
    void StaminaGaugeUpdate() override;
    void RecoveryMaxMeterSet(float percent) override;
    void GameEndSet() override;
    void GaugeSet();

private:
    void MarkActive(bool active);
    bool MarkShown() const;
    float BarWidth() const;
};
