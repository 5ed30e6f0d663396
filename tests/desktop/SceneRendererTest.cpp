// The 3D scene on screen: solids where the cameras project them, the inset camera in its own
// rectangle, lines and bursts, and what is hidden staying hidden.
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include <stb_image.h>

#include "DesktopTestFixture.h"
#include "DesktopTestScene.h"
#include "platform/LineDisplay.h"
#include "platform/ParticleSwitch.h"
#include "platform/Quaternion.h"
#include "platform/Renderer.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

class SceneRendererTest : public DesktopTestFixture {
protected:
    Vector2 Projected(Vector3 world) const { return test.camera->WorldToScreenPoint(world).XY(); }

    DesktopTestScene test;
};

TEST_F(SceneRendererTest, ScreenshotShowsEverySolidWhereTheCameraProjectsIt) {
    test.Build();
    Step();
    const std::string path = Screenshot("desktop_test_scene");

    int w = 0, h = 0, channels = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr) << "the screenshot is not a readable PNG: " << path;
    desktop::Image image{w, h, std::vector<std::uint8_t>(png, png + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)};
    stbi_image_free(png);
    ASSERT_EQ(w, Width);
    ASSERT_EQ(h, Height);

    // Not blank: the sky covers only part of the picture, and there are many colours in it.
    int sky = 0;
    std::set<int> colours;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color c = PixelAt(image, {static_cast<float>(x), static_cast<float>(y)});
            sky += Near(c, DesktopTestScene::Sky, 0.02f) ? 1 : 0;
            colours.insert(static_cast<int>(c.r * 15) * 256 + static_cast<int>(c.g * 15) * 16 + static_cast<int>(c.b * 15));
        }
    }
    const double skyShare = static_cast<double>(sky) / (w * h);
    EXPECT_GT(skyShare, 0.1);
    EXPECT_LT(skyShare, 0.9);
    EXPECT_GE(colours.size(), 8u);

    EXPECT_TRUE(SameHue(PixelAt(image, Projected({0, 0.75f, 0})), DesktopTestScene::Red));
    EXPECT_TRUE(SameHue(PixelAt(image, Projected({-2.2f, 0.5f, 1})), DesktopTestScene::Green));
    EXPECT_TRUE(SameHue(PixelAt(image, Projected({2.2f, 0.5f, 1})), DesktopTestScene::Blue));
    // The floor, well away from the solids, is grey.
    const Color floor = PixelAt(image, Projected({0, 0, -3.5f}));
    EXPECT_NEAR(floor.r, floor.b, 0.02f);
    EXPECT_GT(floor.r, 0.2f);
    EXPECT_EQ(scene->LastStats().shapes, 4);
    EXPECT_EQ(scene->LastStats().cameras, 1);
}

