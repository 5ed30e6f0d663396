#pragma once

#include <memory>
#include <string>

#include "data/AchieveType.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

class BonusModeManager;
class ButtonTutorialManager;
class GeneralController;
class HelpCheck;
class IncentiveManager;
class LifeRecoveryDialog;
class LoginBonusManager;
class NewsManager;
class RateRankingRewardJson;
class RateRewardDialog;
class ReviewManager;
namespace Redezoriv {
class OnlineInfoJson;
}

// The title (home) screen: the buttons to every other screen, the online entry with its life
// display and beta badge, and the chain that runs at each opening: server-set settings, the
// promotion dialog, the login bonus, the season reward and the online availability check. It
// records the run's screen size, which other scenes restore.
class TitleManager : public platform::Component {
public:
    // ---- scene references ----
    platform::Handle<ButtonTutorialManager> buttonTutorialManager;
    platform::Handle<LoginBonusManager> loginBonusManager;
    platform::Handle<RateRewardDialog> rewardDialog;
    platform::Handle<platform::GameObject> exitDialog;
    platform::Handle<::HelpCheck> helpCheck;
    platform::Handle<platform::GameObject> achieveCheck;
    platform::Handle<platform::GameObject> tutorialDialog;
    platform::Handle<BonusModeManager> bonusModeManager;
    platform::Handle<platform::GameObject> rankingButton;
    platform::Handle<platform::GameObject> rankingFlag;
    platform::Handle<GeneralController> generalController;
    platform::Handle<ReviewManager> secondRateDialog;
    platform::Handle<IncentiveManager> incentiveManager;
    platform::Handle<NewsManager> newsManager;
    platform::Handle<LifeRecoveryDialog> lifeRecoveryDialog;
    platform::Handle<platform::GameObject> lifeRecoveryButton;
    platform::Handle<platform::ui::Label> lifeText;
    platform::Handle<platform::ui::Label> lifeTimeText;
    platform::Handle<platform::GameObject> onlineButton;
    platform::Handle<platform::GameObject> betaIcon;
    platform::Handle<platform::GameObject> helpButton;
    platform::Handle<platform::GameObject> userPageButton;
    // The debug panel, its inner group of buttons, the button that shows the group and the
    // board experience label.
    platform::Handle<platform::GameObject> debugParent;
    platform::Handle<platform::GameObject> debugInner;
    platform::Handle<platform::GameObject> debugActiveChangeButton;
    platform::Handle<platform::ui::Label> nowExp;

    // ---- per visit ----
    bool lifeTimeCount = false;
    bool lifeMax = false;
    bool lifeCheckStart = false;
    int addCoin = 1000;
    int addDiamod = 1000;

    // ---- statics of the run ----
    // The screen size the title recorded on its first visit (pixels); valid once ScreenFix is set.
    static inline bool ScreenFix = false;
    static inline int ScreenWidth = 0;
    static inline int ScreenHeight = 0;
    // Set by the tutorial when it is left after its first completion; the title screen reads
    // and clears it when it is entered next.
    static inline bool TutorialBackFlg = false;
    // An online info reply reached the title in this run; never cleared.
    static inline bool IsTitleOnlineReceiveSuccess = false;
    // The debug panel's inner group is shown.
    static inline bool DebugInnerActive = false;
    // A season reward the online lobby received and holds for the title; shown and cleared by
    // the chain.
    static std::shared_ptr<::RateRankingRewardJson> RateRankingRewardJson();
    static void SetRateRankingRewardJson(std::shared_ptr<::RateRankingRewardJson> reward);

    static TitleManager* Instance() { return instance_; }
    // How far the player has come on one kind of goal (the achievements' shared measure; tests
    // put a double in its place).
    static inline int (*achieveMeasure)(AchieveType) = nullptr;

    // ---- button handlers ----
    void GameMove();
    void BattleBoardMove();
    void BonusStageMove();
    void HelpCheck();
    void AchieveMove();
    void RacketSelectMove();
    void TutorialStart();
    void TutorialSkip();
    void CoinShopMove();
    void OnlineMatchingButton();
    void LifeRecoveryDialogActive();
    void BackEndDialog();
    void ExitAction() {}

    // ---- the chain ----
    // The login bonus is done (error false) or its server call failed (error true).
    void LoginBonusEndCheck(bool error);
    void SettingsReceived();
    void OnlineDataReceived();
    platform::Coroutine OnlineCheck();
    void OnlineInfoReceived(std::shared_ptr<Redezoriv::OnlineInfoJson> reply);
    void SetOnlineUI();
    void LifeCheck();
    void BetaCheck();
    void AchieveClearCheck();
    void IconCheck();
    platform::Coroutine GetScreenValue();

    // ---- debug panel ----
    void DebugInitizlie();
    void CoinAdd();
    void DiamondAdd();
    void CoinReset();
    void DiamondReset();
    void GameReset();
    void DebugActiveChange();
    void DebugModeChange();
    void AllRacketOpen();
    void AllRacketReset();
    void UserLevelUp();
    void UserLevelDown();
    void UserExpUp();
    void OnlineBattleDataReset();
    void DebugOnlineLifeRecovery();
    void DebugUseLife();
    void DebugAdReward();
    void DebugResetNewsButton();
    // The gate's and the login bonus's own debug buttons, kept on this panel only.
    void DebugBonusTimeReset();
    void DebugLogin();

    // The remaining beta time as the log writes it: "{days}日hh:m:ss".
    static std::string BetaRestText(double seconds);

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Initialize();
    void StartChain();
    void HideOnlineEntries();
    void ShowExp();

    static inline TitleManager* instance_ = nullptr;
};
