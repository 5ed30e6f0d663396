#pragma once

#include <optional>
#include <string>

#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/Vector.h"

// A developer's tool over the rally log of an online match: for one rally at a time it shows
// the per-game scores, redraws the path of the rally's last hit in the frame of the device
// that hit and marks where it lands, and reads out the network kind, the rally's largest fall
// lag and warp, and whether the last hit attempt was refused. It acts whenever one of its
// settings changes (SettingsChanged); the headless runner drives it over a file.
class TrajectoryCheckManager {
public:
    // The drag the tool draws every path with.
    static constexpr float kDrag = 3.0f;
    static constexpr float kMarkerHeight = 0.02f;
    static constexpr const char* NoData = "データなし";

    ShuttleTrajectoryPrediction trajectory{ShuttleTrajectorySettings::MatchScene()};
    // The landing marker; none when the tool has no marker.
    std::optional<platform::Vector3> shuttleFallPos = platform::Vector3{};
    std::string scoreText, netCheckText, shuttleFallTime, shuttleWarpPosY, hitType;
    bool dataCheck = false;
    std::string dataLog;
    bool nextData = false;
    bool backData = false;
    int checkNum = 0;
    std::string oldData;
    // The error of the latest step, empty when it went through.
    std::string lastError;

    // The settings-changed step.
    void SettingsChanged();
    void DataCheckReset();
    // Number of rallies in the log.
    int RallyCount() const;
    // The read-outs of the shown rally as lines of text.
    std::string Report() const;

private:
    void ShowRally(const std::string& rally);
};
