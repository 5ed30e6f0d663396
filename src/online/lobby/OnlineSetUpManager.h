#pragma once

#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

class BattleDataManager;
class GameTimeManager;
class LifeRecoveryDialog;
class NameDialog;
class RacketSet;
class RateRankingRewardJson;

// The online lobby: the equipped racket, the life a match costs, the battle history and the
// friend-match length; it starts a random or a friend match once every gate has passed.
class OnlineSetUpManager : public platform::Component {
public:
    // A random match: 3 points a game, one game.
    static constexpr const char* RandomRule = "3_1";
    // A friend password needs more UTF-16 units than this.
    static constexpr int FriendPasswordMinExclusive = 3;

    platform::Handle<platform::GameObject> debugObject;
    platform::Handle<BattleDataManager> battleDataManager;
    platform::Handle<platform::ui::InputField> friendPasswordInputField;
    platform::Handle<platform::ui::Label> friendPassErrorText;
    platform::Handle<platform::GameObject> updateDialog;
    platform::Handle<platform::GameObject> maintenanceDialog;
    platform::Handle<platform::GameObject> onlinePenaltyDialog;
    platform::Handle<platform::GameObject> onlineLimitDialog;
    platform::Handle<RacketSet> racketSetting;
    platform::Handle<NameDialog> nameDialog;
    platform::Handle<GameTimeManager> gameTimeManager;
    platform::Handle<platform::ui::Label> useLifeText;
    platform::Handle<platform::GameObject> communicationFailureDialog;
    platform::Handle<platform::GameObject> rewardTitleMoveDialog;
    platform::Handle<LifeRecoveryDialog> lifeRecoveryDialog;
    platform::Handle<platform::GameObject> lifeRecoveryButton;
    platform::Handle<platform::GameObject> betaIcon;
    bool lifeCheckStart = false;
    // The life held and the time to the next point, kept current on the screen.
    platform::Handle<platform::ui::Label> lifeText;
    platform::Handle<platform::ui::Label> recoveryTimeText;

    // Button handlers.
    void GameStartButton();
    void FriendGameStartButton();
    void NameChange();
    void LifeRecoveryDialogActive();
    void RacketSelectMove();
    void TitleMove();

    // The gates before pairing, in order; the first that stops ends the attempt.
    void StartMatching();
    void ConfirmMatching();

    // How the season reward is asked for: the ranking server by default; tests put a double
    // in its place (empty puts the default back).
    using SeasonCheck = std::function<void(std::function<void(std::shared_ptr<RateRankingRewardJson>)>, std::function<void()>)>;
    static void SetSeasonCheck(SeasonCheck check);

protected:
    void Start() override;
    void Update() override;

private:
    platform::Coroutine OnlineReset();
    void LifeButtonUpdate();
};