TEST_F(SceneRendererTest, InsetCameraDrawsInItsOwnRectangleOverTheMainView) {
    test.Build();
    Step();
    const Vector2 insetCentre{0.775f * Width, 0.825f * Height};
    const desktop::Image before = Draw();
    EXPECT_TRUE(Near(PixelAt(before, insetCentre), DesktopTestScene::Sky, 0.02f));

    GameObject* eye = GameObject::Create("Line Call Camera");
    eye->GetTransform().SetPosition({0, 10, 0});
    eye->GetTransform().SetRotation(platform::Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
    auto* inset = eye->AddComponent<platform::Camera>();
    inset->SetOrthographic(true);
    inset->SetOrthographicSize(1.0f);
    inset->SetViewportRect({0.6f, 0.7f, 0.35f, 0.25f});
    inset->SetDepth(1);
    inset->SetBackgroundColor({0.5f, 0, 0.5f, 1});
    const desktop::Image after = Draw();

    // From above, the red box's top fills the middle of the inset.
    EXPECT_TRUE(SameHue(PixelAt(after, insetCentre), DesktopTestScene::Red));
    EXPECT_EQ(scene->LastStats().cameras, 2);
    // Outside its rectangle the main view is untouched.
    for (Vector2 p : {Vector2{0.55f * Width, 0.825f * Height}, Vector2{0.775f * Width, 0.65f * Height}, Vector2{50, 50}}) {
        EXPECT_TRUE(Near(PixelAt(after, p), PixelAt(before, p), 0.01f)) << p.x << ", " << p.y;
    }
}

TEST_F(SceneRendererTest, LinesAndBurstsDrawWhileTheyAreOn) {
    test.Build();
    GameObject* path = GameObject::Create("Predicted Path");
    auto* line = path->AddComponent<platform::LineDisplay>();
    const Vector3 points[] = {{-3, 0.02f, -3}, {0, 0.02f, -3}, {3, 0.02f, -3}};
    line->SetPositions(points);
    line->SetWidths(0.3f, 0.3f);
    line->SetColors({1, 1, 0, 1}, {1, 1, 0, 1});

    GameObject* sparkle = GameObject::Create("Sparkle");
    sparkle->GetTransform().SetPosition({0, 3.2f, 0});
    auto* burst = sparkle->AddComponent<platform::ParticleSwitch>();
    Step(10);

    auto sparks = [&](const desktop::Image& image) {
        const Vector2 c = Projected({0, 3.2f, 0});
        int n = 0;
        for (int dy = -40; dy <= 40; ++dy) {
            for (int dx = -40; dx <= 40; ++dx) {
                const Color p = PixelAt(image, {c.x + static_cast<float>(dx), c.y + static_cast<float>(dy)});
                n += p.r > 0.8f && p.g > 0.7f && p.b < p.g - 0.1f ? 1 : 0;
            }
        }
        return n;
    };
    const desktop::Image on = Draw();
    EXPECT_TRUE(Near(PixelAt(on, Projected({1.5f, 0.02f, -3})), {1, 1, 0, 1}, 0.05f));
    EXPECT_GT(sparks(on), 20);
    EXPECT_EQ(scene->LastStats().lines, 1);
    EXPECT_EQ(scene->LastStats().bursts, 1);

    burst->Stop();
    path->SetActive(false);
    const desktop::Image off = Draw();
    EXPECT_EQ(sparks(off), 0);
    EXPECT_FALSE(Near(PixelAt(off, Projected({1.5f, 0.02f, -3})), {1, 1, 0, 1}, 0.2f));
}

TEST_F(SceneRendererTest, HiddenAndSeeThroughSolids) {
    test.Build();
    GameObject* box = MakeSolid("Floating", "Cube", {0, 4, 0}, {1, 1, 1}, DesktopTestScene::Red);
    auto* renderer = box->GetComponent<platform::Renderer>();
    Step();
    const Vector2 at = Projected({0, 4, 0});
    struct Case {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    const Case cases[] = {
        {"opaque", [] {}, true},
        {"alpha 0", [&] { renderer->SetAlpha(0.0f); }, false},
        {"object switched off", [&] { box->SetActive(false); }, false},
        {"renderer disabled", [&] { renderer->SetEnabled(false); }, false},
        {"no shape", [&] { renderer->SetMeshName(""); }, false},
    };
    for (const Case& c : cases) {
        renderer->SetAlpha(1.0f);
        renderer->SetMeshName("Cube");
        renderer->SetEnabled(true);
        box->SetActive(true);
        c.change();
        const Color p = PixelAt(Draw(), at);
        EXPECT_EQ(SameHue(p, DesktopTestScene::Red), c.drawn) << c.what;
        if (!c.drawn) {
            EXPECT_TRUE(Near(p, DesktopTestScene::Sky, 0.02f)) << c.what;
        }
    }

    // Half see-through: the sky shows through the red.
    renderer->SetAlpha(0.5f);
    const Color half = PixelAt(Draw(), at);
    EXPECT_GT(half.r, DesktopTestScene::Sky.r);
    EXPECT_GT(half.b, 0.3f);
    EXPECT_LT(half.b, DesktopTestScene::Sky.b);
}

TEST_F(SceneRendererTest, UnknownShapesAndEmptyCamerasAreLoggedOnce) {
    test.Build();
    MakeSolid("Racket", "RacketModel", {0, 4, 0}, {1, 1, 1}, DesktopTestScene::Red);
    GameObject* broken = GameObject::Create("Broken Camera");
    auto* camera = broken->AddComponent<platform::Camera>();
    camera->SetNearClipPlane(5.0f);
    camera->SetFarClipPlane(5.0f);
    camera->SetDepth(2);
    Step();
    Draw();
    const desktop::Image image = Draw();
    EXPECT_TRUE(SameHue(PixelAt(image, Projected({0, 4, 0})), DesktopTestScene::Red));  // drawn as a cube
    EXPECT_EQ(log.Count("no shape named 'RacketModel'"), 1);
    EXPECT_EQ(log.Count("camera 'Broken Camera' has an empty view"), 1);
    EXPECT_EQ(scene->LastStats().cameras, 1);
}

}  // namespace
