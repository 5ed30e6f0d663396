// Every menu screen and dialog in the window with the ad banner shown, as a player reaches it
// with the mouse: no control lies under the banner or under another control, every shown,
// switched-on control takes the mouse's press where it is drawn (a row of a list once the list
// is scrolled to it), and the screens with a way back also go back on Escape.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "DesktopTestFixture.h"
#include "app/GameBoot.h"
#include "app/menus/ScreenVisit.h"
#include "data/SaveData.h"
#include "desktop/AdOverlay.h"
#include "desktop/DesktopInput.h"
#include "desktop/LayoutReport.h"
#include "desktop/SceneWalk.h"
#include "platform/GameObject.h"
#include "platform/Rect.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"

namespace {

using platform::GameObject;
using platform::Rect;
namespace ui = platform::ui;

// The screens and dialogs a player reaches, as the screenshots name them.
const std::vector<std::string> Screens = {
    "Title", "TitleTutorialOffer", "TitleLoginBonus", "TitleWalkthrough", "TitleHelp", "TitleExit", "TitleBonusClosed",
    "TitleNews", "TitlePresentBox", "Setting", "SaveDataDialog", "SaveDataReceptionDialog", "RacketSelect",
    "RacketSelectStrengthen", "RacketSelectDetails", "RacketSelectNotEnough", "RacketSelectVideoConfirm",
    "OnlineMatchStartSample", "OnlineMatchPlaySample", "OnlineMatchResultSample", "Shop", "ShopSale", "ShopMarked",
    "ShopGachaConfirm", "ShopGachaResult", "ShopElevenResult", "ShopGachaHelp", "ShopDailyConfirm", "ShopCoinConfirm",
    "ShopCoinSuccess", "ShopNotEnough", "Record", "RecordHelp", "RecordReset", "RecordIcon", "Ranking", "RankingGroupWord",
    "OnlineRanking", "OnlineRankingPast", "RateReward", "OnlineSetUp", "OnlineSetUpName", "OnlineSetUpLife", "Achievement",
    "AchievementReward", "BattleBoard", "BattleBoardRedraw", "BattleBoardNotEnough", "FreeBattle", "FreeBattleGroups"};

bool Within(const GameObject& o, const GameObject& ancestor) {
    for (const platform::Transform* t = &o.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &ancestor) return true;
    return false;
}

// Edges that meet, to rounding, do not overlap.
bool Overlaps(Rect a, Rect b) {
    constexpr float Slack = 0.5f;
    return a.x + Slack < b.XMax() && b.x + Slack < a.XMax() && a.y + Slack < b.YMax() && b.y + Slack < a.YMax();
}

class ScreenReachTest : public DesktopTestFixture {
protected:
    void SetUp() override {
        DesktopTestFixture::SetUp();
        overlay = desktop::AdOverlay::Install();
        overlay->ShowBanner();
        GameBoot::AtLoad();
        SaveData::SetTutorialEnd(1);
        mouse.SetWindowSize(Width, Height, Width, Height);
    }

    void Open(const std::string& scene) {
        platform::SceneManager::LoadScene(scene);
        // Long enough for the dialogs' openings and the screen's fade.
        StepSeconds(1.5);
    }

    Rect Banner() const { return overlay->banner->GetComponent<ui::RectTransform>()->ScreenRect(); }

    // The paths of the shown, switched-on controls of the game (the ad's own left out).
    std::vector<std::string> Controls() {
        std::vector<std::string> paths;
        desktop::WalkActiveObjects(*host, [&](GameObject& o) {
            const auto* selectable = o.GetComponent<ui::Selectable>();
            const auto* canvas = o.GetComponentInParent<ui::Canvas>();
            if (selectable && selectable->IsActiveAndEnabled() && selectable->IsInteractable() && canvas &&
                !canvas->CoversWholeScreen() && o.GetComponent<ui::RectTransform>())
                paths.push_back(desktop::LayoutReport::PathOf(o));
            return false;
        });
        return paths;
    }

