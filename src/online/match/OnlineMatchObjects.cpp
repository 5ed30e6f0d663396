/*
 * Builds the online objects under one stretched parent on the canvas and stores them in the
 * coordinator's fields. Clicks are bound to the coordinator's methods, so it decides what happens
 * and this code keeps no state. The start performance is linked in a chain: the coordinator holds
 * the effect, and the effect holds the coin toss.
 */
#include "online/match/OnlineMatchObjects.h"

#include "match/controller/SceneParts.h"
#include "online/OnlineGameController.h"
#include "online/match/CoinToss.h"
#include "online/match/OnlineStartEffect.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace OnlineMatchObjects {

using platform::GameObject;
using SceneParts::Button;
using SceneParts::HiddenChild;

void Build(OnlineGameController& coordinator, GameObject& canvas) {
    // The listeners copy this pointer and outlive Build, so the coordinator must still exist
    // whenever one of these buttons is clicked.
    OnlineGameController* c = &coordinator;
    GameObject* parent = SceneParts::Child("OnlineObjects", &canvas);
    parent->AddComponent<platform::ui::RectTransform>()->SetStretch(true);

    c->readyFilter = HiddenChild("ReadyFilter", parent);

    GameObject* giveUp = HiddenChild("GiveUpButton", parent);
    c->giveUpButton = giveUp;
    // The opening button sits inside the give-up object and the dialog beside it, so either can be
    // shown without the other.
    Button("GiveUpOpen", giveUp)->OnClick().AddListener([c] { c->GiveUpDialogOpen(true); });
    GameObject* giveUpDialog = HiddenChild("GiveUpDialog", parent);
    c->giveUpDialog = giveUpDialog;
    Button("GiveUpYes", giveUpDialog)->OnClick().AddListener([c] { c->ResignButton(); });
    Button("GiveUpNo", giveUpDialog)->OnClick().AddListener([c] { c->GiveUpDialogOpen(false); });

    c->disconnectLoseDialog = HiddenChild("DisconnectLoseDialog", parent);

    GameObject* waitingPause = HiddenChild("NetWaitingPauseButton", parent);
    c->netWaitingPauseButton = waitingPause;
    Button("NetWaitingPauseOpen", waitingPause)->OnClick().AddListener([c] { c->NetWaitingPause(true); });
    GameObject* waitingPauseDialog = HiddenChild("NetWaitingPauseDialog", parent);
    c->netWaitingPauseDialog = waitingPauseDialog;
    Button("NetWaitingPauseClose", waitingPauseDialog)->OnClick().AddListener([c] { c->NetWaitingPause(false); });
    Button("ResetButton", waitingPauseDialog)->OnClick().AddListener([c] { c->ResetButton(); });
    c->netWaitingDialog = HiddenChild("NetWaitingDialog", parent);
    c->netEnemyFoundDialog = HiddenChild("NetEnemyFoundDialog", parent);

    c->enemyGiveUpEffect = HiddenChild("EnemyGiveUpEffect", parent);
    c->debugLagText = HiddenChild("DebugLagText", parent);
    c->seasonChangeDialog = HiddenChild("SeasonChangeDialog", parent);

    GameObject* start = SceneParts::Child("OnlineStartEffect", parent);
    auto* effect = start->AddComponent<OnlineStartEffect>();
    auto* toss = SceneParts::Child("CoinToss", start)->AddComponent<CoinToss>();
    // The toss component's own object is made with Child, not HiddenChild; only the picture below
    // it starts hidden, until AnimationStart shows it.
    toss->tossObject = HiddenChild("Coin", &toss->GetGameObject());
    effect->coinToss = toss;
    c->onlineStartEffect = effect;
}

}  // namespace OnlineMatchObjects
