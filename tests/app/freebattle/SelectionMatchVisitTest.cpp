// Visits of the selection screens and the achievements through the pointer, as the headless
// tool runs them: the start plays the chosen match to its result (the player's side played by a
// CPU) and the result's back button returns to its screen; the moves and claims go by taps.
#include <gtest/gtest.h>

#include <string>

#include "app/GameBoot.h"
#include "app/MainScene.h"
#include "app/menus/ScreenVisit.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "match/modes/BoardManager.h"
#include "match/racket/Racket.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "support/HostTestFixture.h"

namespace {

class SelectionMatchVisitTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        GameBoot::AtLoad();
        MainScene::Build();
    }
    // A refused tap still counts as a script that ran: result.ok stays true and the refusal stands
    // in the text. Callers therefore have to search the returned text for "refused" themselves.
    std::string Visit(const std::string& script) {
        const ScreenVisit::Result result = ScreenVisit::Run(*host, script, FrameTime);
        EXPECT_TRUE(result.ok) << result.text;
        return result.text;
    }
    // The listing of the screen taken while the result dialog is up, before the tap that leaves
    // it. It stays empty when no result appeared.
    std::string played;
    static std::string Scene() { return platform::SceneManager::GetActiveScene().name; }
    // Looked up again on each call, since the tests change scenes and a kept pointer could outlive
    // its object. Null when there is no such object.
    GameController* Game() {
        platform::GameObject* root = platform::GameObject::Find("GameController");
        return root ? root->GetComponent<GameController>() : nullptr;
    }
    // Hands the player's side to a CPU, plays until the result shows and taps its back button
    // once the result takes presses (a medal pop-up may hold them for a moment).
    bool PlayToTheResult() {
        // The reply is compared whole because a refusal adds words after the step, as in "cpu 60:
        // refused, no match is running".
        if (Visit("cpu 60") != "cpu 60\n") return false;
        if (!Game()->player1->isCpu) return false;
        // Gives the match up to 900 simulated seconds, looking for the dialog once a second, so a
        // match that doesn't end fails the test instead of hanging it.
        for (int second = 0; second < 900; ++second) {
            StepSeconds(1.0);
            if (Visit("show").find("ResultDialog/") == std::string::npos) continue;
            played = Visit("show");
            // Up to twenty tries, a second apart. A try without "refused" in its reply means that
            // the button took the tap.
            for (int tries = 0; tries < 20; ++tries) {
                // The footer that holds the back button depends on the kind of match, so its path
                // is chosen from the battle type the start has set.
                const std::string footer = GameController::BattleTypeSet == GameController::BattleType::Board
                                               ? "BattleBoardFooter"
                                               : "FreeBattleFooter";
                if (Visit("wait 1; tap ResultDialog/" + footer + "/BackButton").find("refused") == std::string::npos)
                    return true;
            }
            return false;
        }
        return false;
    }
};

// The chosen opponent and the raised counter are checked right after the start, before the match
// is played, so they're shown to come from the start and not from the result.
TEST_F(SelectionMatchVisitTest, AFreeBattlePlaysToItsResultAndComesBack) {
    SaveData::SetFreeLastSelectGameTime(0);
    platform::SceneManager::LoadScene("FreeBattle");
    Step(2);
    const std::string started = Visit("tap EnemyNode2; tap StartButton; wait 2");
    EXPECT_EQ(started.find("refused"), std::string::npos) << started;
    ASSERT_EQ(Scene(), "Game");
    EXPECT_EQ(SaveData::FreeLastSelectNumber(), 2);
    EXPECT_EQ(SaveData::FreeBattleCount(), 1);
    ASSERT_TRUE(PlayToTheResult()) << played;
    EXPECT_NE(played.find("WinScore/Game1/Player1Score"), std::string::npos) << played;
    // Leaves time for the scene change begun by the back button before the active scene is read.
    Visit("wait 3");
    EXPECT_EQ(Scene(), "FreeBattle");
}

// The same round trip for a board match. PlayToTheResult finds the other footer through the battle
// type, and the daily count already stands at 1 when the match begins.
TEST_F(SelectionMatchVisitTest, ABoardPlaysToItsResultAndComesBack) {
    platform::SceneManager::LoadScene("BattleBoard");
    Step(2);
    const std::string started = Visit("wait 1; tap BoardNode1/Body; tap StartButton; wait 2");
    EXPECT_EQ(started.find("refused"), std::string::npos) << started;
    ASSERT_EQ(Scene(), "Game");
    EXPECT_EQ(GameController::BattleTypeSet, GameController::BattleType::Board);
    EXPECT_EQ(SaveData::DailyBattleBoardCount(), 1);
    ASSERT_TRUE(PlayToTheResult()) << played;
    EXPECT_NE(played.find("Game1/Player1Score"), std::string::npos) << played;
    Visit("wait 3");
    EXPECT_EQ(Scene(), "BattleBoard");
}

// Runs over two screens so that a way back fixed to one of them would fail on the other. The
// second back tap then leaves the selection screen itself.
TEST_F(SelectionMatchVisitTest, TheAchievementsComeBackToTheScreenTheyWereOpenedFrom) {
    // The title is not built here: an empty stand-in takes its place.
    if (!platform::SceneManager::IsRegistered("Title")) platform::SceneManager::Register("Title", 1, [] {});
    for (const char* screen : {"FreeBattle", "BattleBoard"}) {
        SCOPED_TRACE(screen);
        platform::SceneManager::LoadScene(screen);
        Step(2);
        Visit("wait 1; tap AchievementButton; wait 2");
        ASSERT_EQ(Scene(), "Achievement");
        Visit("tap Header/BackButton; wait 2");
        EXPECT_EQ(Scene(), screen);
        Visit("tap Header/BackButton; wait 2");
        EXPECT_EQ(Scene(), "Title") << "both screens lead back to the title";
    }
}

// Two kinds of failure are told apart. A well-formed step with no match is refused in the text
// while the script stays ok; a missing, non-numeric or out-of-range id makes the result not ok.
// The latter goes to Run directly because Visit would fail the test by itself.
TEST_F(SelectionMatchVisitTest, TheCpuStepNeedsARunningMatchAndAnId) {
    platform::SceneManager::LoadScene("FreeBattle");
    Step(2);
    EXPECT_EQ(Visit("cpu 60"), "cpu 60: refused, no match is running\n");
    for (const char* bad : {"cpu", "cpu x", "cpu 0", "cpu 5000"})
        EXPECT_FALSE(ScreenVisit::Run(*host, bad, FrameTime).ok) << bad;
}

// With a best rally of 10, node 1 has its claim button and node 11 has none, so the tap on node 11
// finds no control. The claim is checked both in the stored state and by the reward dialog it
// opens.
TEST_F(SelectionMatchVisitTest, OnlyAReachedGoalOffersItsClaim) {
    SaveData::SetRallyCountMax(10);
    platform::SceneManager::LoadScene("Achievement");
    Step(2);
    const std::string unreached = Visit("tap AchievementNode11/Content/ClearFrame/ClaimButton");
    EXPECT_NE(unreached.find("refused, no such control is shown"), std::string::npos) << unreached;
    const std::string claimed = Visit("tap AchievementNode1/Content/ClearFrame/ClaimButton; wait 1; show");
    EXPECT_EQ(claimed.find("refused"), std::string::npos) << claimed;
    EXPECT_EQ(SaveData::GetAchievementState(1), 1);
    EXPECT_NE(claimed.find("RewardReceivedDialog/Frame/OkButton"), std::string::npos) << claimed;
}

}  // namespace
