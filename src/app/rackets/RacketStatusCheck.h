#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

class RacketDetails;

// The details trigger of a racket tile: opens the scene's details dialog for its racket.
class RacketStatusCheck : public platform::Component {
public:
    platform::Handle<RacketDetails> racketDetailsDialog;
    int racketId = 0;

    void Initialize(int id) { racketId = id; }
    // The dialog shows the row of racketId, the first row when no row has that id.
    void RacketStatusCheckAction();
};
