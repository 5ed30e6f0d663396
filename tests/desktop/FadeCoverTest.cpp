// The scene change's fade covers on screen: both of the game's covers darken the whole picture
// as they fade out and hide it once they have, over every other canvas.
#include <gtest/gtest.h>

#include "DesktopTestFixture.h"
#include "DesktopTestScene.h"
#include "data/SceneChangeEffectCover.h"
#include "data/SceneChangeEffectTemplates.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Picture.h"

namespace {

using platform::Color;
using platform::GameObject;

class FadeCoverTest : public DesktopTestFixture {
protected:
    void SetUp() override {
        DesktopTestFixture::SetUp();
        SceneChangeEffect::RegisterCoverTemplates();
        MakeSkyCamera();
        // A screen's own white panel, on a canvas of its own.
        MakeUi("Panel", MakeCanvas(10)->GetTransform(), {0, 0}, {200, 200})->AddComponent<platform::ui::Picture>()->SetColor(Color::White());
    }
    static float Brightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }
};

TEST_F(FadeCoverTest, BothCoversDarkenEverythingAsTheyFadeOut) {
    for (const char* path : {SceneChangeEffect::FadeInOutPath, SceneChangeEffect::FadeCanvasGroupPath}) {
        SCOPED_TRACE(path);
        const platform::Prefab* cover = platform::Resources::LoadTemplate(path);
        ASSERT_NE(cover, nullptr);
        GameObject* root = cover->Instantiate();
        auto* fade = root->GetComponent<SceneChangeEffect::Cover>();
        ASSERT_NE(fade, nullptr);
        fade->LoadStart();
        const platform::Vector2 panel{Width * 0.5f, Height * 0.5f};
        const platform::Vector2 sky{4.0f, 4.0f};
        const desktop::Image clear = Draw();
        for (int frame = 0; frame < 10; ++frame) fade->LoadEffectOut();  // half way
        const desktop::Image half = Draw();
        for (int frame = 0; frame < 30 && !fade->LoadEffectOut(); ++frame) {
        }
        const desktop::Image covered = Draw();
        for (platform::Vector2 p : {panel, sky}) {
            const float before = Brightness(PixelAt(clear, p));
            EXPECT_NEAR(Brightness(PixelAt(half, p)), before * 0.5f, 0.06f);
            EXPECT_LT(Brightness(PixelAt(covered, p)), 0.02f);
        }
        platform::Object::Destroy(root);
        Step();
    }
}

}  // namespace
