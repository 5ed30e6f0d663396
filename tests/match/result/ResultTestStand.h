/*
 * Builds a complete result dialog for tests: one root object, child objects for the references the
 * dialog needs, and a scripted match link. The constructor wires everything; a test then changes
 * match or the scores, drives result and reads visibility through Shown. The ScoreManager is the
 * same object the dialog refers to, so SetScores works on it after construction too. RewardStart
 * runs none of its actions, so the video's progress is entirely in the test's hands. The
 * destructor removes the whole tree through the root.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/result/MedalDialog.h"
#include "match/result/Result.h"
#include "match/result/ResultMatchLink.h"
#include "match/result/ResultScore.h"
#include "match/controller/ScoreManager.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

// The mode and online records of a finished match, with the reward video's actions kept for
// the test to run.
class ScriptedMatch : public ResultMatchLink {
public:
    // Plain fields back the overrides below, so a test can change them at any time and the next
    // call returns the new value.
    bool freeBattle = true;
    bool board = false;
    int boardId = 1;
    std::optional<ResultOnlineData> online;
    // League thresholds by rate: league k + 1 from leagueRates[k] on.
    std::vector<int> leagueRates{0, 500, 1000};

    // Counts the RewardStart calls, because a second call overwrites the stored actions and would
    // leave no other trace.
    int rewardStarts = 0;
    // RewardStart fills these, so a test must have the dialog start the video before it runs one
    // of them.
    Action reward, start, close;

    bool IsFreeBattle() const override { return freeBattle; }
    bool IsBoard() const override { return board; }
    int BoardId() const override { return boardId; }
    void RewardStart(Action rewardAction, Action startAction, Action closeAction) override {
        ++rewardStarts;
        reward = std::move(rewardAction);
        start = std::move(startAction);
        close = std::move(closeAction);
    }
    std::optional<ResultOnlineData> OnlineData() const override { return online; }
    int LeagueIdFromRate(int rate) const override {
        // The last threshold that is not above the rate wins, so leagueRates must ascend. With 0,
        // 500 and 1000, a rate of 700 passes the first two and gives league 2, and exactly 1000
        // gives 3. A rate below the first threshold, or an empty list, gives 1.
        int id = 1;
        for (std::size_t i = 0; i < leagueRates.size(); ++i)
            if (leagueRates[i] <= rate) id = static_cast<int>(i) + 1;
        return id;
    }
};

// The result dialog with every scene reference filled, as the match scene builds it.
struct ResultStand {
    static constexpr float kAnimationSeconds = 0.5f;

    static std::shared_ptr<const platform::AnimatorController> Clip() {
        // A new controller for each call, with one layer and one state, so every animator of the
        // stand plays for the same known time.
        auto clip = std::make_shared<platform::AnimatorController>();
        platform::AnimatorLayerSpec layer;
        layer.states.push_back({"Play", kAnimationSeconds, false, 1.0f, {}});
        clip->layers.push_back(std::move(layer));
        return clip;
    }

    template <typename T>
    T* Make(const char* name, bool active = true) {
        // Parents to root, so root must exist before the first call. The active flag is set before
        // the component is added, so with false the component joins an object that is already
        // inactive.
        auto* object = platform::GameObject::Create(name, &root->GetTransform());
        object->SetActive(active);
        return object->AddComponent<T>();
    }
    platform::GameObject* Object(const char* name, bool active = true) {
        auto* object = platform::GameObject::Create(name, &root->GetTransform());
        object->SetActive(active);
        return object;
    }
    platform::Animator* Animated(const char* name) {
        auto* animator = Make<platform::Animator>(name);
        animator->SetRuntimeAnimatorController(Clip());
        return animator;
    }
    // The panel starts hidden, but its rows and labels are children of root, not of the panel.
    // Hiding or showing the panel therefore leaves their own active flags alone.
    ResultScore* Panel(const char* name) {
        auto* panel = Make<ResultScore>(name, false);
        for (int i = 0; i < ResultScore::kRows; ++i) {
            const auto row = static_cast<std::size_t>(i);
            panel->scores[row] = Make<platform::ui::CanvasGroup>("Row");
            panel->player1ScoreTexts[row] = Make<platform::ui::Label>("P1");
            panel->player2ScoreTexts[row] = Make<platform::ui::Label>("P2");
        }
        panel->player1GameCountText = Make<platform::ui::Label>("P1Games");
        panel->player2GameCountText = Make<platform::ui::Label>("P2Games");
        return panel;
    }

    ResultStand() {
        // Must come first, since Make and Object attach their children to root.
        root = platform::GameObject::Create("Result");
        rootHandle = root;
        result = root->AddComponent<Result>();
        scores = Make<ScoreManager>("ScoreManager");
        scores->Initialize(21, 1);
        // The default match is a single game, won 21 to 10 by the player. Tests that need another
        // result call SetScores again.
        SetScores({21}, {10}, {true});
        result->scoreManager = scores;
        // The dialog keeps a pointer into this stand, which is why the stand can't be copied: a
        // copy's dialog would still point at the first stand's match.
        result->matchLink = &match;
        result->resultDialog = Object("ResultDialog", false);
        // The win panel comes first and the lose panel second. playerText and enemyText below
        // follow the same order.
        result->resultScores = {Panel("WinScore"), Panel("LoseScore")};
        result->nextLevelButton = Object("NextLevel");
        result->freeBattleFooter = Object("FreeFooter", false);
        result->battleBoardFooter = Object("BoardFooter", false);
        medal = Make<MedalDialog>("MedalDialog", false);
        // The order sets the index of each picture: 0 bronze, 1 silver, 2 gold. All start hidden.
        for (const char* name : {"Bronze", "Silver", "Gold"}) medal->medals.push_back(Make<platform::ui::Picture>(name, false));
        result->medalDialog = medal;
        result->tapFilter = Object("TapFilter", false);
        result->coinBonusIcon = Object("CoinBonus", false);
        result->getCoinText = Make<platform::ui::Label>("GetCoin");
        result->newHaveCoin = Make<platform::ui::Label>("HaveCoin");
        result->getCoinParent = Object("CoinLine", false);
        result->pointParent = Object("PointLine", false);
        result->pointText = Make<platform::ui::Label>("Point");
        result->onlineParent = Object("Online", false);
        result->offlineFooters = {Object("OfflineFooter1"), Object("OfflineFooter2")};
        result->buttonParent = Object("Buttons");
        result->playerText = {Make<platform::ui::Label>("PlayerWin"), Make<platform::ui::Label>("PlayerLose")};
        result->enemyText = {Make<platform::ui::Label>("EnemyWin"), Make<platform::ui::Label>("EnemyLose")};
        result->rateUpAnimator = Animated("RateUp");
        result->rateUpText = Make<platform::ui::Label>("RateUpText");
        result->rateUpPlusText = Make<platform::ui::Label>("RateUpPlus");
        result->rateDownAnimator = Animated("RateDown");
        result->rateDownText = Make<platform::ui::Label>("RateDownText");
        result->rateDownPlusText = Make<platform::ui::Label>("RateDownPlus");
        result->ratePerfectBonus = Object("Perfect");
        result->gradeChangeAnimator = Animated("Grade");
        result->gradeChangeBeforeImage = Make<platform::ui::Picture>("GradeBefore");
        result->gradeChangeAfterImage = Make<platform::ui::Picture>("GradeAfter");
        result->leagueUpAnimator = Animated("LeagueUp");
        result->leagueUpBeforeImage = Make<platform::ui::Picture>("LeagueUpBefore");
        result->leagueUpAfterImage = Make<platform::ui::Picture>("LeagueUpAfter");
        result->leagueDownAnimator = Animated("LeagueDown");
        result->leagueDownBeforeImage = Make<platform::ui::Picture>("LeagueDownBefore");
        result->leagueDownAfterImage = Make<platform::ui::Picture>("LeagueDownAfter");
        result->rewardButton = Object("RewardButton", false);
        result->rewardHintDialog = Object("RewardHint");
        result->rewardGetDialog = Object("RewardGet", false);
        result->rewardGetNumText = Make<platform::ui::Label>("RewardGetNum");
        result->rewardVideoIconImage = Make<platform::ui::Picture>("RewardVideoIcon");
        result->rewardVideoIconSprite = "video_icon";
        result->rewardIconImage = Make<platform::ui::Picture>("RewardIcon");
        result->rewardIconSprite = "coin_icon";
    }

    // The match's per-game points and the winner of each game (true: the player).
    void SetScores(std::vector<int> player1, std::vector<int> player2, std::vector<bool> winners) {
        // Index i of all three lists is the same game. The winner is not worked out from the
        // points, so the caller must keep the lists consistent.
        scores->SetPlayer1GameScores(std::move(player1));
        scores->SetPlayer2GameScores(std::move(player2));
        scores->GameGetIsPlayer1 = std::move(winners);
    }
    // Replaces the whole list with one game and leaves the other side's points and the winner
    // flags as they were. After construction, SetPlayer1Points(25) gives 25 to 10, still marked as
    // won by the player.
    void SetPlayer1Points(int points) { scores->SetPlayer1GameScores({points}); }
    void SetPlayer2Points(int points) { scores->SetPlayer2GameScores({points}); }

    ~ResultStand() {
        // Asks the handle rather than the raw root pointer, because a test may already have
        // destroyed the tree. The destructor body runs before the members go, so match still
        // exists while the dialog is being destroyed.
        if (platform::GameObject* object = rootHandle.Get()) platform::Object::DestroyImmediate(object);
    }
    ResultStand(const ResultStand&) = delete;
    ResultStand& operator=(const ResultStand&) = delete;

    // Reads the object's own flag only, so an object under a hidden parent still counts as shown.
    static bool Shown(const platform::Handle<platform::GameObject>& object) { return object->ActiveSelf(); }
    template <typename T>
    static bool Shown(const platform::Handle<T>& component) {
        return component->GetGameObject().ActiveSelf();
    }
    // A raw pointer can't be deduced as a Handle<T>, so pictures held by plain pointer need this
    // overload.
    static bool Shown(const platform::ui::Picture* picture) { return picture->GetGameObject().ActiveSelf(); }

    ScriptedMatch match;
    platform::GameObject* root = nullptr;
    platform::Handle<platform::GameObject> rootHandle;
    Result* result = nullptr;
    ScoreManager* scores = nullptr;
    MedalDialog* medal = nullptr;
};
