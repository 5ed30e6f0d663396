/*
 * Lets two computer players rally through the real racket, shuttle and trajectory code and checks
 * one serve and its return. RallyStand takes the controller's place: Serve sets up the turn, its
 * Update advances rackets and shuttle frame by frame, and HitAction records a swing and sends the
 * other racket after the shuttle. Side 1 plays at negative z and side 2 at positive z, and the
 * turn changes when the shuttle has crossed between them. The rackets read the turn state from the
 * stand, so the order of steps in a frame matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/MstData.h"
#include "match/racket/CpuThinking.h"
#include "match/controller/MatchRallyState.h"
#include "match/racket/Racket.h"
#include "match/racket/RacketSkillAction.h"
#include "match/shuttle/Shuttle.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/GameObject.h"
#include "support/HostTestFixture.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// The rally half of the match controller, as a scripted stand: the serve set-up, the turn
// passing at the net, both rackets' frame steps, the shuttle's flight and the landing test,
// in the controller's order of a frame.
class RallyStand : public platform::Component, public MatchRallyState {
public:
    Racket* player1 = nullptr;
    Racket* player2 = nullptr;
    Shuttle* shuttle = nullptr;
    // Both lists grow together, so one index describes one hit. Serve does not empty them, and
    // they hold the hits of a single rally here.
    std::vector<bool> hitters;
    std::vector<Vector3> hitPositions;
    bool landed = false;
    Vector3 landing;

    void Serve(bool byPlayer1, Vector3 servePos) {
        // The server is also the first hitter, and hitCheck set to true below opens the swing for
        // that side at once.
        serverIsPlayer1 = hitIsPlayer1 = byPlayer1;
        shuttle->ServeSet(servePos);
        player1->ServeSet(false);
        player2->ServeSet(false);
        serveEndCheck = false;
        rallyEnd = false;
        hitCheck = true;
        ++nowTurn;
    }

    void HitAction(bool isPlayer1) override {
        hitIsPlayer1 = isPlayer1;
        // Closes the turn until the shuttle has crossed the net, so the same side cannot hit
        // twice.
        hitCheck = false;
        hitters.push_back(isPlayer1);
        hitPositions.push_back(shuttle->GetTransform().Position());
        // The hitter's aim is where the shuttle will come down, and that is what the opponent is
        // sent towards.
        Racket* hitter = isPlayer1 ? player1 : player2;
        (isPlayer1 ? player2 : player1)->MoveCheck(hitter->GetAimPos(), true);
        // serveEndCheck is read before it is set: the first hit after Serve starts the shuttle as
        // a serve, later ones as normal shots.
        shuttle->MoveStart(!serveEndCheck);
        serveEndCheck = true;
    }

protected:
    void Update() override {
        if (rallyEnd) return;
        // A landing is handled before any racket moves, so a shuttle already on the floor cannot
        // be hit in that frame.
        if (shuttle->ShuttleMoveCheck()) {
            landed = true;
            landing = shuttle->GetTransform().Position();
            rallyEnd = true;
            player1->RallyEndAction();
            player2->RallyEndAction();
            return;
        }
        const float z = shuttle->GetTransform().Position().z;
        // The turn passes once the shuttle is past z = 0 on the other side. A shuttle caught in
        // the net passes no turn, so the opponent gets no swing at it.
        if (!hitCheck && !shuttle->IsNet()) {
            if (z < 0.0f && !hitIsPlayer1) {
                hitIsPlayer1 = true;
                hitCheck = true;
            } else if (z > 0.0f && hitIsPlayer1) {
                hitIsPlayer1 = false;
                hitCheck = true;
            }
        }
        // Worked out once, for the side whose turn it is, before either racket acts, so both see
        // the same value in this frame.
        reachCheck = (hitIsPlayer1 ? player1 : player2)->ReachCheck();
        player1->RacketUpdate({}, false);
        player2->RacketUpdate({}, false);
        if (!rallyEnd) shuttle->ShuttleUpdate();
        // Comes after the shuttle's step, so the rackets finish the frame with its new position.
        player1->RacketForceUpdate();
        player2->RacketForceUpdate();
    }
};

// Takes the first row of the level in table order. If none matches, the last row serves instead,
// so the table must not be empty and the caller should check the level it got.
int FirstCpuIdOfLevel(int level) {
    for (const CpuMst& row : MstData::CpuMsts()) {
        if (row.level == level) return row.id;
    }
    return MstData::CpuMsts().back().id;
}

class CpuRallyTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        auto* shuttleObject = GameObject::Create("Shuttle");
        shuttle = shuttleObject->AddComponent<Shuttle>();
        shuttle->trajectoryPrediction = &solver;
        // The stand has to exist before MakeCpu, which stores it in each racket. Initialize waits
        // until both rackets and the shuttle are fully wired.
        rally = GameObject::Create("GameController")->AddComponent<RallyStand>();
        rally->shuttle = shuttle;
        rally->player1 = MakeCpu(true, {0.0f, 0.0f, -5.0f});
        rally->player2 = MakeCpu(false, {0.0f, 0.0f, 5.0f});
        shuttle->Initialize();
        rally->player1->Initialize();
        rally->player2->Initialize();
    }

    // A CPU-driven racket of the strongest play grade, which never misjudges a landing.
    Racket* MakeCpu(bool side1, Vector3 home) {
        auto* root = GameObject::Create(side1 ? "Player1" : "Player2");
        auto* racket = root->AddComponent<Racket>();
        racket->isPlayer1 = side1;
        racket->isCpu = true;
        racket->cpuId = FirstCpuIdOfLevel(7);
        racket->skillAction = root->AddComponent<RacketSkillAction>();
        racket->cpuThinking = root->AddComponent<CpuThinking>();
        racket->gameController = rally;
        racket->shuttle = shuttle;
        racket->trajectoryPrediction = &solver;
        racket->defaultRacketPos = home;
        auto* model = GameObject::Create("RacketModelParent", &root->GetTransform());
        racket->racketModelParent = &model->GetTransform();
        auto* pivot = GameObject::Create("RacketRotation", &model->GetTransform());
        pivot->GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        racket->racketRotation = &pivot->GetTransform();
        racket->aimPoint = &GameObject::Create("AimPoint")->GetTransform();
        racket->shuttlePassingPoint = &GameObject::Create("PassingPoint")->GetTransform();
        return racket;
    }

    ShuttleTrajectoryPrediction solver{ShuttleTrajectorySettings::MatchScene()};
    Shuttle* shuttle = nullptr;
    RallyStand* rally = nullptr;
};

}  // namespace

TEST_F(CpuRallyTest, CpuReceivesAServeRunsToItSwingsAndReturnsItOverTheNet) {
    Racket& receiver = *rally->player2;
    // Guards against the fallback in FirstCpuIdOfLevel, which would silently give another grade.
    ASSERT_EQ(receiver.cpuMst->level, 7);
    rally->Serve(true, {1.307f, 1.0f, -5.0f});
    // Read after Serve, which may place the racket, and before the first frame lets it run.
    const Vector3 waitingAt = receiver.GetTransform().Position();

    // The serve: side 1's CPU swings at once, into the receiver's service box.
    Step(2);
    ASSERT_EQ(rally->hitters, (std::vector<bool>{true}));
    const Vector3 serveAim = rally->player1->GetAimPos();
    EXPECT_GT(serveAim.z, 0.0f);
    // The serve starts at x = 1.307, so a negative aim means that it goes diagonally.
    EXPECT_LT(serveAim.x, 0.0f);
    EXPECT_TRUE(receiver.moveChase);
    EXPECT_FALSE(receiver.outCheck);

    // The receiver runs to the serve's aim, swings when it comes down and returns it.
    int frames = 0;
    // Ends on the return, on a miss or after 600 frames, so a receiver that never swings fails the
    // test instead of hanging it.
    while (rally->hitters.size() < 2 && !rally->landed && frames < 600) {
        Step();
        ++frames;
    }
    ASSERT_EQ(rally->hitters, (std::vector<bool>{true, false})) << "landed at z " << rally->landing.z;
    const Vector3 hitAt = receiver.GetTransform().Position();
    // Heights are set to 0 to measure the way along the floor: over 0.5 from the waiting place,
    // and within 0.3 of the serve's aim.
    EXPECT_GT(Vector3::Distance({waitingAt.x, 0.0f, waitingAt.z}, {hitAt.x, 0.0f, hitAt.z}), 0.5f);
    EXPECT_LT(Vector3::Distance({hitAt.x, 0.0f, hitAt.z}, {serveAim.x, 0.0f, serveAim.z}), 0.3f);
    EXPECT_GT(rally->hitPositions[1].z, 0.0f);
    // The receiver lets the shuttle drop to its hitting height first. The small margin absorbs
    // float rounding.
    EXPECT_LE(rally->hitPositions[1].y, receiver.hitShuttleY + 1e-4f);

    // The reply crosses the net above it and comes down on side 1.
    bool crossedAboveTheNet = false;
    Vector3 previous = shuttle->GetTransform().Position();
    frames = 0;
    while (!rally->landed && rally->hitters.size() == 2 && frames < 600) {
        Step();
        const Vector3 now = shuttle->GetTransform().Position();
        // The crossing falls between two frames, so it is found by the change of sign in z, and
        // the height is taken from the first frame on side 1.
        if (previous.z > 0.0f && now.z <= 0.0f && now.y > 1.4f) crossedAboveTheNet = true;
        previous = now;
        ++frames;
    }
    EXPECT_TRUE(crossedAboveTheNet);
    EXPECT_FALSE(shuttle->IsNet());
    // Holds whichever way the loop ended, by landing or by side 1 hitting again, since both happen
    // on side 1.
    EXPECT_LT(shuttle->GetTransform().Position().z, 0.0f);
}
