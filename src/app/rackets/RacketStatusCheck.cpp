/*
 * Finds the racket's row by id when the action runs and hands it to the details dialog, if there
 * is one.
 */
#include "app/rackets/RacketStatusCheck.h"

#include "app/rackets/RacketDetails.h"
#include "data/MstData.h"

void RacketStatusCheck::RacketStatusCheckAction() {
    RacketDetails* details = racketDetailsDialog.Get();
    if (!details) return;
    const auto& rows = MstData::RacketMsts();
    details->RacketDataSet(rows[static_cast<std::size_t>(MstData::RacketMstNumberFromId(racketId))]);
}