    // Scrolls every list holding the control until the control's centre is in view.
    void ScrollTo(GameObject& control) {
        for (platform::Transform* t = control.GetTransform().Parent(); t; t = t->Parent()) {
            auto* view = t->GetGameObject().GetComponent<ui::ScrollView>();
            if (!view || !view->IsActiveAndEnabled() || !view->Viewport()) continue;
            const platform::Vector2 centre = control.GetComponent<ui::RectTransform>()->ScreenRect().Center();
            view->ScrollBy(view->Viewport()->ScreenRect().Center() - centre);
            view->StopMovement();
        }
        Step(2);
    }

    void Mouse(Uint32 type, platform::Vector2 point) {
        mouse.HandleEvent(MouseEvent(type, static_cast<int>(point.x), Height - 1 - static_cast<int>(point.y)));
        mouse.Apply(*host);
        Step();
    }

    // Presses the control with the mouse where it is drawn; true when the press reached it.
    // The pointer then slides off before it lifts, so the control's action does not run.
    bool Press(GameObject& control) {
        const platform::Vector2 at = control.GetComponent<ui::RectTransform>()->ScreenRect().Center();
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        const GameObject* pressed = host->Ui().PressedObject();
        const bool reached = pressed && Within(*pressed, control);
        const platform::Vector2 away{at.x, at.y > Height * 0.5f ? at.y - 120.0f : at.y + 120.0f};
        Mouse(SDL_MOUSEMOTION, away);
        Mouse(SDL_MOUSEBUTTONUP, away);
        return reached;
    }

    void Escape() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        mouse.HandleEvent(e);
        mouse.Apply(*host);
        Step();
    }

    desktop::AdOverlay* overlay = nullptr;
    desktop::DesktopInput mouse;
};

TEST_F(ScreenReachTest, EveryControlOfEveryScreenTakesTheMouseWithTheBannerShown) {
    for (const std::string& screen : Screens) {
        SCOPED_TRACE(screen);
        Open(screen);
        ASSERT_TRUE(overlay->banner->ActiveSelf());
        Draw();
        const desktop::LayoutReport report = desktop::LayoutReport::Of(*host, *ui, Banner());
        EXPECT_TRUE(report.coveredControls.empty()) << report.Text();
        int pressed = 0;
        for (const std::string& path : Controls()) {
            SCOPED_TRACE(path);
            GameObject* control = ScreenVisit::FindShown(*host, path);
            if (!control) continue;  // a press before it moved the screen on
            ScrollTo(*control);
            const Rect r = control->GetComponent<ui::RectTransform>()->ScreenRect();
            EXPECT_FALSE(Overlaps(r, Banner())) << "under the ad banner";
            // A control behind an open dialog is the dialog's to cover; the report above has
            // checked that nothing else lies over it.
            const ui::Graphic* top = host->Ui().TopmostAt(r.Center());
            if (!top || !Within(top->GetGameObject(), *control)) continue;
            EXPECT_TRUE(Press(*control));
            ++pressed;
        }
        // The start performance plays by itself: it has nothing to press.
        if (screen != "OnlineMatchStartSample") {
            EXPECT_GT(pressed, 0) << "a screen a player cannot press anything on";
        }
    }
}

// The rankings are left out: offline, as here, their screens open the failure dialog over
// the header, which keeps the back key from them as it keeps the finger.
TEST_F(ScreenReachTest, EscapeGoesBackFromEveryScreenWithAWayBack) {
    struct Case {
        const char* screen;
        const char* back;
    };
    for (const Case& c : {Case{"Setting", "Title"}, Case{"RacketSelect", "Title"}, Case{"Shop", "Title"},
                          Case{"Record", "Title"}, Case{"Achievement", "Title"},
                          Case{"BattleBoard", "Title"}, Case{"FreeBattle", "Title"},
                          Case{"OnlineSetUp", "Title"}}) {
        SCOPED_TRACE(c.screen);
        Open(c.screen);
        Escape();
        StepSeconds(2.0);
        EXPECT_EQ(platform::SceneManager::GetActiveScene().name, c.back);
    }
}

TEST_F(ScreenReachTest, EscapeLeavesAScreenAloneWhileADialogIsOpenOverIt) {
    Open("RecordReset");
    Escape();
    StepSeconds(2.0);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "RecordReset");
}

}  // namespace
