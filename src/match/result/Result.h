#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "match/result/ResultMatchLink.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

class MedalDialog;
class ResultScore;
class ScoreManager;

// The match result dialog of the match scene. When the match ends it pays the coins of an
// offline match into the wallet, decides the free-battle medal, shows the ranking points and
// offers the reward video that pays the coins a second time; 2.7 s later it opens with the
// per-game score table and, online, plays the rate, grade and league changes.
//
// Result.cpp holds the offline payout and the opening, ResultOnline.cpp the online sequence.
class Result : public platform::Component {
public:
    using Action = std::function<void()>;

    // Coins per point the player scores in a free battle: kCoinBase + ⌊kCoinPerCpuId × CPU id⌋.
    static constexpr int kCoinBase = 8;
    static constexpr float kCoinPerCpuId = 0.15f;
    // Medal values; a stored value above kMedalGold is left as it is.
    static constexpr int kMedalBronze = 1;
    static constexpr int kMedalSilver = 2;
    static constexpr int kMedalGold = 3;
    // How long the touch cover holds before the medal pop-up opens.
    static constexpr float kMedalDialogDelay = 2.0f;
    // The online sequence's pauses: before the rate change, and around the count-up.
    static constexpr float kRateChangeDelay = 4.15f;
    static constexpr float kRateCountPause = 0.3f;
    // A rise of this much or more earns the perfect bonus mark.
    static constexpr int kRatePerfectBonus = 100;
    // The video's entry in the play history.
    static constexpr int kBoostVideoTypeId = 2;
    static constexpr const char* kRankingPointSuffix = "pt";

    // ---- scene references, in declaration order ----
    platform::Handle<platform::GameObject> resultDialog;
    std::vector<platform::Handle<ResultScore>> resultScores;  // by outcome: 0 won, 1 lost
    platform::Handle<ScoreManager> scoreManager;
    platform::Handle<platform::GameObject> nextLevelButton;
    platform::Handle<platform::GameObject> freeBattleFooter;
    platform::Handle<platform::GameObject> battleBoardFooter;
    platform::Handle<MedalDialog> medalDialog;
    platform::Handle<platform::GameObject> tapFilter;
    platform::Handle<platform::GameObject> coinBonusIcon;
    platform::Handle<platform::ui::Label> getCoinText;
    platform::Handle<platform::ui::Label> newHaveCoin;
    platform::Handle<platform::GameObject> getCoinParent;
    platform::Handle<platform::GameObject> pointParent;
    platform::Handle<platform::ui::Label> pointText;
    platform::Handle<platform::GameObject> onlineParent;
    std::vector<platform::Handle<platform::GameObject>> offlineFooters;
    platform::Handle<platform::GameObject> buttonParent;
    std::vector<platform::Handle<platform::ui::Label>> playerText;
    std::vector<platform::Handle<platform::ui::Label>> enemyText;
    platform::Handle<platform::Animator> rateUpAnimator;
    platform::Handle<platform::ui::Label> rateUpText;
    platform::Handle<platform::ui::Label> rateUpPlusText;
    platform::Handle<platform::Animator> rateDownAnimator;
    platform::Handle<platform::ui::Label> rateDownText;
    platform::Handle<platform::ui::Label> rateDownPlusText;
    platform::Handle<platform::GameObject> ratePerfectBonus;
    platform::Handle<platform::Animator> gradeChangeAnimator;
    platform::Handle<platform::ui::Picture> gradeChangeBeforeImage;
    platform::Handle<platform::ui::Picture> gradeChangeAfterImage;
    platform::Handle<platform::Animator> leagueUpAnimator;
    platform::Handle<platform::ui::Picture> leagueUpBeforeImage;
    platform::Handle<platform::ui::Picture> leagueUpAfterImage;
    platform::Handle<platform::Animator> leagueDownAnimator;
    platform::Handle<platform::ui::Picture> leagueDownBeforeImage;
    platform::Handle<platform::ui::Picture> leagueDownAfterImage;
    platform::Handle<platform::GameObject> rewardButton;
    platform::Handle<platform::GameObject> rewardHintDialog;
    platform::Handle<platform::GameObject> rewardGetDialog;
    platform::Handle<platform::ui::Label> rewardGetNumText;
    platform::Handle<platform::ui::Picture> rewardVideoIconImage;
    std::string rewardVideoIconSprite;
    platform::Handle<platform::ui::Picture> rewardIconImage;
    std::string rewardIconSprite;
    // The match's mode, video placement and online records; a match without them when null.
    ResultMatchLink* matchLink = nullptr;

