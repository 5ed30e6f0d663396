#pragma once

#include <array>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Picture.h"

class TelopMove;

// The lag antennas of an online match: one row of bars for this player's connection and one
// for the opponent's. A row loses one bar for every threshold its average lag is above, and
// takes the colour of that count; a high own lag also runs a warning ticker.
class LagAntennaManager : public platform::Component {
public:
    static constexpr int ThresholdCount = 9;

    platform::Handle<platform::GameObject> connectStatus;
    std::vector<platform::Handle<platform::ui::Picture>> userAntennaArray;
    std::vector<platform::Handle<platform::ui::Picture>> rivalAntennaArray;
    std::vector<platform::Color> antennaColorsArray;
    platform::Handle<TelopMove> telopMove;
    std::array<float, ThresholdCount> offTimeAddArray{0.0f, 0.02f, 0.04f, 0.06f, 0.08f, 0.10f, 0.12f, 0.14f, 0.16f};
    bool antennaUse = false;
    bool telopUse = false;

    // Called when a match against a player is set up: the switches and thresholds the server set.
    void Initialize();
    // The average lag in seconds, and whether it is this player's own.
    void AntennaCheck(double lag, bool own);
    // Hides the panel and the ticker (the match result has come).
    void LagChekOff();
    // How many bars a lag switches off: the thresholds in order that lie below it.
    int OffCount(double lag) const;
};
