#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

class DialogOpenClose;
class Shuttle;
class TutorialMatchLink;

// The tutorial inside the match scene: five short exercises against the first CPU, each with a
// title card, a description, a running count and a judgement after every point. The title
// screen starts it from the first step; the settings screen replays one step and returns.
// Finishing the last step for the first time marks the tutorial done and pays its reward.
class TutorialManager : public platform::Component {
public:
    enum class TutorialType : int { Hit = 0, SideHit = 1, AroundHit = 2, Serve = 3, Smash = 4 };
    static constexpr int kStepCount = 5;
    // The stored progress once the tutorial is finished.
    static constexpr int kFinishedNumber = 100;
    static constexpr int kRewardDiamonds = 1000;
    // A player who lost this many times the step's points may move on anyway.
    static constexpr float kGiveUpFactor = 1.5f;
    // The depth on the CPU's half that splits short from deep landings in the AroundHit step.
    static constexpr float kAroundDepth = 2.0f;
    static constexpr float kJudgeShowTime = 1.0f;

    // ---- statics, written by the screen that opens the match ----
    static TutorialType StartTutorialType;
    static bool OnlyTutorial;

    // ---- per-step tables, indexed by the step ----
    std::array<int, kStepCount> tutorialTypeNumber{1, 11, 21, 31, 41};
    std::array<std::string, kStepCount> titleSts{"tu1", "tu3", "tu11", "tu5", "tu7"};
    std::array<std::string, kStepCount> desSts{"tu2", "tu4", "tu12", "tu6", "tu8"};
    std::array<std::string, 8> judgeSts{"81", "82", "83", "84", "85", "86", "87", "88"};
    std::array<int, kStepCount> clearMaxCounts{3, 2, 2, 3, 5};

    // ---- scene references ----
    TutorialMatchLink* gameController = nullptr;
    platform::Handle<platform::GameObject> tutorialUiParent;
    platform::Handle<platform::GameObject> tutorialObje;
    platform::Handle<platform::GameObject> tutorialSideArea;
    platform::Handle<platform::GameObject> tutorialAroundArea;
    Shuttle* shuttle = nullptr;
    platform::Handle<platform::GameObject> pauseButton;
    platform::Handle<platform::Animator> startAnimation;
    platform::Handle<platform::ui::Label> startTitleText;
    platform::Handle<platform::Animator> descriptionAnimation;
    platform::Handle<platform::GameObject> descriptionMoveObje;
    platform::Handle<platform::GameObject> tutorialTapFilter;
    platform::Handle<platform::ui::Label> desTitleText;
    platform::Handle<platform::ui::Label> desText;
    platform::Handle<platform::GameObject> judge;
    platform::Handle<platform::ui::Label> countText;
    platform::Handle<platform::ui::Label> stateText;
    platform::Handle<platform::GameObject> nextButton;
    platform::Handle<platform::ui::Label> nextText;
    platform::Handle<DialogOpenClose> tutorialEndDialog;
    platform::Handle<platform::GameObject> surveEffect;

    // ---- run-time state ----
    TutorialType tutorialTypeSet = TutorialType::Hit;
    int checkCount = 0;
    int clearCount = 0;
    int clearMaxCount = 0;
    std::function<void()> tutorialEndAction;
    // Two side targets, then two depth targets; hit ones stay hit for this scene run.
    std::array<bool, 4> sideTutorialClearCheck{};
    std::array<platform::Handle<platform::GameObject>, 4> sideTutorialClearObje;
    platform::CoroutineHandle judgeOffWaitPlay;
    bool tutorialNotEnd = false;

    TutorialType NowTutorialType() const { return tutorialTypeSet; }

    // The match set-up starts the tutorial; the action runs when the player leaves through
    // the final dialog.
    void TutorialStart(std::function<void()> endAction);
    // After every finished rally, with whether the player won the point.
    void TutorialCount(bool pointIsPlayer1);
    // The tap cover's press: the description plays and the step begins.
    void StartTap();
    // The next button.
    void NextTutortial();
    // The final dialog's button.
    void TutorialEndButton();
    // Bound in the scene: holds the match while a dialog shows.
    void TutorialDialogActive(bool active);

    static void ResetStatics();

private:
    int Step() const { return static_cast<int>(tutorialTypeSet); }
    void TutorialSet();
    void JudgeTextSet(bool clear);
    void CountTextSet();
    // The step's judgement of a point the player won: true when it counts.
    bool WonPointCounts();
    bool HitMarker(int first, bool firstSide, bool secondSide);
    void PayFirstCompletion();
    void Pause(bool pause);
    platform::Coroutine JudgeOffWait();
    platform::Coroutine StartWait();
};
