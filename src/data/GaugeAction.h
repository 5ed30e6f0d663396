#pragma once

#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

// Fills gauge pictures and writes racket stat texts. Null pictures and labels are skipped.
class GaugeAction {
public:
    GaugeAction() = delete;

    // The fill becomes the fraction kept in 0..1 (a fraction that is not a number shows empty).
    static void FillAmoutSet(float fraction, platform::ui::Picture* gauge);
    // Fills to status / maxStatus. A maximum of 0 shows an empty gauge rather than a division
    // by zero.
    static void GaugeFilAamout(float status, float maxStatus, platform::ui::Picture* gauge);
    // The same, also giving status / maxStatus unclamped (0 for a maximum of 0).
    static void GaugeFilAamout(float status, float maxStatus, platform::ui::Picture* gauge, float& fraction);
    static void StatusDifferenceGauge(float status, float comparedStatus, float maxStatus, platform::ui::Picture* gauge,
                                      platform::ui::Picture* comparedGauge);
    // Each label shows its stat × 10 cut towards zero: 4.56 shows "45".
    static void StatusText(float power, float speed, float stamina, float control, platform::ui::Label* powerText,
                           platform::ui::Label* speedText, platform::ui::Label* staminaText,
                           platform::ui::Label* controlText);
    // One stat's text as the labels above show it: × 10 cut towards zero.
    static std::string StatusString(float stat);
};
