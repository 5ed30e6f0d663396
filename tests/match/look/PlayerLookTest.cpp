// The players, the shuttle and the finger's path as drawn: strokes go back, through and home;
// the opponent's figure turns to the shuttle with the racket in its hand; the cork leads the
// shuttle's flight with a trail only on fast shots; the swipe's path follows the finger and
// clears when it lifts. None of it changes the match.
#include <gtest/gtest.h>

#include <cmath>

#include "app/MainScene.h"
#include "match/controller/GameController.h"
#include "match/controller/GameScene.h"
#include "match/controller/MatchScenePieces.h"
#include "match/look/CourtLook.h"
#include "match/look/PlayerLook.h"
#include "match/look/ShuttleLook.h"
#include "match/look/SwipePathLook.h"
#include "match/racket/Racket.h"
#include "match/shuttle/Shuttle.h"
#include "platform/GameObject.h"
#include "platform/LineDisplay.h"
#include "platform/Transform.h"
#include "support/HostTestFixture.h"

namespace {

using platform::Vector3;

// Angles are negative on the way back and positive on the way through. The stroke's time runs from
// 0 to 1 and is sampled every 0.005, so the extremes found may fall slightly short of the true
// peaks; the bounds are minimum sizes, not exact angles.
TEST(PlayerLookStrokeTest, EachStrokeGoesBackThroughAndHome) {
    const struct {
        PlayerLook::Stroke stroke;
        float leastBack;
        float leastThrough;
    } cases[] = {
        {PlayerLook::Stroke::Hit, -40.0f, 50.0f},
        {PlayerLook::Stroke::Smash, -100.0f, 80.0f},
        {PlayerLook::Stroke::Feint, -40.0f, 0.0f},
    };
    for (const auto& c : cases) {
        float back = 0.0f;
        float through = 0.0f;
        for (float t = 0.0f; t < 1.0f; t += 0.005f) {
            back = std::min(back, PlayerLook::SwingAngle(c.stroke, t));
            through = std::max(through, PlayerLook::SwingAngle(c.stroke, t));
        }
        EXPECT_LE(back, c.leastBack) << static_cast<int>(c.stroke);
        EXPECT_GE(through, c.leastThrough) << static_cast<int>(c.stroke);
        EXPECT_EQ(PlayerLook::SwingAngle(c.stroke, 1.0f), 0.0f) << "home again";
    }
    // A smash swings through further than a feint, which checks short.
    EXPECT_LT(PlayerLook::SwingAngle(PlayerLook::Stroke::Feint, 0.25f), PlayerLook::SwingAngle(PlayerLook::Stroke::Hit, 0.2f));
    // Without a stroke the racket rests at 0, the same angle in which the strokes end.
    EXPECT_EQ(PlayerLook::SwingAngle(PlayerLook::Stroke::None, 0.1f), 0.0f);
}

TEST(PlayerLookStrokeTest, RacketsWearTheirOwnColours) {
    EXPECT_FALSE(PlayerLook::FrameColor(0) == PlayerLook::FrameColor(1));
    // Negative numbers must be accepted as well, so the number cannot be used directly as an
    // index.
    EXPECT_TRUE(PlayerLook::FrameColor(-3) == PlayerLook::FrameColor(5)) << "any number has a colour";
    EXPECT_FALSE(PlayerLook::GripColor(0) == PlayerLook::GripColor(2)) << "the rarest racket's grip stands out";
}

class PlayerLookTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        // The battle type is static and is set before the scenes are built, so that they are built
        // for it.
        GameController::BattleTypeSet = GameController::BattleType::FreeBattle;
        MainScene::Build();
        game = GameScene::Build();
        ASSERT_NE(game, nullptr);
        // With the player's side played by the CPU, rallies run without any input and the tests
        // just step frames.
        game->player1->isCpu = true;
    }
    // The cast is unchecked: it relies on game->pieces holding a MatchScenePieces.
    Shuttle& TheShuttle() { return *static_cast<MatchScenePieces*>(game->pieces)->shuttle; }

    GameController* game = nullptr;
};

