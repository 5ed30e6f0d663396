// The match's dialogs as the desktop window draws them: the result dialog at the end of a free
// battle opens on a light panel under the scoreboard and a mouse click on its back button
// leaves the match; the pause dialog shows its ways out on a panel of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "DesktopTestFixture.h"
#include "SwipeBot.h"
#include "data/DialogOpenClose.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "match/controller/MatchScenePieces.h"
#include "match/racket/Racket.h"
#include "match/result/MedalDialog.h"
#include "match/result/Result.h"
#include "match/result/ResultScore.h"
#include "match/controller/ScoreManager.h"
#include "data/UiLookParts.h"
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

bool Inside(platform::Rect r, platform::Rect panel) {
    return r.x >= panel.x && r.XMax() <= panel.XMax() && r.y >= panel.y && r.YMax() <= panel.YMax();
}

// Most of the rectangle (a margin in) is drawn in the panel's light colour.
void ExpectPanelDrawn(const desktop::Image& image, platform::Rect panel) {
    int light = 0, inside = 0;
    for (int y = static_cast<int>(panel.y) + 2; y < static_cast<int>(panel.YMax()) - 2; ++y) {
        for (int x = static_cast<int>(panel.x) + 2; x < static_cast<int>(panel.XMax()) - 2; ++x) {
            ++inside;
            light += Panelish(PixelAt(image, {static_cast<float>(x), static_cast<float>(y)}));
        }
    }
    EXPECT_GT(light, inside / 2) << "the panel is not drawn";
    // Opaque: near its corners (inside their rounding) the panel's own colour, whatever lies
    // behind it.
    for (platform::Vector2 corner : {platform::Vector2{panel.x + 8, panel.y + 8}, platform::Vector2{panel.XMax() - 9, panel.y + 8},
                                     platform::Vector2{panel.x + 8, panel.YMax() - 9}, platform::Vector2{panel.XMax() - 9, panel.YMax() - 9}}) {
        EXPECT_TRUE(Near(PixelAt(image, corner), UiLookParts::kPanelColor, 0.01f)) << "(" << corner.x << ", " << corner.y << ")";
    }
    // Not one colour: outside the panel the court still shows.
    EXPECT_FALSE(Panelish(PixelAt(image, {2.0f, 2.0f})));
}

// Each named way out is a shown button inside the panel, drawn in its own colour with its
// caption, tall enough for a finger.
void ExpectButtonsInPanel(const desktop::Image& image, platform::Rect panel, platform::GameObject& parent,
                          std::initializer_list<const char*> names) {
    for (const char* name : names) {
        platform::Transform* found = parent.GetTransform().Find(name);
        ASSERT_NE(found, nullptr) << name;
        platform::GameObject& button = found->GetGameObject();
        ASSERT_TRUE(button.ActiveInHierarchy()) << name;
        const platform::Rect r = ScreenRectOf(button);
        EXPECT_TRUE(Inside(r, panel)) << name;
        EXPECT_GT(r.height, 30.0f) << name;
        EXPECT_TRUE(Buttonish(PixelAt(image, {r.x + 8.0f, r.y + 8.0f}))) << name;
        EXPECT_NE(button.GetTransform().Find("Caption"), nullptr) << name;
    }
}

class MatchDialogLookTest : public DesktopTestFixture {
protected:
    // A whole free battle of the shortest length (one game to 3), the CPU against the swipe
    // driver's finger on player 1's side, to the open result dialog.
    void PlayToTheResult() {
        // CPU 40 against the least skilled finger, which loses but scores.
        SaveData::SetFreeLastSelectNumber(39);
        SaveData::SetFreeLastSelectGameTime(0);
        controller = BuildFreeBattle();
        ASSERT_NE(controller, nullptr);
        result = static_cast<MatchScenePieces*>(controller->pieces)->result;
        ASSERT_NE(result, nullptr);
        const platform::Camera* interfaceCamera = controller->player1->canvasCamera;
        ASSERT_NE(interfaceCamera, nullptr);
        SwipeBot finger(*interfaceCamera, *controller->player1->mainCamera, 3, static_cast<float>(1.0 / 60.0), SwipeBot::kMinSkill);
        for (int frame = 0; frame < 60 * 60 * 5 && !DialogOpen(); ++frame) {
            finger.BeforeFrame(*controller, host->GetInput());
            Step();
        }
        ASSERT_TRUE(DialogOpen()) << "no result within five minutes of play";
        Step(2);
    }

