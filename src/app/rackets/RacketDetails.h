#pragma once

#include "app/rackets/RacketSetBase.h"

// The details dialog of one racket: name, skill level out of ten, the skill's guide, the
// picture and the four stats as numbers and meters. Setting a row shows the dialog.
class RacketDetails : public RacketSetBase {
public:
    platform::Handle<platform::ui::Label> racketNameText;
    platform::Handle<platform::ui::Label> skillLevelText;
    platform::Handle<platform::ui::Label> skillGuideText;
    platform::Handle<platform::ui::Label> powerStatusText;
    platform::Handle<platform::ui::Label> speedStatusText;
    platform::Handle<platform::ui::Label> staminaStatusText;
    platform::Handle<platform::ui::Label> controlStatusText;

    using RacketSetBase::RacketDataSet;
    void RacketDataSet(const RacketMst& row) override;
    void DataUpdate() override { RacketSetBase::DataUpdate(); }
    void Close();
};
