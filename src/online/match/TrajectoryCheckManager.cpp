/*
 * Steps through a rally log and turns the chosen rally into read-outs. SettingsChanged splits the
 * log at "~", moves checkNum by the request flags and gives that rally to ShowRally, which splits
 * it at "_" and fills the texts, the path and the marker. Report then prints whatever those
 * members hold. A rally that does not read throws inside ShowRally, and SettingsChanged keeps the
 * reason in lastError.
 */
#include "online/match/TrajectoryCheckManager.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "match/shuttle/TrajectoryShotRecord.h"
#include "online/match/OnlineNumberText.h"
#include "online/match/OnlineRallyText.h"
#include "platform/Log.h"

namespace {

int ReadInt(const std::string& text) {
    std::int32_t value = 0;
    if (!OnlineNumberText::TryParseInt32(text, value)) throw std::runtime_error("not an integer: " + text);
    return value;
}

const char* NetworkName(int kind) {
    switch (kind) {
        case 0: return "繋がっていない";
        case 1: return "モバイル";
        case 2: return "Wifi";
        default: return "";
    }
}

}  // namespace

void TrajectoryCheckManager::DataCheckReset() {
    checkNum = 0;
    nextData = false;
    backData = false;
}

int TrajectoryCheckManager::RallyCount() const {
    if (dataLog.empty()) return 0;
    return static_cast<int>(OnlineNumberText::SplitFields(dataLog, '~').size());
}

void TrajectoryCheckManager::SettingsChanged() {
    if (!dataCheck) return;
    lastError.clear();
    if (dataLog.empty()) {
        DataCheckReset();
        oldData.clear();
        return;
    }
    if (dataLog != oldData) {
        // A new log also clears a pending next or back request, so its first rally is shown.
        DataCheckReset();
        oldData = dataLog;
    }
    const std::vector<std::string> rallies = OnlineNumberText::SplitFields(dataLog, '~');
    const int count = static_cast<int>(rallies.size());
    if (nextData) {
        ++checkNum;
        // Both directions wrap: with three rallies, next from index 2 gives 0 and back from 0
        // gives 2.
        if (checkNum >= count) checkNum = 0;
        nextData = false;
    } else if (backData) {
        --checkNum;
        if (checkNum < 0) checkNum = count - 1;
        backData = false;
    }
    // checkNum is public and may have been set outside the log's range, so it is checked before it
    // indexes.
    if (checkNum < 0 || checkNum >= count) checkNum = 0;
    try {
        ShowRally(rallies[static_cast<std::size_t>(checkNum)]);
    } catch (const std::exception& error) {
        lastError = error.what();
        platform::Log::Error("TrajectoryCheckManager: " + lastError);
    }
}

void TrajectoryCheckManager::ShowRally(const std::string& rally) {
    const std::vector<std::string> fields = OnlineNumberText::SplitFields(rally, '_');
    // In order: two score lists, the shot, the network kind, then optionally the fall lag, the
    // warp and the refused flag.
    if (fields.size() < 4) throw std::runtime_error("a rally needs at least four fields");

    const std::vector<std::string> first = OnlineNumberText::SplitFields(fields[0], ',');
    const std::vector<std::string> second = OnlineNumberText::SplitFields(fields[1], ',');
    std::string scores;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The lists are paired by game: "11,5" and "9,11" give "11 - 9" and "5 - 11". Extra
        // entries in the second list are ignored.
        if (i >= second.size()) throw std::runtime_error("the second score list is shorter than the first");
        scores += std::to_string(ReadInt(first[i])) + " - " + std::to_string(ReadInt(second[i])) + "\n";
    }
    scoreText = scores;

    trajectory.Initialize();
    const auto shot = TrajectoryShotRecord::Parse(fields[2]);
    // Thrown after scoreText was replaced, so the other read-outs keep their earlier values.
    if (!shot) throw std::runtime_error("the trajectory does not read");
    // Drawn as the device that hit saw it: no mirroring.
    trajectory.MathTrajectory(shot->power, shot->angle, shot->startPos, shot->aimPos, kDrag);
    trajectory.SetTrajectoryLine();
    if (shuttleFallPos) {
        const platform::Vector3 landing = trajectory.GetMoveLastPos();
        // Only x and z come from the landing point; the marker's height is fixed.
        shuttleFallPos = platform::Vector3{landing.x, kMarkerHeight, landing.z};
    }

    netCheckText = NetworkName(ReadInt(fields[3]));
    shuttleFallTime = fields.size() > 4 ? fields[4] + "秒のラグ\n(ラリー中の最大)" : NoData;
    shuttleWarpPosY = fields.size() > 5 ? fields[5] + "上に移動\n(ラリー中の最大)" : NoData;
    if (fields.size() <= 6) {
        hitType = NoData;
    } else {
        hitType = ReadInt(fields[6]) != 0 ? "打てなかった" : "打てた";
    }
}

std::string TrajectoryCheckManager::Report() const {
    // checkNum counts from 0, the printed number from 1.
    std::string out = "rally " + std::to_string(checkNum + 1) + " / " + std::to_string(RallyCount()) + "\n";
    out += scoreText;
    if (shuttleFallPos) out += "landing: " + OnlineRallyText::VectorText(*shuttleFallPos) + "\n";
    out += "network: " + netCheckText + "\n";
    out += "fall lag: " + shuttleFallTime + "\n";
    out += "warp: " + shuttleWarpPosY + "\n";
    out += "hit: " + hitType + "\n";
    if (!lastError.empty()) out += "error: " + lastError + "\n";
    return out;
}