    // A free battle of three games won (or lost) at once, through the scoreboard's forced end,
    // to the open result dialog.
    void ForceTheResult(bool win) {
        SaveData::SetFreeLastSelectNumber(0);
        SaveData::SetFreeLastSelectGameTime(6);
        controller = BuildFreeBattle();
        ASSERT_NE(controller, nullptr);
        result = static_cast<MatchScenePieces*>(controller->pieces)->result;
        StepSeconds(4.0);
        ScoreManager* score = result->scoreManager.Get();
        ASSERT_NE(score, nullptr);
        if (win) {
            score->ForcedWin();
        } else {
            score->ForcedLose();
        }
        // The match ends as a rally's last point ends it.
        controller->Result(score->GameEndNumber());
        for (int frame = 0; frame < 60 * 20 && !DialogOpen(); ++frame) Step();
        ASSERT_TRUE(DialogOpen());
        Step(2);
    }

    bool DialogOpen() const { return result->resultDialog && result->resultDialog->ActiveInHierarchy(); }

    // The outcome's table is the one shown, headed by who won, with a row for each game of the
    // match holding both sides' points as the scoreboard kept them, and the games each won.
    void ExpectScoreTable(const desktop::Image& image, int outcome, int games) {
        ASSERT_EQ(result->resultScores.size(), 2u);
        const ResultScore* shown = result->resultScores[static_cast<std::size_t>(outcome)].Get();
        const ResultScore* other = result->resultScores[static_cast<std::size_t>(1 - outcome)].Get();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(other->GetGameObject().ActiveInHierarchy());
        const platform::Rect panel = ScreenRectOf(*result->resultDialog.Get());
        platform::Transform* title = shown->GetGameObject().GetTransform().Find("Caption");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetGameObject().GetComponent<platform::ui::Label>()->Text(),
                  Localization::GetText(outcome == 0 ? "9014" : "9015"));
        // The column heads: the player on the left, the opponent on the right.
        const auto o = static_cast<std::size_t>(outcome);
        ASSERT_GT(result->playerText.size(), o);
        ASSERT_GT(result->enemyText.size(), o);
        EXPECT_EQ(result->playerText[o]->Text(), Localization::GetText("9016"));
        EXPECT_EQ(result->enemyText[o]->Text(), Localization::GetText("9017"));
        EXPECT_LT(ScreenRectOf(result->playerText[o]->GetGameObject()).Center().x, ScreenRectOf(result->enemyText[o]->GetGameObject()).Center().x);
        const ScoreManager& score = *result->scoreManager.Get();
        for (int row = 0; row < ResultScore::kRows; ++row) {
            SCOPED_TRACE("game " + std::to_string(row + 1));
            const auto i = static_cast<std::size_t>(row);
            const bool played = row < games;
            EXPECT_EQ(shown->scores[i]->GetGameObject().ActiveInHierarchy(), played);
            if (!played) continue;
            for (const auto& [label, points] : {std::pair{shown->player1ScoreTexts[i].Get(), score.Player1GameScores()[i]},
                                                std::pair{shown->player2ScoreTexts[i].Get(), score.Player2GameScores()[i]}}) {
                EXPECT_EQ(label->Text(), std::to_string(points));
                const platform::Rect r = ScreenRectOf(label->GetGameObject());
                EXPECT_TRUE(Inside(r, panel));
                // Dark digits on the light panel.
                bool dark = false;
                for (float x = r.x; x < r.XMax() && !dark; x += 1.0f) dark = PixelAt(image, {x, r.Center().y}).r < 0.4f;
                EXPECT_TRUE(dark) << "no digits drawn at (" << r.Center().x << ", " << r.Center().y << ")";
            }
        }
        EXPECT_EQ(shown->player1GameCountText->Text(), std::to_string(score.GetPlayerGameCount(true)));
        EXPECT_EQ(shown->player2GameCountText->Text(), std::to_string(score.GetPlayerGameCount(false)));
        EXPECT_EQ(ui->LastStats().overflowingTexts, 0) << "a text of the dialog does not fit its box";
    }

    platform::GameObject& FooterButton(const char* name) const {
        platform::Transform* button = result->freeBattleFooter->GetTransform().Find(name);
        EXPECT_NE(button, nullptr) << name;
        return button->GetGameObject();
    }

    GameController* controller = nullptr;
    Result* result = nullptr;
};

