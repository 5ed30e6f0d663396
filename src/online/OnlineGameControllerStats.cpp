// The coordinator's rally log, fall lag, warp and lag window, and the interrupted-match marker.
#include <cmath>
#include <numeric>
#include <string>

#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "online/match/OnlineNumberText.h"
#include "online/match/OnlineRallyText.h"
#include "platform/Log.h"
#include "platform/Services.h"

void OnlineGameController::SetRallyEndData(const std::string& summary, platform::Vector3 fallPos, bool pointToOpponent) {
    std::string record = summary;
    record += '_';
    record += OnlineRallyText::FloatText(fallLagTimeRallyMax);
    record += '_';
    record += OnlineRallyText::FloatText(warpPosYRallyMax);
    record += '_';
    record += std::to_string(LastHitAction);
    record += '_';
    record += OnlineRallyText::VectorText(fallPos);
    record += '_';
    record += std::to_string(SaveData::OnlineComeBackCount());
    record += '_';
    record += pointToOpponent ? '1' : '0';
    if (!playData.empty()) playData += '~';
    playData += record;
    SaveData::SetOnlineFeedBackData(playData);
    fallLagTimeRallyMax = 0.0f;
    warpPosYRallyMax = 0.0f;
}

void OnlineGameController::ShuttleFallCheck(bool fallen, bool unused) {
    (void)unused;
    if (fallen == isShuttleFall) return;
    isShuttleFall = fallen;
    if (!fallen) {
        const float t = shuttleFallTime;
        fallLagTimeRallyMax = std::max(fallLagTimeRallyMax, t);
        fallLagTimeAllMax = std::max(fallLagTimeAllMax, t);
        fallLagTimeSum += t;
        SaveData::SetOnlineFallTimeSum(fallLagTimeSum);
        SaveData::SetOnlineFallTimeMax(fallLagTimeAllMax);
    }
    shuttleFallTime = 0.0f;
}

void OnlineGameController::ShuttleWarpCheck(float warp) {
    const float magnitude = std::fabs(warp);
    // The kept maxima carry the sign of the warp that set them, so they are compared by their
    // magnitude: compared as kept, a large downward warp would lose to any small one.
    if (std::fabs(warpPosYRallyMax) < magnitude) warpPosYRallyMax = warp;
    if (std::fabs(warpPosYAllMax) < magnitude) warpPosYAllMax = warp;
    warpPosYSum += magnitude;
    SaveData::SetOnlineWarpDistanceMax(warpPosYAllMax);
    SaveData::SetOnlineWarpDistanceSum(warpPosYSum);
}

void OnlineGameController::LagTimeCheck(double lag, bool own) {
    if (own && lag > maxLagTime) {
        maxLagTime = lag;
        SaveData::SetOnlineLastLagTimeMax(OnlineNumberText::DoubleText(lag));
    }
    lagTimeList.push_back(lag);
    // The window holds at least one value: a server count of 0 or less would otherwise empty
    // it and average nothing.
    const int window = std::max(1, ServerSave::OnlineLagTimeCheckCount());
    while (static_cast<int>(lagTimeList.size()) > window) lagTimeList.erase(lagTimeList.begin());
    const double average = std::accumulate(lagTimeList.begin(), lagTimeList.end(), 0.0) /
                           static_cast<double>(lagTimeList.size());
    LagAntennaCheck(average, own);
}

void OnlineGameController::GamePauseSet() {
    const auto& enemy = OnlineManager::OnlineEnemyData;
    const std::string marker =
        enemy ? std::to_string(enemy->grade) + "_" + std::to_string(enemy->rate) : std::string("0_0");
    SaveData::SetGamePauseOnline(marker);
    platform::Services::Store().Save();
}

void OnlineGameController::GamePauseDelete() {
    SaveData::SetGamePauseOnline(std::string());
    platform::Services::Store().Save();
}
