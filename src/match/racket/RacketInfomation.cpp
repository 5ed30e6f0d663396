/*
 * Works out racket stats from the racket table for a given level. The lookups by id translate the
 * id to a row number and go on to the lookups by number, which all end in NumberStatus, so the
 * level and stamina formulas exist once. Nothing is cached: each call reads the table again.
 */
#include "match/racket/RacketInfomation.h"

#include <algorithm>

#include "data/MstData.h"

namespace {

// The table must hold at least one row, as the upper bound is its size minus 1.
const RacketMst& Row(int racketNumber) {
    const auto& rows = MstData::RacketMsts();
    return rows[static_cast<std::size_t>(std::clamp(racketNumber, 0, static_cast<int>(rows.size()) - 1))];
}

int NumberOf(int racketId) { return MstData::RacketMstNumberFromId(racketId); }

// Levels past the first add their rise once each.
float Risen(float base, float rise, int level) {
    // Base 40 with rise 2 gives 48 at level 5, and 40 at level 1 or 0.
    return level < 2 ? base : base + rise * static_cast<float>(level - 1);
}

}  // namespace

RacketInfomation::Status RacketInfomation::NumberStatus(int racketNumber, int level) {
    const RacketMst& r = Row(racketNumber);
    Status s;
    s.power = Risen(r.power, r.risePower, level);
    s.speed = Risen(r.speed, r.riseSpeed, level);
    s.control = Risen(r.control, r.riseControl, level);
    // Base and rise are both halved to stay on one scale: a row value of 80 with rise 4 gives 90
    // at level 1 and 94 at level 3.
    s.stamina = Risen(r.stamina * 0.5f + 50.0f, r.riseStamina * 0.5f, level);
    return s;
}

float RacketInfomation::GetNumerPower(int racketNumber, int level) { return NumberStatus(racketNumber, level).power; }
float RacketInfomation::GetNumerSpeed(int racketNumber, int level) { return NumberStatus(racketNumber, level).speed; }
float RacketInfomation::GetNumerStamina(int racketNumber, int level) {
    return NumberStatus(racketNumber, level).stamina;
}
float RacketInfomation::GetNumerControl(int racketNumber, int level) {
    return NumberStatus(racketNumber, level).control;
}

float RacketInfomation::GetIdPower(int racketId, int level) { return GetNumerPower(NumberOf(racketId), level); }
float RacketInfomation::GetIdSpeed(int racketId, int level) { return GetNumerSpeed(NumberOf(racketId), level); }
float RacketInfomation::GetIdStamina(int racketId, int level) { return GetNumerStamina(NumberOf(racketId), level); }
float RacketInfomation::GetIdControl(int racketId, int level) { return GetNumerControl(NumberOf(racketId), level); }

// Fills all four outputs from one Status, so they share the same row and level.
void RacketInfomation::GetNumberRacketStatus(int racketNumber, int level, float& power, float& speed, float& stamina,
                                             float& control) {
    const Status s = NumberStatus(racketNumber, level);
    power = s.power;
    speed = s.speed;
    stamina = s.stamina;
    control = s.control;
}

void RacketInfomation::GetIdRacketStatus(int racketId, int level, float& power, float& speed, float& stamina,
                                         float& control) {
    GetNumberRacketStatus(NumberOf(racketId), level, power, speed, stamina, control);
}
