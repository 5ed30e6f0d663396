#pragma once

#include <array>
#include <string>
#include <utility>

#include "data/RacketSkill.h"

// One racket skill: its kind, its strength at skill levels 1 to 10, two kind-specific
// parameters, the stretch of the match in which it is on, and its texts.
struct SkillMst {
    static constexpr int LevelCount = 10;

    SkillMst(int id, RacketSkill racketSkill, std::array<float, LevelCount> skillValues, float subSkillValue,
             float subSkillValue2, int startTurn, int endTurn, std::string nameJp, std::string nameEn,
             std::string skillGuideJp, std::string skillGuideEn, std::string nameCn, std::string skillGuideCn)
        : id(id), racketSkill(racketSkill), skillValues(skillValues), subSkillValue(subSkillValue),
          subSkillValue2(subSkillValue2), startTurn(startTurn), endTurn(endTurn), nameJp(std::move(nameJp)),
          nameEn(std::move(nameEn)), skillGuideJp(std::move(skillGuideJp)), skillGuideEn(std::move(skillGuideEn)),
          nameCn(std::move(nameCn)), skillGuideCn(std::move(skillGuideCn)) {}

    int id;
    RacketSkill racketSkill;
    std::array<float, LevelCount> skillValues;  // entry level - 1
    float subSkillValue;
    float subSkillValue2;
    int startTurn;  // serve, counted from 0, at which the skill switches on
    int endTurn;    // serves it then stays on; 0 until the match ends
    std::string nameJp;
    std::string nameEn;
    std::string skillGuideJp;
    std::string skillGuideEn;
    std::string nameCn;
    std::string skillGuideCn;
};