TEST_F(MatchDialogLookTest, TheResultDialogIsDrawnOnItsPanelUnderTheScoreboard) {
    PlayToTheResult();
    const std::string path = Screenshot("match_result");
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    const desktop::Image image = Draw();

    const platform::Rect panel = ScreenRectOf(*result->resultDialog.Get());
    EXPECT_GT(panel.width, Width * 0.7f);
    EXPECT_GT(panel.height, Height * 0.3f);
    // The scoreboard along the top stays in view over the open result.
    EXPECT_LT(panel.YMax(), Height * 0.85f);
    ExpectPanelDrawn(image, panel);

    // The player scored, so the coins won and the wallet after them are shown in the panel.
    ASSERT_GT(result->getCoin, 0);
    for (const platform::ui::Label* label : {result->getCoinText.Get(), result->newHaveCoin.Get()}) {
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(label->Text().empty());
        EXPECT_TRUE(Inside(ScreenRectOf(label->GetGameObject()), panel));
        EXPECT_GE(label->FontSize(), 16);
    }
    EXPECT_EQ(result->getCoinText->Text(), std::to_string(result->getCoin));

    ExpectButtonsInPanel(image, panel, *result->freeBattleFooter.Get(),
                         {"NextLevel", "RetryButton", "BackButton", "TitleButton"});
    // The bot lost this one: the lost table, its one game, and no medal.
    ExpectScoreTable(image, 1, 1);
    EXPECT_FALSE(result->medalDialog->GetGameObject().ActiveInHierarchy());
}

