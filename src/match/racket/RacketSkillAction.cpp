/*
 * Turns one row of the skill table into values on the racket. SkillSet finds the row and hands its
 * start and end turns to the racket, SkillOn computes the effect from the row and the level and
 * writes it through the racket's setters, and SkillOff puts the neutral values back. SkillSet has
 * to come first, because the other two return at once while no racket is bound. The feint kinds
 * pass through the switches untouched.
 */
#include "match/racket/RacketSkillAction.h"

#include <algorithm>
#include <cmath>

#include "data/MstData.h"
#include "match/racket/Racket.h"
#include "platform/Services.h"

void RacketSkillAction::SkillSet(Racket* owner, int skillId, int level) {
    racket = owner;
    // Levels below 1 are raised to 1, so a level of 0 or -3 reads the table as level 1.
    skillLevel = level < 2 ? 1 : level;
    const auto& rows = MstData::SkillMsts();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].id != skillId) continue;
        skill = rows[i].racketSkill;
        // This points into the table's own storage, so the rows must stay in place for as long as
        // the action is used.
        skillMst = &rows[i];
        // GetSkillValue is called with the row's index, not its id. The loop stops at the first
        // matching row, so a repeated id further down has no effect.
        skillNum = static_cast<int>(i);
        break;
    }
    if (racket && skillMst) {
        racket->SetSkillStartTurn(skillMst->startTurn);
        racket->SetSkillEndTurn(skillMst->endTurn);
    }
}

void RacketSkillAction::SkillOn() {
    if (!racket || !skillMst) return;
    Racket& r = *racket;
    // Only v depends on the level; sub and sub2 are fixed per row.
    const float v = MstData::GetSkillValue(skillNum, skillLevel);
    const float sub = skillMst->subSkillValue;
    const float sub2 = skillMst->subSkillValue2;
    switch (skill) {
        case RacketSkill::PowerUp: r.SetSkillAddPower(v); break;
        case RacketSkill::SpeedUp: r.SetSkillAddSpeed(v); break;
        case RacketSkill::StaminaUp: r.SetSkillAddStamina(v); break;
        case RacketSkill::ControlUp: r.SetSkillAddControl(v); break;
        case RacketSkill::NetNon: r.SetSkillNetCheckDown(v / 200.0f); break;
        case RacketSkill::StaminaLow: r.SetSkillStaminaAdjustPercent(v / 100.0f); break;
        case RacketSkill::StaminaMin: r.SetSkillMinStamina(v); break;
        case RacketSkill::StaminaRecovery: {
            // Each call draws anew: with v = 30, a draw below 30 grants sub / 100. A miss writes
            // 0, which also clears the bonus of an earlier lucky draw.
            const float chance = platform::Services::Random().Range(0.0f, 100.0f);
            r.SetSkillAddStaminaRecovery(chance < v ? sub / 100.0f : 0.0f);
            break;
        }
        // A higher v gives a smaller number: 50 gives 0.15 and 200 gives 0. SkillOutCheck works
        // only while the racket's value is above 0.
        case RacketSkill::OutPrediction: r.SetSkillOutPredictionValue(0.2f - v / 1000.0f); break;
        case RacketSkill::LobRecoveryUp: {
            r.SetSkillAddLobRecovery(v / 100.0f);
            // The fraction is dropped, so 2.7 selects variant 2. Values other than 1 and 2 leave
            // just the lob recovery set above.
            const auto variant = static_cast<int>(std::trunc(sub));
            if (variant == 2) {
                // The extra may be negative but is held at -0.1: a sub2 of -150 would give -0.15
                // and becomes -0.1.
                r.SetSkillAddStaminaRecovery(std::max(sub2 / 1000.0f, -0.1f));
            } else if (variant == 1) {
                r.SetSkillSmashStaminaAdjustPercent(sub2 / 100.0f);
            }
            break;
        }
        case RacketSkill::SmashDownLower:
            r.SetSkillSmashStaminaAdjustPercent(v / 100.0f);
            if (sub == 1.0f) r.SetSkillMoveStaminaAdjustPercent(v / 100.0f);
            break;
        case RacketSkill::ServeNotFault:
            // Zero selects the short serve and every other value the long one, so one call raises
            // just one of the two flags.
            if (sub == 0.0f) {
                r.SetSkillShortServeNotFault(true);
            } else {
                r.SetSkillLongServeNotFault(true);
            }
            break;
        default: break;  // the feint kinds act at each hit; other kinds do nothing
    }
}

void RacketSkillAction::SkillOff() {
    if (!racket) return;
    Racket& r = *racket;
    // The kind is read now, not remembered from SkillOn. Switch the effect off before SkillSet
    // binds another kind, or the old kind's fields stay set.
    switch (skill) {
        case RacketSkill::PowerUp: r.SetSkillAddPower(0.0f); break;
        case RacketSkill::SpeedUp: r.SetSkillAddSpeed(0.0f); break;
        case RacketSkill::StaminaUp: r.SetSkillAddStamina(0.0f); break;
        case RacketSkill::ControlUp: r.SetSkillAddControl(0.0f); break;
        case RacketSkill::NetNon: r.SetSkillNetCheckDown(0.0f); break;
        case RacketSkill::StaminaLow: r.SetSkillStaminaAdjustPercent(0.0f); break;
        case RacketSkill::StaminaMin: r.SetSkillMinStamina(0.0f); break;
        case RacketSkill::StaminaRecovery: r.SetSkillAddStaminaRecovery(0.0f); break;
        case RacketSkill::OutPrediction: r.SetSkillOutPredictionValue(0.0f); break;
        // Both variants' fields are cleared without reading the row again, so whichever one
        // SkillOn chose is undone.
        case RacketSkill::LobRecoveryUp:
            r.SetSkillAddLobRecovery(0.0f);
            r.SetSkillAddStaminaRecovery(0.0f);
            r.SetSkillSmashStaminaAdjustPercent(0.0f);
            break;
        case RacketSkill::SmashDownLower:
            r.SetSkillSmashStaminaAdjustPercent(0.0f);
            r.SetSkillMoveStaminaAdjustPercent(0.0f);
            break;
        case RacketSkill::ServeNotFault:
            r.SetSkillShortServeNotFault(false);
            r.SetSkillLongServeNotFault(false);
            break;
        default: break;
    }
}

// SkillFeint asks this before it tests the shot. A new feint kind needs an entry here and a
// condition in Feints, since either one alone yields no dummies.
bool RacketSkillAction::IsFeintKind(RacketSkill kind) {
    switch (kind) {
        case RacketSkill::SmashFeint:
        case RacketSkill::DropFeint:
        case RacketSkill::LobFeint:
        case RacketSkill::ServeFeint:
        case RacketSkill::SecondCountFeint:
        case RacketSkill::ThirdCountFeint: return true;
        default: return false;
    }
}
