/*
 * Fills the racket details dialog from one table row and shows it; Close only hides it, so the
 * same object serves the next racket.
 */
#include "app/rackets/RacketDetails.h"

#include "data/GaugeAction.h"
#include "data/ModelInfomation.h"
#include "platform/GameObject.h"

void RacketDetails::RacketDataSet(const RacketMst& row) {
    // Runs first because the skill level and the four stats shown below are kept by the base
    // class, not computed here.
    RacketSetBase::RacketDataSet(row);
    GetGameObject().SetActive(true);
    if (auto* label = racketNameText.Get()) label->SetText(RacketName(row));
    if (auto* label = skillGuideText.Get()) label->SetText(SkillGuide(row));
    if (auto* label = skillLevelText.Get()) label->SetText(SkillLevelString(skillLevel));
    // The picture's box is laid out square, so the picture keeps its proportions.
    if (auto* picture = racketIcon.Get()) {
        if (const ModelInfomation* catalogue = ModelInfomation::Instance()) picture->SetSprite(catalogue->GetRacketSprite(row.id));
    }
    GaugeAction::StatusText(power, speed, stamina, control, powerStatusText.Get(), speedStatusText.Get(),
                            staminaStatusText.Get(), controlStatusText.Get());
}

void RacketDetails::Close() { GetGameObject().SetActive(false); }
