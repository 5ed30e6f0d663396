/*
 * Settles a racket's identity and stats and keeps the values derived from its stamina up to date.
 * Initialize and CpuModeChange lead to RacketStatusSet, which takes base stats from the player's
 * save, the CPU table or the online opponent's text, then sets the stamina, skill and rarity
 * effect. StaminaCheck turns base stats, stamina share and skill additions into the values used in
 * play, so it must run again after any of these change. The static stamina values carry each
 * side's stamina over to a resumed match.
 */
#include "match/racket/Racket.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "data/MstData.h"
#include "data/SaveData.h"
#include "match/court/CameraRigLink.h"
#include "match/controller/MatchRallyState.h"
#include "match/racket/RacketInfomation.h"
#include "match/racket/RacketSkillAction.h"
#include "match/racket/StaminaGaugeLink.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/StaticState.h"

int Racket::swipeType = 1;
float Racket::RestartUserStamina = 0.0f;
float Racket::RestartEnemyStamina = 0.0f;

namespace {

const bool kStaticsRegistered = platform::StaticState::Register([] {
    // These repeat the starting values of the definitions above; change both together.
    Racket::RestartUserStamina = 0.0f;
    Racket::RestartEnemyStamina = 0.0f;
    Racket::swipeType = 1;
});

// Stored and received levels below 2 (a never-strengthened racket stores 0) play as level 1.
int FloorToOne(int level) { return level < 2 ? 1 : level; }

// Stat tiers by stamina share: the factor on the base stats and the gauge colour.
struct StaminaTier {
    float factor;
    int colour;
};
StaminaTier TierOf(float share) {
    // Bounds belong to the better tier: a share of exactly 0.8 keeps full stats, 0.79 drops to 0.9
    // of them.
    if (share >= 0.8f) return {1.0f, 0};
    if (share >= 0.3f) return {0.9f, 1};
    return {0.7f, 2};
}

void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(platform::Transform* transform, bool shown) {
    if (transform) transform->GetGameObject().SetActive(shown);
}

// One decimal integer, the whole text and nothing else.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    // from_chars stops at the first foreign character and still reports success, so "12a" is
    // refused only by the end check. A number too large for int fails through the error code.
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

Racket::Racket() { (void)kStaticsRegistered; }
Racket::~Racket() = default;

void Racket::Initialize() {
    GetGameObject().SetActive(true);
    cpuMst = &MstData::GetCpuMstFromId(cpuId);
    // Must precede RacketStatusSet, whose StaminaCheck derives moveSpeed from it. The player's
    // racket takes its base move speed from the CPU row too.
    defaultMoveSpeed = cpuMst->moveSpeed;
    RacketStatusSet();
    if (staminaGauge) staminaGauge->StaminaGaugeUpdate();
    if (racketRotation && racketModelParent) {
        radius = std::fabs(racketRotation->LocalPosition().y * racketModelParent->LocalScale().y);
    }
    // The debug controls (CPU toggle and drop-down) exist only in debug builds of the scene.
    if (staminaGauge && InPracticeMode()) {
        staminaGauge->GetGameObject().SetActive(false);
    }
    ModelActiveChange(isCpu);
}

void Racket::CpuModeChange(bool toggle) {
    isCpu = toggle;
    // Switching back to the player leaves defaultMoveSpeed at the last CPU row's value.
    if (isCpu) {
        cpuMst = &MstData::GetCpuMstFromId(cpuId);
        defaultMoveSpeed = cpuMst->moveSpeed;
    }
    RacketStatusSet();
    ModelActiveChange(isCpu);
}

bool Racket::IsOnlineEnemy() const { return isCpu && !isPlayer1 && gameController && gameController->onlineMode; }

Racket::Source Racket::PlayerRacketStatus() {
    // A restored save can hold any number: an index outside the table plays the first racket.
    const RacketMst& row = MstData::RacketMstAt(SaveData::SelectRacketNumber());
    // racketNumber is a position in the racket table, not the row's id; RacketStatusSet indexes
    // the table with it.
    racketNumber = MstData::RacketMstNumberFromId(row.id);
    const int level = FloorToOne(SaveData::GetRacketLevel(row.id));
    RacketInfomation::GetIdRacketStatus(row.id, level, defaultPower, defaultSpeed, defaultStamina, defaultControl);
    return {row.id, FloorToOne(SaveData::GetRacketSkillLevel(row.id))};
}

Racket::Source Racket::CpuRacketStatus() {
    cpuMst = &MstData::GetCpuMstFromId(cpuId);
    racketNumber = MstData::RacketMstNumberFromId(cpuMst->racketId);
    defaultPower = cpuMst->power;
    defaultSpeed = cpuMst->speed;
    defaultControl = cpuMst->control;
    // Halves the table value and lifts it by 50, so 60 becomes 80.
    defaultStamina = cpuMst->stamina * 0.5f + 50.0f;
    return {cpuMst->racketId, cpuMst->skillLevel};
}

Racket::Source Racket::OnlineEnemyRacketStatus() {
    const int id = onlineEnemyRacketId_;
    racketNumber = MstData::RacketMstNumberFromId(id);
    const int level = FloorToOne(onlineEnemyRacketLevel_);
    RacketInfomation::GetIdRacketStatus(id, level, defaultPower, defaultSpeed, defaultStamina, defaultControl);
    return {id, FloorToOne(onlineEnemySkillLevel_)};
}

// Called again without the restart flag, this refills the stamina to its base value and overwrites
// the kept one.
void Racket::RacketStatusSet() {
    Source source;
    if (!isCpu) {
        source = PlayerRacketStatus();
    } else if (IsOnlineEnemy()) {
        source = OnlineEnemyRacketStatus();
    } else {
        source = CpuRacketStatus();
    }
    // Valid only after one of the three sources has set racketNumber.
    const RacketMst& row = MstData::RacketMsts()[static_cast<std::size_t>(racketNumber)];
    // The racket's texture comes from the picture catalogue once the model has one to show.

    if (restartStaminaSet_) {
        stamina = isPlayer1 ? RestartUserStamina : RestartEnemyStamina;
    } else {
        stamina = defaultStamina;
        KeepStamina();
    }
    StaminaCheck();
    if (staminaGauge) {
        staminaGauge->MaxStaminaSet(defaultStamina);
        if (restartStaminaSet_) staminaGauge->SoonGaugeSet(stamina);
    }
    // The kept stamina is used once; the next rebuild starts full unless the flag is set again.
    restartStaminaSet_ = false;

    skillId = row.skillId;
    if (skillAction) skillAction->SkillSet(this, skillId, source.skillLevel);

    for (std::size_t i = 0; i < rarityEffects.size(); ++i) {
        // At most one effect is shown; a rarity beyond the list hides them all.
        SetShown(rarityEffects[i], static_cast<int>(i) == row.rarity);
    }
}

void Racket::StaminaCheck() {
    // Skill stamina counts on both sides of the share: base 100, current 50 and skill 20 give 70 /
    // 120, about 0.58, the middle tier.
    const float full = SkillAddStamina_ + defaultStamina;
    // A base stamina weakened to nothing plays in the lowest tier instead of dividing by 0.
    staminaNowPercent_ = full > 0.0f ? std::clamp((stamina + SkillAddStamina_) / full, 0.0f, 1.0f) : 0.0f;
    const StaminaTier tier = TierOf(staminaNowPercent_);
    SetShown(sweat, staminaNowPercent_ < 0.3f);

    // The skill part is added after the factor, so tiredness does not shrink it: base 50 in the
    // lowest tier with a skill of 10 gives 45.
    power = tier.factor * defaultPower + SkillAddPower_;
    speed = tier.factor * defaultSpeed + SkillAddSpeed_;
    control = tier.factor * defaultControl + SkillAddControl_;

    moveSpeed = tier.factor * defaultMoveSpeed;
    if (moveSpeed < defaultMoveSpeed * 0.5f) {
        moveSpeed = defaultMoveSpeed * 0.5f;
    } else if (moveSpeed < 1.0f) {
        // A base speed of 1.2 in the lowest tier would be 0.84 and is lifted to 1.
        moveSpeed = 1.0f;
    }

    // Uses the speed just computed, so tiredness shortens the reach. At speed 100 the player
    // reaches 3.5 and a CPU 2.5.
    reach = (isCpu ? 1.0f : 2.0f) + speed * 0.01f * 1.5f;
    if (!isCpu && mainCameraMove) mainCameraMove->SetRacketSpeedStatus(speed);

    // The gauge gets the stamina without the skill part, while its colour comes from the share
    // that includes it.
    if (staminaGauge) staminaGauge->NowStaminaSet(stamina, tier.colour);
}

void Racket::DefaultStatusPercentSet(float v) {
    // v is the percentage taken away, and repeated calls multiply: 20 twice leaves 0.64 of the
    // base. The move speed is untouched, and the stamina is reset to the new base.
    const float keep = 1.0f - v / 100.0f;
    defaultPower *= keep;
    defaultSpeed *= keep;
    defaultStamina *= keep;
    defaultControl *= keep;
    StaminaSet(defaultStamina, true);
}

void Racket::StaminaSet(float value, bool soonGaugeSet) {
    // Stored without limits; only the share in StaminaCheck is clamped. The kept value changes
    // only through KeepStamina.
    stamina = value;
    StaminaCheck();
    if (soonGaugeSet && staminaGauge) staminaGauge->SoonGaugeSet(stamina);
}

void Racket::KeepStamina() const {
    if (isPlayer1) {
        RestartUserStamina = stamina;
    } else {
        RestartEnemyStamina = stamina;
    }
}

void Racket::ModelActiveChange(bool active) {
    SetShown(racketModelParent, active);
    SetShown(shadow, active);
}

void Racket::RacketForceUpdate() {
    if (staminaGauge) staminaGauge->StaminaGaugeUpdate();
}

void Racket::GameEndSet() {
    if (staminaGauge) staminaGauge->GameEndSet();
}

void Racket::SkillOff() {
    if (skillAction) skillAction->SkillOff();
}

// Only stores the opponent's values; they take effect at the next RacketStatusSet. "3_25_4" means
// id 3, level 25, skill level 4.
void Racket::OnlineEnemyRacketSet(std::string_view text) {
    platform::Log::Info(std::string(text));
    // The opponent's device sends this text: anything but three integers is refused and the
    // opponent plays the first racket at level 1; an unknown racket plays the first racket and
    // the levels are held within the game's ranges (1 to 100 and 1 to 10).
    int values[3] = {0, 0, 0};
    int count = 0;
    bool readable = true;
    std::size_t from = 0;
    while (readable) {
        const std::size_t cut = text.find('_', from);
        const std::string_view part = text.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from);
        // The count is tested first so that a fourth part never writes past the array. A trailing
        // underscore leaves an empty part, which ParseInt refuses.
        if (count >= 3 || !ParseInt(part, values[count])) {
            readable = false;
            break;
        }
        ++count;
        if (cut == std::string_view::npos) break;
        from = cut + 1;
    }
    const auto& rows = MstData::RacketMsts();
    // The count catches texts that end early, such as "3_25", whose parts all read well.
    if (!readable || count != 3) {
        platform::Log::Error("OnlineEnemyRacketSet: unreadable racket text, playing the first racket");
        values[0] = rows.front().id;
        values[1] = 1;
        values[2] = 1;
    }
    const int number = MstData::RacketMstNumberFromId(values[0]);
    // Read back from the table row, so the stored id is one the table contains.
    onlineEnemyRacketId_ = rows[static_cast<std::size_t>(number)].id;
    // Out-of-range levels are pulled in, not refused: 250 becomes 100 and -5 becomes 1.
    onlineEnemyRacketLevel_ = std::clamp(values[1], 1, 100);
    onlineEnemySkillLevel_ = std::clamp(values[2], 1, 10);
    platform::Log::Info(std::to_string(onlineEnemyRacketId_) + " : " + std::to_string(onlineEnemyRacketLevel_) +
                        " : " + std::to_string(onlineEnemySkillLevel_));
}