    // ---- run-time state ----
    bool isEffectTest = false;
    int getCoin = 0;
    int oldMedal = 0;
    int nowMedalNum = 0;
    bool getMedal = false;
    bool videoShown = false;

    // Once, when the match ends: win 0 the player won, 1 lost; getPoint the match's ranking points.
    void ResultPointSet(int win, int enemyId, int getPoint, bool isOnline);
    // 2.7 s later: opens the dialog, then runs resultEndAction (may be empty).
    void ResultSet(int win, int maxGameCount, int enemyId, const Action& resultEndAction);
    // The offer button: starts the reward video.
    void VideoShow();
    // Debug button: the online sequence plays fixed figures.
    void DebugEffectOnButton() { isEffectTest = true; }

    // Ranking points count (are shown, and posted by the match) only for a win with points
    // while the server has rankings switched on.
    static bool RankingPointActive(int win, int getPoint);
    // Coins per point the player scores in a free battle against this CPU, before doubling.
    static int FreeBattleCoinPerPoint(int enemyId);

protected:
    void Update() override { RewardCheck(); }

private:
    ResultMatchLink& Match();
    int Player1AllPoint() const;
    int Player2AllPoint() const;
    // Shows or hides a scene reference's object; a reference the scene left empty is skipped.
    template <typename T>
    static void SetShown(const platform::Handle<T>& reference, bool shown) {
        if (T* target = reference.Get()) {
            if constexpr (std::is_same_v<T, platform::GameObject>)
                target->SetActive(shown);
            else
                target->GetGameObject().SetActive(shown);
        }
    }
    static void SetText(const platform::Handle<platform::ui::Label>& label, std::string text) {
        if (label) label->SetText(std::move(text));
    }
    static void SetSprite(const platform::Handle<platform::ui::Picture>& picture, std::string sprite) {
        if (picture) picture->SetSprite(std::move(sprite));
    }

    // ---- offline payout and opening (Result.cpp) ----
    void OfflineGetCheck(int win, int enemyId, int getPoint);
    int GetCoinCount(bool playerWin, int enemyId);
    void GetCoin();
    void RankingPointSet(int win, int getPoint);
    void FreeBattleWin(int enemyId);
    void FooterSet(int win);
    void VideoInit();
    void RewardCheck();
    void GetItem();
    void SoundMuteSet();
    void VideoCloseAction();
    void SoundMuteRelease();
    platform::Coroutine MedalGetCheck(int medalNum, int oldMedalNum);

    // ---- online sequence (ResultOnline.cpp) ----
    void OnlineUiSet();
    void InitializeOnlineResultEffect();
    platform::Coroutine OnlineResultEffectRoutine();
    platform::Coroutine OnlineResultEffectSteps();
    platform::Coroutine RateChange(int oldRate, int newRate);
    platform::Coroutine GradeChange(int oldGrade, int newGrade);
    platform::Coroutine LeagueChange(int oldRate, int newRate);

    bool isOnline_ = false;
    // The match has been paid; a repeated call must not pay it twice.
    bool pointSet_ = false;
    // The boost has been paid for this match; a second reward pays nothing.
    bool boostPaid_ = false;
    ResultMatchLink noMatch_;
};
