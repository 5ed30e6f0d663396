#pragma once

#include "app/rackets/RacketSetBase.h"

// The equipped racket as the free-battle, battle-board and online lobby screens show it: the
// icon, level, stars, meters and the name of the racket's skill.
class RacketSet : public RacketSetBase {
public:
    platform::Handle<platform::ui::Label> racketName;

    using RacketSetBase::RacketDataSet;
    void RacketDataSet(const RacketMst& row) override;
    void DataUpdate() override { RacketSetBase::DataUpdate(); }
    // The row the player has equipped (the first row for a stored index outside the table).
    void ShowEquipped();
};