TEST_F(MatchDialogLookTest, AWonMatchShowsTheWinnerEveryGameThePayoutAndThenTheMedal) {
    ForceTheResult(true);
    Screenshot("match_result_won");
    const desktop::Image image = Draw();
    const platform::Rect panel = ScreenRectOf(*result->resultDialog.Get());
    ExpectPanelDrawn(image, panel);
    ExpectScoreTable(image, 0, 3);
    ASSERT_GT(result->getCoin, 0);
    EXPECT_EQ(result->getCoinText->Text(), std::to_string(result->getCoin));
    EXPECT_TRUE(result->coinBonusIcon->ActiveInHierarchy()) << "the doubled-coins mark";
    EXPECT_TRUE(Inside(ScreenRectOf(*result->coinBonusIcon.Get()), panel));
    // A first win over CPU 1 without a point lost earns gold: the pop-up opens over the dialog
    // after the wait, with every medal from none up to gold.
    ASSERT_TRUE(result->getMedal);
    EXPECT_TRUE(result->tapFilter->ActiveInHierarchy());
    StepSeconds(2.2);
    MedalDialog* medals = result->medalDialog.Get();
    ASSERT_TRUE(medals->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(result->tapFilter->ActiveInHierarchy());
    Screenshot("match_result_medal");
    const desktop::Image popped = Draw();
    const platform::Rect popup = ScreenRectOf(medals->GetGameObject());
    ExpectPanelDrawn(popped, popup);
    for (std::size_t i = 0; i < medals->medals.size(); ++i) {
        const bool won = static_cast<int>(i) >= result->oldMedal && static_cast<int>(i) < result->nowMedalNum;
        EXPECT_EQ(medals->medals[i]->GetGameObject().ActiveInHierarchy(), won) << i;
        if (won) {
            EXPECT_TRUE(Inside(ScreenRectOf(medals->medals[i]->GetGameObject()), popup)) << i;
        }
    }
    EXPECT_EQ(ui->LastStats().overflowingTexts, 0);
    // Its button closes it, and the result's own buttons answer again.
    platform::Transform* close = medals->GetGameObject().GetTransform().Find("MedalCloseButton");
    ASSERT_NE(close, nullptr);
    ClickAt(ScreenRectOf(close->GetGameObject()).Center());
    EXPECT_FALSE(medals->GetGameObject().ActiveInHierarchy());
}

TEST_F(MatchDialogLookTest, ALostMatchOfThreeGamesShowsEachGameAndWhoWonIt) {
    ForceTheResult(false);
    Screenshot("match_result_lost");
    const desktop::Image image = Draw();
    ExpectScoreTable(image, 1, 3);
    EXPECT_FALSE(result->getMedal);
}

TEST_F(MatchDialogLookTest, TheScoreboardOverTheResultShowsOnlyTheCurrentCounts) {
    PlayToTheResult();
    const ScoreManager* score = result->scoreManager.Get();
    ASSERT_NE(score, nullptr);
    // The old texts hold the counts before the last change (a game count differs from the
    // current one once a game is won); without them the picture stays the same.
    const desktop::Image before = Draw();
    for (platform::ui::Label* old : {score->player1OldScoreText.Get(), score->player2OldScoreText.Get(),
                                     score->player1OldGameText.Get(), score->player2OldGameText.Get()}) {
        ASSERT_NE(old, nullptr);
        old->SetText("");
    }
    EXPECT_TRUE(before.rgba == Draw().rgba) << "an old count is drawn over the scoreboard";
}

TEST_F(MatchDialogLookTest, AMouseClickOnBackLeavesTheMatchThroughTheInterstitial) {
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

TEST_F(MatchDialogLookTest, ThePauseDialogShowsItsWaysOutOnItsPanel) {
    controller = BuildFreeBattle();
    ASSERT_NE(controller, nullptr);
    StepSeconds(1.0);
    controller->PauseAction(true);
    Step();
    platform::GameObject* pause = controller->pauseDialog.Get();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->ActiveInHierarchy());
    Screenshot("match_pause");
    const desktop::Image image = Draw();
    const platform::Rect panel = ScreenRectOf(*pause);
    EXPECT_GT(panel.width, Width * 0.6f);
    ExpectPanelDrawn(image, panel);
    ExpectButtonsInPanel(image, panel, *pause, {"PauseFreeMove", "PauseReset", "PauseTitle"});
}

TEST_F(MatchDialogLookTest, TheRingOfferGrowsOpenOverTheDimmedMatchAndItsCancelClosesIt) {
    // The dialogs' opening and closing, as the game registers them at its start.
    DialogOpenClose::RegisterAnimations();
    controller = BuildFreeBattle();
    ASSERT_NE(controller, nullptr);
    StepSeconds(2.0);
    DialogOpenClose* offer = controller->diamondRingAdDialog;
    ASSERT_NE(offer, nullptr);
    const platform::Color sky = PixelAt(Draw(), {4.0f, Height - 120.0f});
    offer->Open();
    Step(7);  // about half of the opening
    auto lightPixels = [this](platform::Rect r) {
        const desktop::Image image = Draw();
        int light = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x)
                light += Panelish(PixelAt(image, {static_cast<float>(x), static_cast<float>(y)}));
        }
        return light;
    };
    const platform::Rect panel = ScreenRectOf(offer->GetTransform().Find("Frame")->GetGameObject());
    const int opening = lightPixels(panel);
    StepSeconds(0.5);
    Screenshot("match_ring_offer");
    const desktop::Image open = Draw();
    EXPECT_LT(opening, lightPixels(panel) * 9 / 10) << "smaller or fainter while it opens";
    ExpectPanelDrawn(open, panel);
    ExpectButtonsInPanel(open, panel, offer->GetGameObject(), {"WatchButton", "CancelButton"});
    // The match behind it is dimmed.
    const platform::Color dimmed = PixelAt(open, {4.0f, Height - 120.0f});
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (sky.r + sky.g + sky.b) * 0.7f);

    ClickAt(ScreenRectOf(offer->GetTransform().Find("CancelButton")->GetGameObject()).Center());
    StepSeconds(1.0);
    EXPECT_FALSE(offer->GetGameObject().ActiveInHierarchy());
}

}  // namespace
