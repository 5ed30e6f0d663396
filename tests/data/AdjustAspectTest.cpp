// The letterbox: the viewport of a target aspect on a screen, on cameras and scene objects,
// and the sizes that leave the viewport as it is.
#include <optional>

#include "data/AdjustAspect.h"
#include "data/QMAdjustAspect.h"
#include "platform/Screen.h"
#include "support/HostTestFixture.h"

namespace {

using platform::Camera;
using platform::GameObject;
using platform::Rect;

// Only the expected size is listed. The position follows from it, since the viewport is centred on
// both axes.
struct LetterboxCase {
    const char* name;
    float w, h;            // target aspect
    float screenW, screenH;
    float fw, fh;          // expected viewport width and height
};

class AdjustAspectTest : public HostTestFixture {};

TEST_F(AdjustAspectTest, TheViewportIsTheLargestCentredRectangleOfTheTargetAspect) {
    // The tall phone keeps its full width: 1080 / 9 * 16 = 1920 of 2340 pixels in height. The 3:4
    // tablet keeps its full height: 2048 / 16 * 9 = 1152 of 1536 pixels in width, which is 0.75.
    const LetterboxCase cases[] = {
        {"9:16 on a tall phone", 9, 16, 1080, 2340, 1.0f, 1920.0f / 2340.0f},
        {"9:16 on a 3:4 tablet", 9, 16, 1536, 2048, 0.75f, 1.0f},
        {"9:16 on 9:16", 9, 16, 1080, 1920, 1.0f, 1.0f},
        {"16:9 on a portrait phone", 16, 9, 1080, 1920, 1.0f, (1080.0f / 16.0f * 9.0f) / 1920.0f},
        {"square on square", 1, 1, 1000, 1000, 1.0f, 1.0f},
        {"9:16 on a landscape screen", 9, 16, 2340, 1080, (1080.0f / 16.0f * 9.0f) / 2340.0f, 1.0f},
        {"16:9 on a 4:3 landscape screen", 16, 9, 1920, 1440, 1.0f, 0.75f},
        {"9:16 on a square screen", 9, 16, 1000, 1000, 0.5625f, 1.0f},
    };
    for (const LetterboxCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Rect> r = AdjustAspect::Viewport(c.w, c.h, c.screenW, c.screenH);
        ASSERT_TRUE(r.has_value());
        EXPECT_FLOAT_EQ(r->width, c.fw);
        EXPECT_FLOAT_EQ(r->height, c.fh);
        // What is left over is split evenly: a width of 0.75 gives x = 0.125, and a full side
        // gives 0.
        EXPECT_FLOAT_EQ(r->x, (1.0f - c.fw) / 2.0f);
        EXPECT_FLOAT_EQ(r->y, (1.0f - c.fh) / 2.0f);
    }
}

TEST_F(AdjustAspectTest, SizesThatAreNotPositiveGiveNoViewport) {
    // A zero or negative size on either side gives an empty optional, not a default rectangle, so
    // callers must check before they use the result.
    EXPECT_FALSE(AdjustAspect::Viewport(9, 16, 0, 1920));
    EXPECT_FALSE(AdjustAspect::Viewport(9, 16, 1080, 0));
    EXPECT_FALSE(AdjustAspect::Viewport(0, 16, 1080, 1920));
    EXPECT_FALSE(AdjustAspect::Viewport(9, -1, 1080, 1920));
}

TEST_F(AdjustAspectTest, TheComponentAdjustsItsOwnCameraWhenEnabled) {
    platform::Screen::SetResolution(1536, 2048, true);
    GameObject* object = GameObject::Create("Camera");
    auto* camera = object->AddComponent<Camera>();
    // The adjustment runs as the component is enabled, which happens inside AddComponent, so the
    // camera and the screen size have to be there first.
    object->AddComponent<AdjustAspect>();
    EXPECT_EQ(camera->ViewportRect(), (Rect{0.125f, 0.0f, 0.75f, 1.0f}));

    // The framework's twin behaves the same, here on another camera with its own aspect.
    GameObject* other = GameObject::Create("Other");
    auto* otherCamera = other->AddComponent<Camera>();
    other->SetActive(false);
    auto* twin = GameObject::Create("Twin")->AddComponent<QM::AdjustAspect>();
    // The twin was already enabled when it was added, without a target. It is switched off, given
    // its camera and aspect, and switched on again so that the adjustment runs with them.
    twin->GetGameObject().SetActive(false);
    twin->SetTarget(otherCamera);
    twin->SetWidth(3.0f);
    twin->SetHeight(4.0f);
    twin->GetGameObject().SetActive(true);
    // 3:4 is exactly the aspect of 1536 by 2048, so nothing is cut off.
    EXPECT_EQ(otherCamera->ViewportRect(), (Rect{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(AdjustAspectTest, TheStaticFormsAdjustAnyCameraAndLogWhenThereIsNone) {
    platform::Screen::SetResolution(1080, 2340, true);
    GameObject* object = GameObject::Create("Camera");
    auto* camera = object->AddComponent<Camera>();
    AdjustAspect::Adjust(object);
    EXPECT_FLOAT_EQ(camera->ViewportRect().height, 1920.0f / 2340.0f);
    AdjustAspect::Adjust(camera, 1.0f, 1.0f);
    // A square on this screen is 1080 by 1080, so the height is 1080 of 2340. The new aspect
    // replaces the earlier viewport and is not applied on top of it.
    EXPECT_FLOAT_EQ(camera->ViewportRect().height, 1080.0f / 2340.0f);

    const Rect before = camera->ViewportRect();
    AdjustAspect::Adjust(static_cast<Camera*>(nullptr));
    EXPECT_TRUE(log.Contains("cameraが設定されていません。"));
    AdjustAspect::Adjust(GameObject::Create("NoCamera"));
    EXPECT_TRUE(log.Contains("NoCameraにCameraコンポーネントが付いていません。"));
    // A zero width yields no viewport, and the camera then keeps the rectangle it had.
    AdjustAspect::Adjust(camera, 0.0f, 16.0f);
    EXPECT_EQ(camera->ViewportRect(), before);
    // A missing camera is reported as information, not as an error, and nothing throws.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, platform::LogLevel::Information) << line.text;
}

}  // namespace
