/*
 * Shows one racket through the base class, then adds the two parts the base leaves out: the
 * catalogue's icon and, in racketName, the skill's name.
 */
#include "app/rackets/RacketSet.h"

#include "data/ModelInfomation.h"
#include "data/MstData.h"
#include "data/SaveData.h"

void RacketSet::RacketDataSet(const RacketMst& row) {
    RacketSetBase::RacketDataSet(row);
    if (auto* picture = racketIcon.Get()) {
        if (const ModelInfomation* catalogue = ModelInfomation::Instance()) picture->SetSprite(catalogue->GetRacketIcon(row.id));
    }
    if (auto* label = racketName.Get()) label->SetText(SkillName(row));
}

void RacketSet::ShowEquipped() { RacketDataSet(MstData::RacketMstAt(SaveData::SelectRacketNumber())); }
