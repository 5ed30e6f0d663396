/*
 * Shows one racket in the list: a table row fills the tile, a level of 0 hides it, and taps go to
 * the manager by list position.
 */
#include "app/rackets/RacketSelectNode.h"

#include "app/rackets/RacketSelectManager.h"
#include "app/rackets/RacketStatusCheck.h"
#include "data/ModelInfomation.h"

void RacketSelectNode::RacketDataSet(const RacketMst& row) {
    RacketSetBase::RacketDataSet(row);
    // level is read only after the base call has taken the row; SelectRacketFrame later skips a
    // tile whose activeOn is false.
    activeOn = level > 0;
    GetGameObject().SetActive(activeOn);
    if (auto* picture = racketIcon.Get()) {
        if (const ModelInfomation* catalogue = ModelInfomation::Instance()) picture->SetSprite(catalogue->GetRacketSprite(row.id));
    }
    if (auto* check = racketStatusCheck.Get()) check->Initialize(row.id);
    ShowRarityEffects(rarityEffectBack, row.rarity);
    ShowRarityEffects(rarityEffectFront, row.rarity);
}

void RacketSelectNode::NodeSelect() {
    if (RacketSelectManager* manager = racketSelectManager.Get()) manager->SelectRacketChange(nodeNumber);
}

void RacketSelectNode::RacketStatusCheck() {
    if (auto* check = racketStatusCheck.Get()) check->RacketStatusCheckAction();
}

void RacketSelectNode::SelectRacketFrame(int chosen, int equipped) {
    if (!activeOn) return;
    // chosen is a list position, equipped a racket number, so the two are not interchangeable.
    if (auto* frame = selectFrame.Get()) frame->SetActive(chosen == nodeNumber);
    if (auto* frame = setFrame.Get()) frame->SetActive(equipped == racketNumber);
}
