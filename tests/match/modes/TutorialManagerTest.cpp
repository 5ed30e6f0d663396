/*
 * Plays the tutorial without a real match: a recording link stands in for the controller and notes
 * pauses and serves. Begin chooses a step and starts it, Point reports a finished rally through
 * TutorialCount, and NextTutortial goes on to the next step or ends the tutorial. The tutorial
 * judges a point from the shuttle's position and last shot, so both must be set before the point
 * is reported. Start step, replay flag, title flag and saved progress are static and carry over
 * when a test builds a second tutorial.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TitleManager.h"
#include "data/DialogOpenClose.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "data/SceneChangeEffectTemplates.h"
#include "match/shuttle/Shuttle.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "match/modes/TutorialManager.h"
#include "match/modes/TutorialMatchLink.h"
#include "platform/AnimatorController.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ui/Label.h"
#include "support/HostTestFixture.h"

using platform::GameObject;
using platform::Vector3;
using Type = TutorialManager::TutorialType;

namespace {

// Length of the card's first animation state. The waits in the start test are measured around it.
constexpr float kDescriptionTime = 0.5f;

// Keeps the last pause value and the server of each requested serve, in order. Pause starts false,
// so a true can only have come from the tutorial.
struct RecordingTutorialMatch : TutorialMatchLink {
    void SetPause(bool value) override { pause = value; }
    void ServeSet(bool nextServeIsPlayer1, bool gameChange, bool waitSkip) override {
        serves.push_back(nextServeIsPlayer1);
        (void)gameChange, (void)waitSkip;
    }
    bool pause = false;
    std::vector<bool> serves;
};

// The card plays "In" once and moves to "Shown" when it is over, with no parameter involved. That
// lets a test end the description just by letting time pass.
std::shared_ptr<const platform::AnimatorController> DescriptionAnimation() {
    auto c = std::make_shared<platform::AnimatorController>();
    platform::AnimatorLayerSpec layer;
    layer.states = {{"In", kDescriptionTime, false, 1.0f, {}}, {"Shown", 1.0f, true, 1.0f, {}}};
    layer.transitions = {{"In", "Shown", true, 1.0f, {}}};
    c->layers = {layer};
    return c;
}

class TutorialManagerTest : public HostTestFixture {
protected:
    // The shuttle and its solver are made once, before the tutorial, because MakeTutorial hands
    // the shuttle on.
    void SetUp() override {
        HostTestFixture::SetUp();
        shuttle = GameObject::Create("Shuttle")->AddComponent<Shuttle>();
        shuttle->trajectoryPrediction = &solver;
        MakeTutorial();
    }

    // Called again within a test, this acts as a later visit: a new component with fresh counters,
    // while saved data, the match record and the shuttle stay as they were.
    void MakeTutorial() {
        host->BeginBuild();
        tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
        tutorial->gameController = &match;
        tutorial->shuttle = shuttle;
        tutorial->tutorialUiParent = GameObject::Create("TutorialUi");
        tutorial->tutorialObje = GameObject::Create("TutorialCourt");
        tutorial->tutorialSideArea = GameObject::Create("SideArea");
        tutorial->tutorialAroundArea = GameObject::Create("AroundArea");
        tutorial->pauseButton = GameObject::Create("PauseButton");
        tutorial->startTitleText = Label("StartTitle");
        GameObject* card = GameObject::Create("Description");
        tutorial->descriptionAnimation = card->AddComponent<platform::Animator>();
        tutorial->descriptionAnimation->SetRuntimeAnimatorController(DescriptionAnimation());
        tutorial->descriptionMoveObje = GameObject::Create("DescriptionMove", &card->GetTransform());
        tutorial->tutorialTapFilter = GameObject::Create("TapFilter");
        tutorial->desTitleText = Label("DesTitle");
        tutorial->desText = Label("Des");
        tutorial->judge = GameObject::Create("Judge");
        tutorial->countText = Label("Count");
        tutorial->stateText = Label("State");
        tutorial->nextButton = GameObject::Create("Next");
        tutorial->nextText = Label("NextText");
        GameObject* dialog = GameObject::Create("TutorialEndDialog");
        tutorial->tutorialEndDialog = dialog->AddComponent<DialogOpenClose>();
        // Markers 0 and 1 belong to the side step, 2 and 3 to the depth step.
        // sideTutorialClearCheck uses the same indexes.
        for (int i = 0; i < 4; ++i) tutorial->sideTutorialClearObje[i] = GameObject::Create("Marker" + std::to_string(i));
        host->EndBuild();
        // Hidden from the start, so the finishing test can tell that the tutorial opened it.
        dialog->SetActive(false);
    }

    static platform::ui::Label* Label(const char* name) {
        return GameObject::Create(name)->AddComponent<platform::ui::Label>();
    }

    // The last shot: a smash goes downwards from its start.
    void LastShot(bool smash) {
        if (smash) {
            solver.MathTrajectory(20.0f, -20.0f, {0.5f, 2.8f, -1.5f}, {0.5f, 0.0f, 3.0f}, shuttle->GetDrag());
        } else {
            solver.MathTrajectory(10.0f, 20.0f, {0.0f, 1.0f, -5.0f}, {0.0f, 0.0f, 5.0f}, shuttle->GetDrag());
        }
        // The path must be computed and set before the shuttle starts along it. False tells
        // MoveStart that this is not the serve. No frames need to pass, since the judgement asks
        // about the shot and not about its flight.
        solver.SetTrajectoryLine();
        shuttle->MoveStart(false);
    }
    // A finished rally whose shuttle lies at the point.
    void Point(bool playerWon, Vector3 landing = {0.0f, 0.0f, 3.0f}) {
        // Placed first because TutorialCount reads where the shuttle lies. The default of z = 3 is
        // on the opponent's half; the player's half has negative z.
        shuttle->GetTransform().SetPosition(landing);
        tutorial->TutorialCount(playerWon);
    }
    void Begin(Type step) {
        // TutorialStart picks its step from this static, so it has to be set beforehand. Starting
        // again on the same tutorial resets the counts, which lets one test run through several
        // steps.
        TutorialManager::StartTutorialType = step;
        tutorial->TutorialStart([this] { ++endActions; });
    }
    // An empty handle counts as hidden. Just the object's own flag is read, so an inactive parent
    // goes unnoticed.
    bool Shown(const platform::Handle<GameObject>& object) const { return object && object->ActiveSelf(); }
    bool NextShown() const { return Shown(tutorial->nextButton); }
    std::string Count() const { return tutorial->countText->Text(); }
    std::string State() const { return tutorial->stateText->Text(); }
    // The failure text is usually drawn at random, so tests that script no draw accept any of the
    // four. Going through the text keys keeps this independent of the language.
    static bool IsFailureText(const std::string& text) {
        for (const char* key : {"85", "86", "87", "88"})
            if (text == Localization::GetText(key)) return true;
        return false;
    }

    RecordingTutorialMatch match;
    ShuttleTrajectoryPrediction solver{ShuttleTrajectorySettings::MatchScene()};
    Shuttle* shuttle = nullptr;
    TutorialManager* tutorial = nullptr;
    int endActions = 0;
};

}  // namespace

TEST_F(TutorialManagerTest, StartShowsTheStepCardAndHoldsTheMatchUntilTheDescriptionHasPlayed) {
    Begin(Type::Hit);
    EXPECT_FALSE(Shown(tutorial->pauseButton));
    EXPECT_TRUE(Shown(tutorial->tutorialUiParent));
    EXPECT_TRUE(Shown(tutorial->tutorialObje));
    EXPECT_FALSE(Shown(tutorial->tutorialSideArea));
    // The match stands still from the start of the step, before the player has tapped anything.
    EXPECT_TRUE(match.pause);
    EXPECT_TRUE(Shown(tutorial->tutorialTapFilter));
    EXPECT_FALSE(Shown(tutorial->judge));
    EXPECT_FALSE(NextShown());
    EXPECT_EQ(tutorial->startTitleText->Text(), Localization::GetText("tu1"));
    EXPECT_EQ(tutorial->desText->Text(), Localization::GetText("tu2"));
    EXPECT_FALSE(tutorial->startTitleText->Text().empty());
    EXPECT_EQ(tutorial->nextText->Text(), Localization::GetText("64"));
    EXPECT_EQ(Count(), "0/3");
    // The card waits for the tap: StartTap enables its animator, and the match is released when
    // the description has played.
    EXPECT_FALSE(tutorial->descriptionAnimation->Enabled());
    // Starting a step already reports progress, and 1 is the value for the first step.
    EXPECT_EQ(SaveData::TutorialStatusNum(), 1);

    tutorial->StartTap();
    EXPECT_FALSE(Shown(tutorial->tutorialTapFilter));
    EXPECT_TRUE(tutorial->descriptionAnimation->Enabled());
    // The wait is checked from both sides: 0.4 seconds in, the match is still held, and at 0.6 the
    // description of 0.5 is over.
    StepSeconds(kDescriptionTime - 0.1);
    EXPECT_TRUE(match.pause);
    StepSeconds(0.2);
    EXPECT_FALSE(match.pause);
    EXPECT_TRUE(Shown(tutorial->judge));
}

TEST_F(TutorialManagerTest, LosingEveryPointShowsTheNextButtonAfterOneAndAHalfTimesTheStepsPoints) {
    struct Case {
        Type step;
        int pointsBeforeButton;
    };
    // One and a half times the required points, rounded up: 3 gives 4.5 and so 5, 2 gives 3, and 5
    // gives 7.5 and so 8.
    for (const Case c : {Case{Type::Hit, 5}, Case{Type::SideHit, 3}, Case{Type::Smash, 8}}) {
        Begin(c.step);
        // The required total differs per step, so the label is remembered and compared instead of
        // spelled out.
        const std::string start = Count();
        for (int i = 1; i <= c.pointsBeforeButton; ++i) {
            Point(false);
            // Checked after each point, so a button that appears too early fails as well as one
            // that never comes.
            EXPECT_EQ(NextShown(), i == c.pointsBeforeButton) << static_cast<int>(c.step) << " point " << i;
        }
        EXPECT_EQ(Count(), start);
        EXPECT_EQ(tutorial->clearCount, 0);
    }
}

TEST_F(TutorialManagerTest, FailureTextNamesAShuttleOnThePlayersHalfAndOtherwiseDrawsOne) {
    Begin(Type::Hit);
    for (int r = 0; r < 4; ++r) {
        // A shuttle on the player's own half has its fixed text, so the result is the same for all
        // four scripted values.
        random.PushInt(r);
        Point(false, {0.0f, 0.0f, -2.0f});
        EXPECT_EQ(State(), Localization::GetText("87")) << r;
        random.PushInt(r);
        Point(false, {0.0f, 0.0f, 2.0f});
        // The texts lie in one array: a lost point picks from entries 4 to 7, a won one from 0 to
        // 3. A draw of 1 gives entry 5 after a loss and entry 1 after a win.
        EXPECT_EQ(State(), Localization::GetText(tutorial->judgeSts[r + 4])) << r;
        random.PushInt(r);
        Point(true);
        EXPECT_EQ(State(), Localization::GetText(tutorial->judgeSts[r])) << r;
    }
    EXPECT_TRUE(tutorial->stateText->GetGameObject().ActiveSelf());
    StepSeconds(0.6);
    // A newer judgement is timed from its own start.
    Point(true);
    // By now 1.2 seconds have passed since the first judgement but 0.6 since the second. A text
    // timed from the first would be gone, as it lasts less than 1.1 seconds.
    StepSeconds(0.6);
    EXPECT_TRUE(tutorial->stateText->GetGameObject().ActiveSelf());
    StepSeconds(0.5);
    EXPECT_FALSE(tutorial->stateText->GetGameObject().ActiveSelf());
}

TEST_F(TutorialManagerTest, SideHitNeedsOneWonPointOnEachSide) {
    Begin(Type::SideHit);
    EXPECT_TRUE(Shown(tutorial->tutorialSideArea));
    EXPECT_EQ(Count(), "0/2");
    Point(true, {0.0f, 0.0f, 3.0f});  // x = 0 takes the right-hand marker first
    EXPECT_TRUE(tutorial->sideTutorialClearCheck[0]);
    // A marker that has been hit disappears, which leaves the open side visible to the player.
    EXPECT_FALSE(Shown(tutorial->sideTutorialClearObje[0]));
    EXPECT_TRUE(Shown(tutorial->sideTutorialClearObje[1]));
    EXPECT_EQ(Count(), "1/2");
    // The right side is already done, so this won point adds nothing and even gets a failure text.
    Point(true, {1.0f, 0.0f, 3.0f});
    EXPECT_EQ(Count(), "1/2");
    EXPECT_TRUE(IsFailureText(State()));
    EXPECT_FALSE(NextShown());
    Point(true, {-1.0f, 0.0f, 3.0f});
    EXPECT_TRUE(tutorial->sideTutorialClearCheck[1]);
    EXPECT_EQ(Count(), "2/2");
    EXPECT_TRUE(NextShown());
}

TEST_F(TutorialManagerTest, AroundHitTakesTheFreeMarkerAtTheSplitDepth) {
    Begin(Type::AroundHit);
    EXPECT_TRUE(Shown(tutorial->tutorialAroundArea));
    // z = 2 is the border between the two depths and fits both markers. The first point takes
    // marker 2, and the same landing then takes marker 3 because it is the one still free.
    Point(true, {0.0f, 0.0f, 2.0f});
    EXPECT_TRUE(tutorial->sideTutorialClearCheck[2]);
    Point(true, {0.0f, 0.0f, 2.0f});
    EXPECT_TRUE(tutorial->sideTutorialClearCheck[3]);
    EXPECT_EQ(Count(), "2/2");
    EXPECT_TRUE(NextShown());
    // With both markers hit, any won point counts.
    Point(true, {0.0f, 0.0f, 5.0f});
    // The count may pass the required total: two points were needed and this is the third.
    EXPECT_EQ(tutorial->clearCount, 3);
}

TEST_F(TutorialManagerTest, SmashStepCountsOnlySmashes) {
    Begin(Type::Smash);
    // The shot has to be made before the point, because the point is judged by the shuttle's last
    // shot.
    LastShot(false);
    Point(true);
    EXPECT_EQ(Count(), "0/5");
    // The attempt is counted although the won point is not, so winning without a smash still
    // brings the next button closer.
    EXPECT_EQ(tutorial->checkCount, 1);
    EXPECT_TRUE(IsFailureText(State()));
    LastShot(true);
    Point(true);
    EXPECT_EQ(Count(), "1/5");
}

TEST_F(TutorialManagerTest, NextStepServesWithThePlayerOnlyInTheServeStep) {
    Begin(Type::Hit);
    for (int i = 0; i < 3; ++i) Point(true);
    ASSERT_TRUE(NextShown());
    // Progress is ten times the step plus one: step 1 stores 11 and step 4 stores 41.
    const std::vector<int> numbers{11, 21, 31, 41};
    for (int step = 1; step < TutorialManager::kStepCount; ++step) {
        // The later steps are left without any point won, since the call itself does not ask for
        // the count. The hidden button is what holds a player back.
        tutorial->NextTutortial();
        EXPECT_EQ(static_cast<int>(tutorial->NowTutorialType()), step);
        EXPECT_FALSE(NextShown());
        EXPECT_TRUE(match.pause);
        EXPECT_EQ(SaveData::TutorialStatusNum(), numbers[step - 1]);
    }
    // One request per move to a new step, in order, and none from Begin. The true is the move to
    // step 3.
    EXPECT_EQ(match.serves, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Count(), "0/5");
}

TEST_F(TutorialManagerTest, FinishingPaysOnceAndAReplayPaysNothing) {
    SaveData::SetDiamond(50);
    // The progress value of the last step, as a player arriving there would have it.
    SaveData::SetTutorialStatusNum(41);
    Begin(Type::Smash);
    // There is no step after this one, so the call ends the tutorial, opens the dialog and pays:
    // 50 + 1000 = 1050.
    tutorial->NextTutortial();
    EXPECT_TRUE(tutorial->tutorialEndDialog->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Shown(tutorial->judge));
    EXPECT_TRUE(match.pause);
    EXPECT_EQ(SaveData::Diamond(), 1050);
    EXPECT_EQ(SaveData::TutorialEnd(), 1);
    EXPECT_EQ(SaveData::TutorialStatusNum(), 100);
    EXPECT_TRUE(TitleManager::TutorialBackFlg);
    // The callback given to TutorialStart runs from the dialog's button, not when the dialog
    // opens.
    tutorial->TutorialEndButton();
    EXPECT_EQ(endActions, 1);

    // The same run pressing again, and a later run of the whole tutorial, pay nothing.
    tutorial->NextTutortial();
    // Lowered by hand, so that finding it still false at the end proves the replay did not raise
    // it.
    TitleManager::TutorialBackFlg = false;
    // The new component knows nothing of the first run, so the payout can only be held back by
    // what was saved.
    MakeTutorial();
    Begin(Type::Hit);
    EXPECT_EQ(SaveData::TutorialStatusNum(), 100);  // progress is not reported again
    Begin(Type::Smash);
    tutorial->NextTutortial();
    EXPECT_EQ(SaveData::Diamond(), 1050);
    EXPECT_FALSE(TitleManager::TutorialBackFlg);
}

TEST_F(TutorialManagerTest, ReplayFromTheSettingsNeitherLowersProgressNorMovesOn) {
    SaveData::SetTutorialStatusNum(31);
    // Set before Begin, which already labels the button differently for a replay: text "5" instead
    // of "64".
    TutorialManager::OnlyTutorial = true;
    Begin(Type::Hit);
    // The first step would report 1, but saved progress is never lowered here, so 31 stays.
    EXPECT_EQ(SaveData::TutorialStatusNum(), 31);
    EXPECT_EQ(tutorial->nextText->Text(), Localization::GetText("5"));
    for (int i = 0; i < 3; ++i) Point(true);
    platform::SceneManager::Register("Setting", 6, [] { GameObject::Create("SettingRoot"); });
    // Both the target scene and the cover templates have to be registered before the button is
    // pressed, because the press starts the scene change.
    SceneChangeEffect::RegisterCoverTemplates(0.25f);
    tutorial->NextTutortial();
    EXPECT_EQ(tutorial->NowTutorialType(), Type::Hit);
    EXPECT_TRUE(match.serves.empty());
    // Back to the settings screen instead of the next step.
    Step(12);
    // The change goes through the cover effect, so the new scene becomes active some frames after
    // the press and not within the call.
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Setting");
}
