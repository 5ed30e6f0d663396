/*
 * Turns stats into gauge fills and label texts. Both GaugeFilAamout forms pass through Fraction,
 * which handles a zero maximum, and then FillAmoutSet, which handles NaN. StatusText and
 * StatusString share StatTenths, so they show the same digits for the same stat.
 */
#include "data/GaugeAction.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

float Fraction(float status, float maxStatus) { return maxStatus == 0.0f ? 0.0f : status / maxStatus; }

// A stat in tenths, in float arithmetic as the stats are kept, so 0.7 shows 7 and not 6.
// Values that are not numbers, or too large for a text of digits, show 0 or the limit.
long long StatTenths(float stat) {
    // 0.7f lies just below 0.7, but its float product with 10 rounds to exactly 7; a double
    // product would stay below 7 and be cut to 6.
    const float tenths = stat * 10.0f;
    if (std::isnan(tenths)) return 0;
    // Casting a float beyond the range of long long is undefined, so large values and infinities
    // are replaced first. NaN has to be caught earlier because it compares false with both limits.
    constexpr float Limit = 9.0e15f;
    if (tenths >= Limit) return static_cast<long long>(Limit);
    if (tenths <= -Limit) return -static_cast<long long>(Limit);
    return static_cast<long long>(tenths);
}

void ShowStat(float stat, platform::ui::Label* label) {
    if (label) label->SetText(std::to_string(StatTenths(stat)));
}

}  // namespace

std::string GaugeAction::StatusString(float stat) { return std::to_string(StatTenths(stat)); }

void GaugeAction::FillAmoutSet(float fraction, platform::ui::Picture* gauge) {
    if (!gauge) return;
    gauge->SetFillAmount(std::isnan(fraction) ? 0.0f : fraction);
}

void GaugeAction::GaugeFilAamout(float status, float maxStatus, platform::ui::Picture* gauge) {
    FillAmoutSet(Fraction(status, maxStatus), gauge);
}

void GaugeAction::GaugeFilAamout(float status, float maxStatus, platform::ui::Picture* gauge, float& fraction) {
    // The caller gets the raw quotient: 150 of 100 gives 1.5, and a NaN stays NaN here although
    // the gauge is set to 0.
    fraction = Fraction(status, maxStatus);
    FillAmoutSet(fraction, gauge);
}

void GaugeAction::StatusDifferenceGauge(float status, float comparedStatus, float maxStatus,
                                        platform::ui::Picture* gauge, platform::ui::Picture* comparedGauge) {
    GaugeFilAamout(status, maxStatus, gauge);
    GaugeFilAamout(comparedStatus, maxStatus, comparedGauge);
}

void GaugeAction::StatusText(float power, float speed, float stamina, float control, platform::ui::Label* powerText,
                             platform::ui::Label* speedText, platform::ui::Label* staminaText,
                             platform::ui::Label* controlText) {
    ShowStat(power, powerText);
    ShowStat(speed, speedText);
    ShowStat(stamina, staminaText);
    ShowStat(control, controlText);
}
