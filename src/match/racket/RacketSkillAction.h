#pragma once

#include <vector>

#include "data/RacketSkill.h"
#include "platform/Component.h"
#include "platform/Vector.h"

struct SkillMst;
class Racket;
class ShuttleDummy;
class ShuttleTrajectoryPrediction;

// Binds a racket's skill from the skill table to the racket, switches its effect on and off
// through the racket's skill fields, and spawns feint dummies for the feint kinds.
class RacketSkillAction : public platform::Component {
public:
    Racket* racket = nullptr;
    RacketSkill skill = RacketSkill::None;
    const SkillMst* skillMst = nullptr;
    int skillLevel = 1;
    int skillNum = 0;

    // Binds the skill row with this id. An id the table lacks keeps the skill held before
    // (with its turns); a racket that held none then has no skill.
    void SkillSet(Racket* owner, int skillId, int level);
    // Applies the effect at the current skill level.
    void SkillOn();
    // Clears exactly the fields the skill's effect can set.
    void SkillOff();

    // Whether this hit feints, and the dummies it spawns (possibly none). isServe: the serve of
    // the rally; hitCount: the racket's hits in this rally, this one included; changeSpeed:
    // the real shuttle's speed factor for this hit.
    std::vector<ShuttleDummy*> SkillFeint(ShuttleDummy* dummyTemplate, platform::Vector3 startPos,
                                          platform::Vector3 aimPos, int passingNum,
                                          const ShuttleTrajectoryPrediction& trajectory, bool isServe,
                                          int hitCount, float shuttleChangeSpeed);
    // Copies the template dummyCount times and starts each copy with a random drift.
    std::vector<ShuttleDummy*> FeintIns(ShuttleDummy* dummyTemplate, int dummyCount, float timeLimit,
                                        platform::Vector3 startPos, platform::Vector3 aimPos, int dummyType,
                                        float shuttleChangeSpeed);

    static bool IsFeintKind(RacketSkill kind);
};
