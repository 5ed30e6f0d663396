/*
 * Builds a racket together with the objects it works with, and keeps a record of what the racket
 * tells them. RacketStand creates the game objects, adds the components and wires the pointers in
 * its constructor, so a platform host must already be running. A test then drives the racket and
 * reads the recorders: lists such as hitters and speedPowers keep the order of calls, while fields
 * such as nowStamina keep the latest value. Flags such as smashHit and nonHit work the other way
 * round: a test sets them and the racket gets them as answers.
 */
#pragma once

#include <vector>

#include "match/court/CameraRigLink.h"
#include "match/controller/MatchRallyState.h"
#include "match/shuttle/MatchShuttleLink.h"
#include "match/racket/Racket.h"
#include "match/racket/RacketSkillAction.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "match/racket/StaminaGaugeLink.h"
#include "platform/GameObject.h"

// Stand-ins for the pieces a racket talks to, recording what it tells them.
class RecordingShuttle : public MatchShuttleLink {
public:
    void ModelColorChange(platform::Color color) override { colors.push_back(color); }
    float GetDrag() const override { return 3.0f; }
    // Hands out the member itself by reference. RacketStand also stores the address of this solver
    // in the racket, so a flight solved through either route shows up in one object.
    ShuttleTrajectoryPrediction& TrajectoryPrediction() override { return solver; }
    bool SmashHit() const override { return smashHit; }
    void MoveSpeedSet(float power) override { speedPowers.push_back(power); }
    void MoveSpeedChange(float changeSpeed) override { changeSpeeds.push_back(changeSpeed); }

    ShuttleTrajectoryPrediction solver{ShuttleTrajectorySettings::MatchScene()};
    std::vector<platform::Color> colors;
    bool smashHit = false;
    std::vector<float> speedPowers;
    std::vector<float> changeSpeeds;
};

// The match controller's side of a hit, recorded; the turn passes to the hitter as in a match.
struct RecordingRally : MatchRallyState {
    struct CameraGlide {
        platform::Vector3 to;
        bool centerBack;
    };

    // The base class runs first, so the turn has already passed when the hitter is recorded.
    // Without that call a test would keep the old turn after a hit.
    void HitAction(bool isPlayer1) override {
        MatchRallyState::HitAction(isPlayer1);
        hitters.push_back(isPlayer1);
    }
    void CameraMove(platform::Vector3 toMovePos, bool centerBack, bool staminaCheck) override {
        (void)staminaCheck;
        glides.push_back({toMovePos, centerBack});
    }
    void HitDataSend(float hitPower) override { sentPowers.push_back(hitPower); }
    bool OnlineNonHitCheck() const override { return nonHit; }
    bool TrainingCpu() const override { return trainingCpu; }
    bool OnlineFlg() const override { return onlineFlg; }
    bool OnlineIsWaiting() const override { return waiting; }
    bool OnlineIsMatching() const override { return matching; }
    void SetLastHitAction(int value) override { lastHitAction = value; }

    std::vector<bool> hitters;
    std::vector<CameraGlide> glides;
    std::vector<float> sentPowers;
    bool nonHit = false;
    bool trainingCpu = false;
    bool onlineFlg = false;
    bool waiting = false;
    bool matching = false;
    // Starts at -1 so that a recorded 0 can be told from no call.
    int lastHitAction = -1;
};

// Keeps nowStamina and shown apart, so a test can tell a value set to slide from one displayed at
// once. After MaxStaminaSet(80), NowStaminaSet(40, 1) leaves shown at 80, while SoonGaugeSet(40)
// moves both to 40 and counts a jump.
class RecordingGauge : public StaminaGaugeLink {
public:
    void MaxStaminaSet(float max) override {
        maxStamina = max;
        shown = max;
    }
    void NowStaminaSet(float now, int colorType) override {
        nowStamina = now;
        colour = colorType;
    }
    void SoonGaugeSet(float now) override {
        nowStamina = now;
        shown = now;
        ++jumps;
    }
    void StaminaGaugeUpdate() override { ++steps; }
    void RecoveryMaxMeterSet(float percent) override { ceiling = percent; }
    void GameEndSet() override { ended = true; }

    float maxStamina = 0.0f;
    float nowStamina = 0.0f;
    float shown = 0.0f;
    int colour = -1;
    int jumps = 0;
    int steps = 0;
    float ceiling = 0.0f;
    bool ended = false;
};

class RecordingCameraRig : public CameraRigLink {
public:
    // Records the value divided by 1000, so 2500 is kept as 2.5.
    void SetRacketSpeedStatus(float value) override { speedStatus = value / 1000.0f; }
    float speedStatus = 0.0f;
};

// One racket with its skill, markers, shuttle, gauge and camera rig on the running host,
// as the match scene sets them up.
struct RacketStand {
    explicit RacketStand(bool player1 = true, bool cpu = false) {
        auto* root = platform::GameObject::Create(player1 ? "Player1" : "Player2");
        racket = root->AddComponent<Racket>();
        skill = root->AddComponent<RacketSkillAction>();
        racket->isPlayer1 = player1;
        racket->isCpu = cpu;
        racket->skillAction = skill;
        // The racket keeps the address of a member of this stand, so the stand must outlive the
        // racket's last use of it.
        racket->gameController = &rally;

        auto* model = platform::GameObject::Create("RacketModelParent", &root->GetTransform());
        racket->racketModelParent = &model->GetTransform();
        auto* rotation = platform::GameObject::Create("RacketRotation", &model->GetTransform());
        rotation->GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
        racket->racketRotation = &rotation->GetTransform();
        racket->shadow = &platform::GameObject::Create("Shadow")->GetTransform();

        racket->aimPoint = &platform::GameObject::Create("AimPoint")->GetTransform();
        racket->shuttlePassingPoint = &platform::GameObject::Create("PassingPoint")->GetTransform();

        shuttle = platform::GameObject::Create("Shuttle")->AddComponent<RecordingShuttle>();
        racket->shuttle = shuttle;
        racket->trajectoryPrediction = &shuttle->solver;
        gauge = platform::GameObject::Create("Gauge")->AddComponent<RecordingGauge>();
        racket->staminaGauge = gauge;
        rig = platform::GameObject::Create("MainCameraRig")->AddComponent<RecordingCameraRig>();
        rig->GetTransform().SetPosition({0.0f, 3.0f, -7.0f});
        racket->mainCameraMove = rig;
        racket->fallPosColor = {{1, 1, 1, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}};
    }

    // A copy's racket pointer would still lead to the racket wired to the first stand's rally, so
    // copying is ruled out.
    RacketStand(const RacketStand&) = delete;
    RacketStand& operator=(const RacketStand&) = delete;

    RecordingRally rally;
    // Plain pointers to components on game objects; the stand has no destructor that destroys
    // them.
    Racket* racket = nullptr;
    RacketSkillAction* skill = nullptr;
    RecordingShuttle* shuttle = nullptr;
    RecordingGauge* gauge = nullptr;
    RecordingCameraRig* rig = nullptr;
};
