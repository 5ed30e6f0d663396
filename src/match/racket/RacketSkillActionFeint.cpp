/*
 * Decides whether a hit sends out feint shuttles and creates them. SkillFeint checks the bound
 * skill, lets Feints test the shot's path or the hit count, and reads lifetime, number and type
 * from the skill row. FeintIns then clones the template and gives each clone its own random drift
 * and speed. The clones go back to the caller as plain pointers, and nothing here updates or
 * destroys them.
 */
#include <cmath>

#include "data/MstData.h"
#include "match/racket/RacketSkillAction.h"
#include "match/shuttle/ShuttleDummy.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/GameObject.h"
#include "platform/Services.h"

using platform::Vector3;

namespace {

// Shot shapes the feint kinds answer to.
constexpr float kShortShotDepth = 2.0f;
constexpr float kHighShotTop = 3.0f;
// A landing between 2 and 5 deep is neither short nor deep, so it answers to neither the drop nor
// the lob feint.
constexpr float kDeepShotDepth = 5.0f;
constexpr float kMaxSideDrift = 2.5f;

// Depth is compared as an absolute z, so the same limits hold on both sides of z = 0.
bool Feints(RacketSkill kind, const ShuttleTrajectoryPrediction& path, bool isServe, int hitCount) {
    const auto& points = path.MovePositonList();
    switch (kind) {
        // A second point lower than the first means the shuttle falls from the start. The size
        // test must stay in front, as it guards the read of points[1].
        case RacketSkill::SmashFeint: return !isServe && points.size() >= 2 && points[0].y > points[1].y;
        case RacketSkill::DropFeint: return !isServe && std::fabs(path.GetMoveLastPos().z) <= kShortShotDepth;
        case RacketSkill::LobFeint:
            return !isServe && path.MaxHeightPoint() >= kHighShotTop &&
                   std::fabs(path.GetMoveLastPos().z) > kDeepShotDepth;
        case RacketSkill::ServeFeint: return isServe;
        // The count includes the present hit, so this passes on hits 2, 4, 6 and the next case on
        // hits 3, 6, 9.
        case RacketSkill::SecondCountFeint: return !isServe && hitCount % 2 == 0;
        case RacketSkill::ThirdCountFeint: return !isServe && hitCount % 3 == 0;
        default: return false;
    }
}

}  // namespace

std::vector<ShuttleDummy*> RacketSkillAction::SkillFeint(ShuttleDummy* dummyTemplate, Vector3 startPos, Vector3 aimPos,
                                                         int passingNum, const ShuttleTrajectoryPrediction& trajectory,
                                                         bool isServe, int hitCount, float shuttleChangeSpeed) {
    (void)passingNum;
    if (!dummyTemplate || !skillMst || !IsFeintKind(skill)) return {};
    if (!Feints(skill, trajectory, isServe, hitCount)) return {};
    // For feint kinds the level-dependent skill value is the dummies' time limit, so a level
    // changes how long they last, not how many there are.
    const float lifetime = MstData::GetSkillValue(skillNum, skillLevel);
    // 2.9 gives two copies; zero or a negative number gives none, because the loop in FeintIns
    // does not run.
    const auto count = static_cast<int>(std::trunc(skillMst->subSkillValue));
    const auto type = static_cast<int>(std::trunc(skillMst->subSkillValue2));
    return FeintIns(dummyTemplate, count, lifetime, startPos, aimPos, type, shuttleChangeSpeed);
}

std::vector<ShuttleDummy*> RacketSkillAction::FeintIns(ShuttleDummy* dummyTemplate, int dummyCount, float timeLimit,
                                                       Vector3 startPos, Vector3 aimPos, int dummyType,
                                                       float shuttleChangeSpeed) {
    std::vector<ShuttleDummy*> made;
    if (!dummyTemplate) return made;
    auto& random = platform::Services::Random();
    for (int i = 0; i < dummyCount; ++i) {
        const platform::GameObject& source = dummyTemplate->GetGameObject();
        platform::GameObject* copy = platform::Object::Instantiate(&source, source.GetTransform().Parent());
        ShuttleDummy* dummy = copy ? copy->GetComponent<ShuttleDummy>() : nullptr;
        // A copy without the component is left out, so the result can be shorter than dummyCount.
        if (!dummy) continue;
        const float drift = random.Range(0.0f, kMaxSideDrift);
        const bool toTheRight = random.Range(0, 2) == 1;
        dummy->Initialize(toTheRight ? drift : -drift, timeLimit, dummyType, startPos, aimPos);
        // The draw is in whole tenths from -0.5 to 0.5, so a real shuttle factor of 1.0 gives
        // dummies between 0.5 and 1.5.
        dummy->flight.changeSpeedValue = shuttleChangeSpeed + static_cast<float>(random.RangeInclusive(-5, 5)) / 10.0f;
        made.push_back(dummy);
    }
    return made;
}
