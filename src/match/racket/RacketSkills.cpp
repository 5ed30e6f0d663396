/*
 * Applies the racket's skill state during play. ServeSkillTurnCheck switches the bound skill on
 * and off by turn, and the values it leaves on the racket are read later: SkillAimAdjust uses the
 * serve flags to pull a faulty aim back into the court, and SkillOutCheck uses the prediction
 * value to colour the shuttle by where it will land.
 */
#include <algorithm>
#include <cmath>

#include "match/controller/MatchRallyState.h"
#include "match/shuttle/MatchShuttleLink.h"
#include "match/racket/Racket.h"
#include "match/racket/RacketMath.h"
#include "match/racket/RacketSkillAction.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/GameObject.h"

using platform::Vector3;

// The start needs an exact match, so a start turn that passes without a call is not made up for
// later. With start 3 and end 2 the effect lasts through turns 3 and 4, and the call at turn 5 (5
// - 3 = 2) removes it. An end of 0 means no end.
void Racket::ServeSkillTurnCheck(int nowTurn) {
    if (!skillAction) return;
    // An active skill is applied again at every serve (which draws a chance skill anew).
    if (!SkillOn_ && SkillStartTurn_ != nowTurn) return;
    skillAction->SkillOn();
    SkillOn_ = true;
    if (SkillEndTurn_ != 0 && SkillEndTurn_ <= nowTurn - SkillStartTurn_) {
        SkillEndTurn_ = 0;
        skillAction->SkillOff();
        SkillOn_ = false;
    }
}

void Racket::SkillAimAdjust() {
    if (!gameController || !aimPoint || gameController->serveEndCheck) return;
    CourtTargetArea& area = gameController->targetArea;
    Vector3 aim = GetAimPos();
    if (!area.OutCheck(aim)) return;
    const float boxDepth = std::fabs(area.fallAreaCenter().z);
    // The centre of the target area divides short from long: with a centre depth of 4, an aim at
    // depth 3 is short and one at exactly 4 is long.
    const bool shortServe = std::fabs(aim.z) < boxDepth;
    if ((SkillShortServeNotFault_ && shortServe) || (SkillLongServeNotFault_ && !shortServe)) {
        // The aim lands one unit inside the lines: between lines at -3 and 3, an x of 5 becomes 2.
        aim.x = ClampValue(aim.x, area.OutLineXMin() + 1.0f, area.OutLineXMax() - 1.0f);
        aim.z = ClampValue(aim.z, area.OutLineZMin() + 1.0f, area.OutLineZMax() - 1.0f);
    }
    aimPoint->SetPosition(aim);
}

void Racket::SkillOutCheck() {
    if (!isPlayer1 || SkillOutPredictionValue_ <= 0.0f) return;
    if (!gameController || !trajectoryPrediction || !shuttle) return;
    CourtTargetArea& area = gameController->targetArea;
    // A landing index of 10 gives a margin of 6 * 0.025 + 0.2 = 0.35.
    const int last = trajectoryPrediction->GetMoveLastPoint();
    const Vector3 landing = trajectoryPrediction->GetMoveLastPos();
    // Slow shots (landing index 16 or more) are called near a line within 0.2; faster ones
    // with a wider margin.
    const float margin = static_cast<float>(std::max(16 - last, 0)) * 0.025f + 0.2f;
    std::size_t colour = 0;
    // Nearness is tested before out, so a landing close to a line gets colour 1 even when it is
    // just outside.
    if (area.LineNearCheck(landing, margin)) {
        colour = 1;
    } else if (area.OutCheck(landing)) {
        colour = 2;
    }
    if (colour < fallPosColor.size()) shuttle->ModelColorChange(fallPosColor[colour]);
}
