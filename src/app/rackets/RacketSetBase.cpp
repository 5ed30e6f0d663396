/*
 * Turns one racket row and the player's stored levels into label texts, stats and meter fills.
 * Setting a row keeps a pointer to it and calls the virtual DataUpdate, which leads to the
 * overload without arguments, where the display work is done; calling DataUpdate again later picks
 * up changed levels for the same row. The static helpers hold the display rules and touch no
 * member, so other screens can use them without a racket display.
 */
#include "app/rackets/RacketSetBase.h"

#include <algorithm>

#include "data/GaugeAction.h"
#include "data/Language.h"
#include "data/MstData.h"
#include "data/SaveData.h"

namespace {

const SkillMst& SkillOf(const RacketMst& row) {
    return MstData::SkillMsts()[static_cast<std::size_t>(MstData::SkillMstNumberFromId(row.skillId))];
}

// Returns a reference to one of its arguments, so they must be std::string fields that outlive the
// call; another type would convert to a temporary and leave the reference dangling.
template <typename T>
const std::string& ByLanguage(const T& jp, const T& en, const T& cn) {
    switch (Language::NowLanguage) {
        case Language::LANGUAGE::English: return en;
        case Language::LANGUAGE::Chinese: return cn;
        default: return jp;
    }
}

}  // namespace

// With base 40, rise 0.5 and stored level 11 the result is 40 + 0.5 × 10 = 45; stored levels 0 and
// 1 both give 40.
float RacketSetBase::LevelStat(float base, float rise, int storedLevel) {
    return base + rise * static_cast<float>(std::max(storedLevel - 1, 0));
}

std::string RacketSetBase::LevelString(int shownLevel) { return "Lv." + std::to_string(shownLevel); }

std::string RacketSetBase::StarString(int count) {
    std::string stars;
    for (int i = 0; i < count; ++i) stars += "★";
    return stars;
}

std::string RacketSetBase::SkillLevelString(int shownSkillLevel) { return std::to_string(shownSkillLevel) + "/10"; }

const std::string& RacketSetBase::RacketName(const RacketMst& row) { return ByLanguage(row.nameJp, row.nameEn, row.nameCn); }

const std::string& RacketSetBase::SkillName(const RacketMst& row) {
    const SkillMst& skill = SkillOf(row);
    return ByLanguage(skill.nameJp, skill.nameEn, skill.nameCn);
}

const std::string& RacketSetBase::SkillGuide(const RacketMst& row) {
    const SkillMst& skill = SkillOf(row);
    return ByLanguage(skill.skillGuideJp, skill.skillGuideEn, skill.skillGuideCn);
}

void RacketSetBase::ShowRarityEffects(const std::vector<platform::Handle<platform::GameObject>>& effects, int rarity) {
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // A rarity outside the list matches no index, so every effect present is hidden.
        if (platform::GameObject* effect = effects[i].Get()) effect->SetActive(static_cast<int>(i) == rarity);
    }
}

void RacketSetBase::RacketDataSet(const RacketMst& row) {
    // The pointer must be set before DataUpdate, which shows nothing while it is null.
    racketMst = &row;
    racketNumber = MstData::RacketMstNumberFromId(row.id);
    DataUpdate();
}

void RacketSetBase::DataUpdate() { RacketDataSet(); }

void RacketSetBase::RacketDataSet() {
    if (!racketMst) return;
    const RacketMst& row = *racketMst;
    level = SaveData::GetRacketLevel(row.id);
    statusCheckLevel = ShownLevel(level);
    if (auto* label = levelText.Get()) label->SetText(LevelString(statusCheckLevel));
    skillLevel = ShownLevel(SaveData::GetRacketSkillLevel(row.id));
    if (auto* label = starText.Get()) label->SetText(StarString(skillLevel));
    power = LevelStat(row.power, row.risePower, level);
    speed = LevelStat(row.speed, row.riseSpeed, level);
    stamina = LevelStat(row.stamina, row.riseStamina, level);
    control = LevelStat(row.control, row.riseControl, level);
    GaugeAction::GaugeFilAamout(power, maxStatus, powerMeter.Get());
    GaugeAction::GaugeFilAamout(speed, maxStatus, speedMeter.Get());
    GaugeAction::GaugeFilAamout(stamina, maxStatus, staminaMeter.Get());
    GaugeAction::GaugeFilAamout(control, maxStatus, controlMeter.Get());
}
