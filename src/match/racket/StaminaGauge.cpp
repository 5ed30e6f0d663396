/*
 * Shows a stamina value that the bar follows with a delay. NowStaminaSet only moves the target,
 * StaminaGaugeUpdate brings gaugeStamina towards it step by step, and GaugeSet turns the shown
 * value into the fill and the marker's place. MaxStaminaSet comes first, as it supplies the
 * divisor and the marker's rest position.
 */
#include "match/racket/StaminaGauge.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

void StaminaGauge::MarkActive(bool active) {
    if (meterMark != nullptr) meterMark->GetGameObject().SetActive(active);
}

bool StaminaGauge::MarkShown() const { return meterMark != nullptr && meterMark->GetGameObject().ActiveSelf(); }

float StaminaGauge::BarWidth() const {
    if (meterImage == nullptr) return 0.0f;
    const auto* rect = meterImage->GetGameObject().GetComponent<platform::ui::RectTransform>();
    return rect != nullptr ? rect->Size().x : 0.0f;
}

void StaminaGauge::MaxStaminaSet(float max) {
    maxStamina = nowStamina = gaugeStamina = max;
    // The marker's present place is taken as the one for a full bar, so it must be at rest here,
    // before GaugeSet shifts it.
    if (meterMark != nullptr) meterMarkDefaultX = meterMark->GetTransform().LocalPosition().x;
    MarkActive(false);
    GaugeSet();
}

void StaminaGauge::NowStaminaSet(float now, int colorType) {
    // Stored ahead of the colour checks, so a bad colour index does not stop the bar from moving.
    nowStamina = now;
    if (meterImage == nullptr || colorType < 0 || static_cast<std::size_t>(colorType) >= meterColors.size()) return;
    meterImage->SetColor(meterColors[static_cast<std::size_t>(colorType)]);
}

void StaminaGauge::SoonGaugeSet(float now) {
    nowStamina = gaugeStamina = now;
    GaugeSet();
}

void StaminaGauge::StaminaGaugeUpdate() {
    if (gaugeStamina == nowStamina) {
        if (MarkShown()) MarkActive(false);
        return;
    }
    if (!MarkShown()) MarkActive(true);
    const float gap = nowStamina - gaugeStamina;
    // The last step lands exactly on the target, which the equality test above relies on. With a
    // step of 0.3, a gap of 1.0 closes in four frames: three of 0.3 and one of 0.1.
    gaugeStamina = std::fabs(gap) <= moveValue ? nowStamina : gaugeStamina + std::copysign(moveValue, gap);
    GaugeSet();
}

void StaminaGauge::RecoveryMaxMeterSet(float percent) {
    if (recoveryMaxMeter != nullptr) recoveryMaxMeter->SetFillAmount(percent / 100.0f);
}

void StaminaGauge::GameEndSet() { MarkActive(false); }

void StaminaGauge::GaugeSet() {
    // A racket without stamina shows an empty bar rather than a broken one.
    const float fill = maxStamina > 0.0f ? gaugeStamina / maxStamina : 0.0f;
    if (meterImage != nullptr) meterImage->SetFillAmount(fill);
    // At a fill of 0.25 and a width of 200 the marker sits 150 left of its rest position.
    if (meterMark != nullptr) meterMark->GetTransform().SetLocalPosition({meterMarkDefaultX - (1.0f - fill) * BarWidth(), 0.0f, 0.0f});
}
