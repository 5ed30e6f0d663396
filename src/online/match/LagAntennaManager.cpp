/*
 * Turns an average lag into lit bars, their colour and a warning ticker. Initialize loads the
 * switches and thresholds and has to come before AntennaCheck, which does nothing while antennaUse
 * has its starting value, false. AntennaCheck takes the count from OffCount and applies it to one
 * row, so the two rows change independently.
 */
#include "online/match/LagAntennaManager.h"

#include <string>

#include "data/ServerSave.h"
#include "data/TelopMove.h"
#include "online/match/OnlineNumberText.h"
#include "platform/Log.h"

namespace {
// The ticker for the own lag runs at most this many passes each time it starts.
constexpr int kTelopPasses = 2;
}  // namespace

void LagAntennaManager::Initialize() {
    antennaUse = ServerSave::OnlineAntennaActive() == 1;
    if (connectStatus) connectStatus->SetActive(antennaUse);
    for (auto* row : {&userAntennaArray, &rivalAntennaArray}) {
        for (const auto& bar : *row) {
            if (bar) bar->GetGameObject().SetActive(true);
        }
    }
    telopUse = ServerSave::OnlineTelopActive() == 1;

    const std::string text = ServerSave::OnlineLagTimeAddArray();
    if (!text.empty()) {
        const std::vector<std::string> parts = OnlineNumberText::SplitFields(text, '_');
        // The server's thresholds are taken only when their number matches the array, 9; an empty
        // text or another count keeps the values already there.
        if (parts.size() == offTimeAddArray.size()) {
            for (std::size_t i = 0; i < parts.size(); ++i) {
                double value = 0.0;
                if (OnlineNumberText::TryParseDouble(parts[i], value) != OnlineNumberText::RealFault::None) {
                    platform::Log::Error("LagAntennaManager: threshold " + std::to_string(i) + " is not a number: " +
                                         parts[i]);
                    break;
                }
                offTimeAddArray[i] = static_cast<float>(value);
            }
        }
    }
    if (telopUse && telopMove) telopMove->Initialize();
}

int LagAntennaManager::OffCount(double lag) const {
    // Thresholds and lag compare as 32-bit reals, as the thresholds are kept: a lag of exactly
    // 0.04 s is then not above the 0.04 threshold (widened, 0.04f lies just below 0.04).
    const float seconds = static_cast<float>(lag);
    int off = 0;
    for (const float threshold : offTimeAddArray) {
        // Counting ends at the first threshold not below the lag. With the default thresholds 0.05
        // s passes 0, 0.02 and 0.04 and gives 3; a lag of exactly 0 gives 0.
        if (!(threshold < seconds)) break;
        ++off;
    }
    return off;
}

void LagAntennaManager::AntennaCheck(double lag, bool own) {
    if (!antennaUse) return;
    const int off = OffCount(lag);
    platform::Color color = platform::Color::White();
    if (!antennaColorsArray.empty()) {
        // A count beyond the end of the list takes the first colour, which keeps the index in
        // range for a short list.
        color = off < static_cast<int>(antennaColorsArray.size()) ? antennaColorsArray[static_cast<std::size_t>(off)]
                                                                   : antennaColorsArray.front();
    }
    auto& row = own ? userAntennaArray : rivalAntennaArray;
    for (std::size_t i = 0; i < row.size(); ++i) {
        platform::ui::Picture* bar = row[i].Get();
        if (!bar) continue;
        // Bars go out from index 0 upward: with 3 off, bars 0 to 2 are hidden and the rest are
        // shown.
        bar->GetGameObject().SetActive(static_cast<int>(i) >= off);
        bar->SetColor(color);
    }
    if (own && telopUse && off >= ServerSave::OnlineTelopCount() && telopMove) {
        telopMove->MoveStartWidth(false, kTelopPasses);
    }
}

void LagAntennaManager::LagChekOff() {
    if (connectStatus) connectStatus->SetActive(false);
    if (telopMove) telopMove->TelopOff();
}