TEST_F(PlayerLookTest, TheOpponentTurnsToTheShuttleWithItsRacketInHand) {
    auto* look = game->player2->GetGameObject().GetComponent<PlayerLook>();
    ASSERT_NE(look, nullptr);
    ASSERT_NE(look->figure, nullptr);
    EXPECT_EQ(game->player1->GetGameObject().GetComponent<PlayerLook>()->figure, nullptr) << "no body in front of the camera";
    int checked = 0;
    // Runs for up to 20 s of play, or until 200 frames have been measured.
    for (int frame = 0; frame < 60 * 20 && checked < 200; ++frame) {
        Step();
        if (!TheShuttle().GetGameObject().ActiveInHierarchy()) continue;
        const Vector3 feet = look->figure->Position();
        const Vector3 s = TheShuttle().GetTransform().Position();
        const Vector3 to{s.x - feet.x, 0.0f, s.z - feet.z};
        // Closer than 0.5 on the ground the direction to the shuttle swings too much to compare,
        // so those frames are left out. Height is ignored because the figure turns about the
        // vertical.
        if (to.SqrMagnitude() < 0.25f) continue;
        // The forward direction is taken from a transformed point, so the rotations of parent
        // objects count too. A dot product above 0.99 allows about 8 degrees of error.
        const Vector3 facing = look->figure->TransformPoint({0, 0, 1}) - look->figure->Position();
        EXPECT_GT(Vector3::Dot(facing.Normalized(), to.Normalized()), 0.99f) << "frame " << frame;
        // The racket's grip is at the end of the racket arm.
        const Vector3 hand = look->racketArm->TransformPoint({0.0f, -0.62f, 0.0f});
        EXPECT_LT((hand - look->racketLook->Position()).Magnitude(), 0.02f) << "frame " << frame;
        ++checked;
    }
    // Without this the test would pass if nearly all frames had been skipped.
    EXPECT_GE(checked, 100);
}

TEST_F(PlayerLookTest, TheCorkLeadsTheFlightAndFastShotsLeaveATrail) {
    auto* look = TheShuttle().shuttleModel->GetGameObject().GetComponent<ShuttleLook>();
    ASSERT_NE(look, nullptr);
    Vector3 last = TheShuttle().GetTransform().Position();
    int flying = 0;
    int trails = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step();
        const Vector3 now = TheShuttle().GetTransform().Position();
        const Vector3 moved = now - last;
        // Updated before the skip below, so that each movement covers exactly one frame.
        last = now;
        // Below 0.05 a frame, or 3 units a second, the movement is too small to give a dependable
        // direction.
        if (moved.Magnitude() < 0.05f || !TheShuttle().GetGameObject().ActiveInHierarchy()) continue;
        ++flying;
        // The cork lies towards the model's own negative y, which must point along the movement.
        const Vector3 down = look->cock->TransformPoint({0, -1, 0}) - look->cock->Position();
        EXPECT_GT(Vector3::Dot(down.Normalized(), moved.Normalized()), 0.99f) << "frame " << frame;
        const float speed = moved.Magnitude() * 60.0f;
        // A line needs two points to be visible. The speed is measured from one frame's movement,
        // so the bound below leaves a margin of a fifth under kTrailSpeed.
        if (look->trail->PositionCount() >= 2) {
            ++trails;
            EXPECT_GT(speed, ShuttleLook::kTrailSpeed * 0.8f) << "a trail only on a fast shot";
        }
    }
    // These counts keep the loop from passing with no flight or no trail seen.
    EXPECT_GT(flying, 60);
    EXPECT_GT(trails, 0) << "no fast shot left a trail";
}

TEST_F(PlayerLookTest, TheSwipesPathFollowsTheFingerAndClearsWhenItLifts) {
    platform::GameObject* object = platform::GameObject::Find("SwipePath");
    ASSERT_NE(object, nullptr);
    auto* path = object->GetComponent<platform::LineDisplay>();
    Step(30);
    // One Step for each pointer position, 60 apart from y 300 to 600, so each position adds one
    // point to the path.
    for (int i = 0; i < 6; ++i) {
        host->GetInput().SetPointer({500.0f, 300.0f + 60.0f * static_cast<float>(i)}, true);
        Step();
    }
    EXPECT_EQ(path->PositionCount(), 6);
    // The newest point comes first: index 0 belongs to y 600 and index 5 to y 300.
    const Vector3 newest = path->Positions()[0];
    const Vector3 oldest = path->Positions()[5];
    EXPECT_GT(newest.y, oldest.y) << "the finger moved up the screen";
    // The finger lifts at a new position, which must not be added: one frame later the path is
    // empty.
    host->GetInput().SetPointer({500.0f, 700.0f}, false);
    Step();
    EXPECT_EQ(path->PositionCount(), 0);
}

}  // namespace
