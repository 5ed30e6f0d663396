/*
 * Turns a finish time, set at each turn's start, into a gauge fill, a needle angle and debug
 * texts. UpdateNetTime must have seen the room ready once before InitNetTime does anything,
 * because it sets the initNetworkTime flag that InitNetTime tests. From then on InitNetTime fixes
 * netPlayFinishTime, and UpdateNetTime asks GetRestTime for the seconds left and GaugeFill for the
 * share of limitTimeHandi they make. Both ends use the real-time clock, so game time does not
 * enter the count.
 */
#include "online/match/OnlineTurnTimer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdio>

#include "match/controller/GameController.h"
#include "online/OnlineManager.h"
#include "platform/Time.h"
#include "platform/Vector.h"

namespace {
std::string Fixed2(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// Pads to five characters, the point included, so 7.5 becomes "07.50" and the text keeps its width
// below 100 seconds.
std::string TwoDigitSeconds(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%05.2f", value);
    return buffer;
}
}  // namespace

void OnlineTurnTimer::InitNetTime(bool serve, bool running, bool ownTurn, bool serveIsRight) {
    if (!running || !initNetworkTime) return;
    const bool enemyTurn = !ownTurn;
    if (timeGauge) timeGauge->SetSprite(gaugeSprites[enemyTurn ? 1 : 0]);
    if (timerObject) {
        timerObject->SetActive(serve && ownTurn);
        timerObject->GetTransform().SetLocalPosition({serveIsRight ? GaugeX : -GaugeX, GaugeY, 0.0f});
    }
    limitTimeHandi = OnlineManager::DefaultHaveTime;
    // An opponent's turn ends later than limitTimeHandi allows for, so its fill can exceed 1 at
    // first and is clamped to a full gauge.
    netPlayFinishTime = static_cast<float>(platform::Time::RealtimeSinceStartup()) + limitTimeHandi +
                        (enemyTurn ? EnemyTurnExtra : 0.0f);
}

float OnlineTurnTimer::GetRestTime() const {
    const float now = static_cast<float>(platform::Time::RealtimeSinceStartup());
    // Takes off the part of the allowance already spent: with 30 as default and 20 remaining, a
    // turn of this player starts at 20 and the gauge at two thirds.
    return netPlayFinishTime - (now + OnlineManager::DefaultHaveTime - OnlineManager::RestHaveTime);
}

float OnlineTurnTimer::GaugeFill(float rest, float allowance) {
    // A turn allowance of 0, below 0 or not a number (a bad ready reply) leaves the gauge
    // empty instead of filling it with a division that is not a number.
    if (!std::isfinite(allowance) || allowance <= 0.0f || !std::isfinite(rest)) return 0.0f;
    return std::clamp(std::max(rest, 0.0f) / allowance, 0.0f, 1.0f);
}

bool OnlineTurnTimer::UpdateNetTime(bool cardPanelShown) {
    // Comes before the ready test, so an open card panel freezes the display and still answers
    // true.
    if (cardPanelShown) return true;
    if (!OnlineManager::GetReady) return false;
    initNetworkTime = true;
    if (const OnlineManager* manager = OnlineManager::Instance(); manager && manager->IsComebacking) return true;
    const float rest = std::max(GetRestTime(), 0.0f);
    const float fill = GaugeFill(rest, limitTimeHandi);
    if (timeGauge) timeGauge->SetFillAmount(fill);
    if (rotateAnchor) {
        if (std::bit_cast<std::uint32_t>(fill) != std::bit_cast<std::uint32_t>(needleFill_)) {
            needleFill_ = fill;
            needleTurn_ = platform::Quaternion::Euler(0.0f, 0.0f, fill * 360.0f);
        }
        rotateAnchor->GetTransform().SetLocalRotation(needleTurn_);
    }
    // std::max passes on a NaN given as its first argument, so rest can still be one here.
    ShowDebugTexts(std::isfinite(rest) ? rest : 0.0f);
    return true;
}

void OnlineTurnTimer::ShowDebugTexts(float rest) {
    if (debugTimeText) {
        debugTimeText->GetGameObject().SetActive(GameController::IsDebug);
        // Only debug play shows it, so only then is it written.
        if (GameController::IsDebug) debugTimeText->SetText(TwoDigitSeconds(rest));
    }
    if (!debugLagText) return;
    debugLagText->GetGameObject().SetActive(GameController::IsDebug);
    if (!GameController::IsDebug) return;
    const OnlineManager* manager = OnlineManager::Instance();
    std::string text = "あなたの遅延:\n";
    if (!manager || manager->lagTimeList.empty()) {
        text = "<color=white>" + text + "計測中";
    } else {
        const double lag = manager->LastLagTime;
        text = std::string(lag > 0.3 ? "<color=red>" : "<color=white>") + text + Fixed2(lag) + "秒";
    }
    debugLagText->SetText(text + "</color>");
}

void OnlineTurnTimer::Hide() {
    if (timerObject) timerObject->SetActive(false);
}
