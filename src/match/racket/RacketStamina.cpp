#include <algorithm>
#include <cmath>

#include "match/court/CameraRigLink.h"
#include "match/controller/MatchRallyState.h"
#include "match/racket/Racket.h"
#include "match/racket/StaminaGaugeLink.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

using platform::Vector3;

namespace {

// The recovery ceiling never falls below this percent of the base stamina.
constexpr float kCeilingFloor = 50.0f;
// Runs are paid per 5 m; a run this long or longer costs double and lowers the ceiling.
constexpr float kRunCostDistance = 5.0f;
constexpr float kLongRun = 3.0f;
// Recovery while the opponent's shot flies starts this long after the own hit, at this share
// of the base stamina per second (before the lob skill's extra).
constexpr float kEnemyHitWaitDelay = 0.5f;
constexpr float kEnemyHitRecoveryRate = 0.08f;

}  // namespace

bool Racket::InPracticeMode() const {
    return gameController && MatchRallyState::IsPracticeMode(gameController->battleType);
}

bool Racket::IsTrainingCpu() const { return isCpu && gameController && gameController->TrainingCpu(); }

void Racket::StaminaDown(float value) {
    if (IsTrainingCpu()) return;
    stamina -= (1.0f - SkillStaminaAdjustPercent_) * value;
    if (stamina <= 0.0f) {
        stamina = 0.0f;
        outOfStamina_ = true;
        if (staminaNonObje) staminaNonObje->SetActive(true);
    }
    KeepStamina();
    StaminaCheck();
}

void Racket::StaminaRecovery(float value) {
    stamina = std::min({stamina + value, defaultStamina, defaultStamina * staminaMaxPercent / 100.0f});
    StaminaCheck();
    KeepStamina();
}

void Racket::StaminaMaxPercentDown(float percent) {
    float q = staminaMaxPercent - percent;
    if (SkillMinStamina_ > 0.0f) q = std::max(q, SkillMinStamina_);
    staminaMaxPercent = std::max(q, kCeilingFloor);
    if (staminaGauge) staminaGauge->RecoveryMaxMeterSet(staminaMaxPercent);
}

void Racket::StaminaMaxPercentRecovery() {
    staminaMaxPercent += (100.0f - staminaMaxPercent) * 0.5f;
    stamina = defaultStamina * staminaMaxPercent / 100.0f;
    if (staminaGauge) staminaGauge->RecoveryMaxMeterSet(staminaMaxPercent);
    KeepStamina();
    StaminaCheck();
}

void Racket::MoveCheck(Vector3 target, bool staminaDownCheck) {
    if (staminaDownCheck && !InPracticeMode()) {
        Vector3 from = GetTransform().Position();
        if (!isCpu && mainCameraMove) from = mainCameraMove->GetTransform().Position() - defaultCenterCameraFix;
        const float distance = std::hypot(target.x - from.x, target.z - from.z);
        float cost = distance / kRunCostDistance;
        if (distance >= kLongRun) {
            StaminaMaxPercentDown(1.0f);
            cost *= 2.0f;
        }
        StaminaDown(cost * (1.0f - SkillMoveStaminaAdjustPercent_));
        enemyHitWait = false;
        SkillOutCheck();
    }
    lastToMovePos = target;
    if (isCpu) CpuReceivePlan(staminaDownCheck);
}

void Racket::EnemyHitWaitRecovery() {
    if (!enemyHitWait) return;
    const float dt = platform::Time::DeltaTime();
    if (enemyHitWaitTime >= kEnemyHitWaitDelay) {
        StaminaRecovery((SkillAddLobRecovery_ + kEnemyHitRecoveryRate) * dt * defaultStamina);
    } else {
        enemyHitWaitTime += dt;
    }
}
