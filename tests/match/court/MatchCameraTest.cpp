/*
 * Checks how the match camera glides and turns, and how an inset camera's viewport is fitted to
 * the screen. The glide tests queue a move with MoveStart, let a frame pass so that its wait can
 * end, then call CameraUpdate and compare the position or rotation with values worked out by hand.
 * The inset test needs no frames: it fills in a WipeCamera while its holder is inactive, and
 * activating the holder writes the viewport.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/court/CameraMove.h"
#include "match/court/WipeCamera.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// The expected glides use this as the frame time, so it has to match the time one Step() advances.
constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraMoveTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        GameObject* rig = GameObject::Create("MainCamera");
        rig->GetTransform().SetPosition({0.0f, 3.0f, -5.0f});
        camera = rig->AddComponent<CameraMove>();
    }
    // One frame with the controller's camera step after it (as its per-frame step runs it).
    void Frame() {
        // Step comes first because the wait set by MoveStart ends inside it; CameraUpdate then
        // already works with the new glide.
        Step();
        camera->CameraUpdate();
    }
    Vector3 Position() const { return camera->GetTransform().Position(); }

    CameraMove* camera = nullptr;
};

}  // namespace

TEST_F(CameraMoveTest, GlideStartsAtOnceForThePlayersHitAndAfterADelayOtherwise) {
    camera->MoveStart({1.0f, 0.0f, -7.0f}, true);
    EXPECT_FALSE(camera->moveCheck);  // even a wait of 0 ends in a later frame
    EXPECT_EQ(camera->moveWaitTime, 0.0f);
    Step();
    EXPECT_TRUE(camera->moveCheck);
    // The camera keeps its height.
    EXPECT_EQ(camera->moveEndPos, Vector3(1.0f, 3.0f, -7.0f));
    // The start is taken where the camera stands when the wait ends, here still the position from
    // SetUp.
    EXPECT_EQ(camera->moveStartPos, Vector3(0.0f, 3.0f, -5.0f));

    camera->MoveStart({2.0f, 0.0f, -3.0f}, false);
    EXPECT_FLOAT_EQ(camera->moveWaitTime, 0.2f);
    // At 0.15 s the 0.2 s wait is still open, so the end position is that of the first glide.
    StepSeconds(0.15);
    EXPECT_EQ(camera->moveEndPos.x, 1.0f);  // the earlier glide goes on meanwhile
    // A newer start replaces the waiting one.
    camera->MoveStart({-2.0f, 0.0f, -4.0f}, false);
    // This is 0.30 s after the second start but 0.15 s after the third. Had the second wait
    // survived, x would now be 2; the further 0.1 s below brings the third to 0.25 s, past its
    // wait.
    StepSeconds(0.15);
    EXPECT_EQ(camera->moveEndPos.x, 1.0f);
    StepSeconds(0.1);
    EXPECT_EQ(camera->moveEndPos, Vector3(-2.0f, 3.0f, -4.0f));
    EXPECT_FALSE(camera->moveStartWait);
}

TEST_F(CameraMoveTest, GlideRateFollowsRacketSpeedAndSlowsWhenPullingBack) {
    struct Case {
        const char* name;
        float targetZ;
        float racketSpeed;
        float rate;
    };
    // Backwards means a target z below the camera's -5. A racket speed of 500 multiplies either
    // rate by 1.5: 0.7 becomes 1.05 and 1.0 becomes 1.5.
    const Case cases[] = {
        {"backwards", -7.0f, 0.0f, 0.7f},
        {"forwards", -3.0f, 0.0f, 1.0f},
        {"backwards, fast racket", -7.0f, 500.0f, 1.05f},
        {"forwards, fast racket", -3.0f, 500.0f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one camera, so the last glide is stopped and the position reset before
        // MoveStart.
        camera->MoveStop();
        camera->GetTransform().SetPosition({0.0f, 3.0f, -5.0f});
        camera->SetRacketSpeedStatus(c.racketSpeed);
        camera->MoveStart({0.0f, 0.0f, c.targetZ}, true);
        Step();
        Vector3 expected{0.0f, 3.0f, -5.0f};
        for (int frame = 0; frame < 3; ++frame) {
            camera->CameraUpdate();
            // Each frame covers a fraction of the distance still left, not of the whole way.
            // Forwards at rate 1.0 the first frame moves 2/60, from z -5 to about -4.967, and the
            // next one a little less.
            expected = Vector3::Lerp(expected, {0.0f, 3.0f, c.targetZ}, c.rate * kFrame);
            ExpectNear(Position(), expected);
            Step();
        }
    }
    // It eases in: never past the target, closer every frame.
    for (int frame = 0; frame < 600; ++frame) Frame();
    EXPECT_LT(Position().z, -3.0f);
    EXPECT_NEAR(Position().z, -3.0f, 1e-3f);

    camera->MoveStop();
    const Vector3 stopped = Position();
    // Moved 1 back by hand, the camera would be drawn towards z -3 again if the glide were still
    // active.
    camera->GetTransform().SetPosition(stopped + Vector3{0, 0, -1});
    Frame();
    EXPECT_EQ(Position(), stopped + Vector3(0, 0, -1));
}

TEST_F(CameraMoveTest, LooksAtAWeightedCentreOfItsTargets) {
    GameObject* shuttle = GameObject::Create("Shuttle");
    shuttle->GetTransform().SetPosition({0.0f, 2.0f, 4.0f});
    GameObject* player = GameObject::Create("Player");
    player->GetTransform().SetPosition({2.0f, 1.0f, -4.0f});

    auto lookDirection = [&] { return (camera->setRotation * Vector3::Forward()); };
    // A glide to where the camera already stands keeps Position() fixed, so the directions below
    // can be worked out from it.
    camera->MoveStart(Position(), true);
    Step();

    camera->targetObjes = {shuttle};
    camera->CameraUpdate();
    ExpectNear(lookDirection(), (Vector3{0.0f, 2.0f, 4.0f} - Position()).Normalized());

    // Two targets: three quarters of the way from the second to the first.
    camera->targetObjes = {shuttle, player};
    camera->CameraUpdate();
    // From the second target (2, 1, -4), three quarters of the way to (0, 2, 4): x = 2 - 1.5, y =
    // 1 + 0.75, z = -4 + 6.
    const Vector3 lookPoint{0.5f, 1.75f, 2.0f};
    ExpectNear(lookDirection(), (lookPoint - Position()).Normalized());
    // The distance is about 7.13, which gives about 0.119 for one frame. The turn grows with
    // distance, and the angleMoveSpeed set below is the inverse of this number, which brings the
    // fraction to 1.
    EXPECT_NEAR(camera->angleSpeed, Vector3::Distance(Position(), lookPoint) * kFrame, 1e-6f);

    // The turn is a fraction of the way: with a fraction of 1 it faces the point outright.
    camera->angleMoveSpeed = 1.0f / (Vector3::Distance(Position(), lookPoint) * kFrame);
    camera->CameraUpdate();
    ExpectNear(camera->GetTransform().Forward(), (lookPoint - Position()).Normalized(), 1e-4f);

    // A target that is gone is left out; with none left the camera does not turn.
    platform::Object::DestroyImmediate(shuttle);
    // The list still has two entries, but the weighting must not count the destroyed one: the
    // camera looks straight at the player.
    camera->CameraUpdate();
    ExpectNear(lookDirection(), (Vector3{2.0f, 1.0f, -4.0f} - Position()).Normalized(), 1e-4f);
    platform::Object::DestroyImmediate(player);
    const platform::Quaternion before = camera->GetTransform().Rotation();
    camera->CameraUpdate();
    EXPECT_EQ(camera->GetTransform().Rotation(), before);
}

namespace {
class WipeCameraTest : public HostTestFixture {};
}  // namespace

TEST_F(WipeCameraTest, InsetKeepsItsDesignAspectOnEveryScreen) {
    struct Case {
        const char* name;
        int screenW, screenH;
        float designW, designH;
        float differenceY;
        platform::Rect viewport;
    };
    // The height is the limit: 1080 / 16 = 67.5 pixels a design unit, so 9 units take 607.5 of
    // 1920 pixels, about 0.316.
    const float landscape = 1080.0f / 16.0f * 9.0f / 1920.0f;
    const float wide = 1080.0f / 16.0f * 9.0f / 1920.0f;  // a 16:9 design on a portrait phone
    // The width is the limit here: 1080 / 9 * 16 = 1920 pixels of 2340, about 0.82, with the rest
    // split above and below.
    const float tall = 1080.0f / 9.0f * 16.0f / 2340.0f;
    // An inset lower than half the screen has its offset reduced by half of what it lacks. With a
    // height of 0.316 that is 0.092, so 0.3 counts as 0.208 and y becomes 0.208 + 0.342 = 0.55;
    // lowered, y is about 0.134.
    const Case cases[] = {
        {"portrait phone", 1080, 1920, 9, 16, 0.0f, {0, 0, 1, 1}},
        {"landscape screen", 1920, 1080, 9, 16, 0.0f, {(1 - landscape) * 0.5f, 0, landscape, 1}},
        {"tablet", 1536, 2048, 9, 16, 0.0f, {0.125f, 0, 0.75f, 1}},
        {"tall phone", 1080, 2340, 9, 16, 0.0f, {0, (1 - tall) * 0.5f, 1, tall}},
        {"square design, square screen", 1000, 1000, 4, 4, 0.0f, {0, 0, 1, 1}},
        {"square design, portrait", 1080, 1920, 4, 4, 0.0f, {0, (1 - 0.5625f) * 0.5f, 1, 0.5625f}},
        // A short inset pulls its offset towards the middle, either way.
        {"short, raised", 1080, 1920, 16, 9, 0.3f, {0, 0.3f - (0.5f - wide) * 0.5f + (1 - wide) * 0.5f, 1, wide}},
        {"short, lowered", 1080, 1920, 16, 9, -0.3f, {0, -0.3f + (0.5f - wide) * 0.5f + (1 - wide) * 0.5f, 1, wide}},
    };
    GameObject* insetObject = GameObject::Create("Inset");
    auto* inset = insetObject->AddComponent<platform::Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->SetScreenSize(c.screenW, c.screenH, true);
        // The component is added to an inactive object, so that the design size and offset are in
        // place before the fit runs.
        GameObject* holder = GameObject::Create("Wipe");
        holder->SetActive(false);
        auto* wipe = holder->AddComponent<WipeCamera>();
        wipe->camera = inset;
        wipe->width = c.designW;
        wipe->height = c.designH;
        wipe->differenceY = c.differenceY;
        holder->SetActive(true);  // fitted when enabled
        const platform::Rect v = inset->ViewportRect();
        EXPECT_NEAR(v.x, c.viewport.x, 1e-5f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-5f);
        EXPECT_NEAR(v.width, c.viewport.width, 1e-5f);
        EXPECT_NEAR(v.height, c.viewport.height, 1e-5f);
        EXPECT_NEAR(wipe->changeAspect.x, c.viewport.width, 1e-5f);
        EXPECT_NEAR(wipe->changeAspect.y, c.viewport.height, 1e-5f);
    }

    // Half the screen's size and an offset to the right.
    host->SetScreenSize(1080, 1920, true);
    GameObject* holder = GameObject::Create("Wipe");
    holder->SetActive(false);
    auto* wipe = holder->AddComponent<WipeCamera>();
    wipe->camera = inset;
    wipe->defaultWidth = 0.5f;
    wipe->defaultHeight = 0.5f;
    wipe->differenceX = 0.2f;
    holder->SetActive(true);
    // Centred, a half-width inset starts at (1 - 0.5) / 2 = 0.25; the offset of 0.2 is added to
    // that.
    EXPECT_NEAR(inset->ViewportRect().x, 0.45f, 1e-6f);
    EXPECT_NEAR(inset->ViewportRect().y, 0.25f, 1e-6f);
    EXPECT_NEAR(inset->ViewportRect().width, 0.5f, 1e-6f);
}
