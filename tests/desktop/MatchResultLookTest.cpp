// The end of a free battle as the desktop window draws it: the result dialog opens on a light
// panel under the scoreboard, and a mouse click on its back button leaves the match.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DesktopTestFixture.h"
#include "SwipeBot.h"
#include "app/MainScene.h"
#include "data/SaveData.h"
#include "match/GameController.h"
#include "match/GameScene.h"
#include "match/MatchScenePieces.h"
#include "match/Racket.h"
#include "match/Result.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

using platform::Color;

bool Panelish(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.8f; }
bool Buttonish(Color c) { return c.b > 0.7f && c.b > c.r + 0.3f; }

platform::Rect ScreenRectOf(const platform::GameObject& object) {
    return object.GetComponent<platform::ui::RectTransform>()->ScreenRect();
}

class MatchResultLookTest : public DesktopTestFixture {
protected:
    // A whole free battle of the shortest length (one game to 3), the CPU against the swipe
    // driver's finger on player 1's side, to the open result dialog.
    void PlayToTheResult() {
        SaveData::SetFreeLastSelectNumber(0);
        SaveData::SetFreeLastSelectGameTime(0);
        GameController::BattleTypeSet = GameController::BattleType::FreeBattle;
        MainScene::Build();
        controller = GameScene::Build();
        ASSERT_NE(controller, nullptr);
        result = static_cast<MatchScenePieces*>(controller->pieces)->result;
        ASSERT_NE(result, nullptr);
        const platform::Camera* interfaceCamera = controller->player1->canvasCamera;
        ASSERT_NE(interfaceCamera, nullptr);
        SwipeBot finger(*interfaceCamera, *controller->player1->mainCamera, 3);
        for (int frame = 0; frame < 60 * 60 * 5 && !DialogOpen(); ++frame) {
            finger.BeforeFrame(*controller, host->GetInput());
            Step();
        }
        ASSERT_TRUE(DialogOpen()) << "no result within five minutes of play";
        Step(2);
    }

    bool DialogOpen() const { return result->resultDialog && result->resultDialog->ActiveInHierarchy(); }

    platform::GameObject& FooterButton(const char* name) const {
        platform::Transform* button = result->freeBattleFooter->GetTransform().Find(name);
        EXPECT_NE(button, nullptr) << name;
        return button->GetGameObject();
    }

    GameController* controller = nullptr;
    Result* result = nullptr;
};

TEST_F(MatchResultLookTest, TheResultDialogIsDrawnOnItsPanelUnderTheScoreboard) {
    PlayToTheResult();
    const std::string path = Screenshot("match_result");
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    const desktop::Image image = Draw();

    const platform::Rect panel = ScreenRectOf(*result->resultDialog.Get());
    EXPECT_GT(panel.width, Width * 0.7f);
    EXPECT_GT(panel.height, Height * 0.3f);
    // The scoreboard along the top stays in view over the open result.
    EXPECT_LT(panel.YMax(), Height * 0.85f);
    int light = 0, inside = 0;
    for (int y = static_cast<int>(panel.y) + 2; y < static_cast<int>(panel.YMax()) - 2; ++y) {
        for (int x = static_cast<int>(panel.x) + 2; x < static_cast<int>(panel.XMax()) - 2; ++x) {
            ++inside;
            light += Panelish(PixelAt(image, {static_cast<float>(x), static_cast<float>(y)}));
        }
    }
    EXPECT_GT(light, inside / 2) << "the panel is not drawn";
    // Not one colour: outside the panel the court still shows.
    EXPECT_FALSE(Panelish(PixelAt(image, {2.0f, 2.0f})));

    // The player scored, so the coins won and the wallet after them are shown in the panel.
    ASSERT_GT(result->getCoin, 0);
    for (const platform::ui::Label* label : {result->getCoinText.Get(), result->newHaveCoin.Get()}) {
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(label->Text().empty());
        const platform::Rect r = ScreenRectOf(label->GetGameObject());
        EXPECT_GE(r.x, panel.x);
        EXPECT_LE(r.XMax(), panel.XMax());
        EXPECT_GT(r.y, panel.y);
        EXPECT_LT(r.YMax(), panel.YMax());
        EXPECT_GE(label->FontSize(), 16);
    }
    EXPECT_EQ(result->getCoinText->Text(), std::to_string(result->getCoin));

    // Each way out is a button inside the panel, drawn in its own colour with its caption.
    for (const char* name : {"NextLevel", "RetryButton", "BackButton", "TitleButton"}) {
        platform::GameObject& button = FooterButton(name);
        ASSERT_TRUE(button.ActiveInHierarchy()) << name;
        const platform::Rect r = ScreenRectOf(button);
        EXPECT_GE(r.x, panel.x) << name;
        EXPECT_LE(r.XMax(), panel.XMax()) << name;
        EXPECT_GE(r.y, panel.y) << name;
        EXPECT_LE(r.YMax(), panel.YMax()) << name;
        EXPECT_GT(r.height, 30.0f) << name;
        EXPECT_TRUE(Buttonish(PixelAt(image, {r.x + 4.0f, r.y + 4.0f}))) << name;
        EXPECT_NE(button.GetTransform().Find("Caption"), nullptr) << name;
    }
}

TEST_F(MatchResultLookTest, AMouseClickOnBackLeavesTheMatchThroughTheInterstitial) {
    PlayToTheResult();
    // The free-battle selection the back button returns to, as a bare stand-in scene.
    platform::SceneManager::Register("FreeBattle", 90, [] { platform::GameObject::Create("FreeBattleStandIn"); });

    ClickAt(ScreenRectOf(FooterButton("BackButton")).Center());
    // The press goes through the offline interstitial placement (no advert is loaded here, so
    // it runs its action at once), whose action fades to the selection scene.
    StepSeconds(3.0);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "FreeBattle");
    EXPECT_NE(platform::GameObject::Find("FreeBattleStandIn"), nullptr);
    EXPECT_EQ(platform::GameObject::Find("GameController"), nullptr);
}

}  // namespace
