#include "online/OnlineGameController.h"

#include "platform/StaticState.h"

namespace {
const bool kStaticsRegistered = platform::StaticState::Register([] { OnlineGameController::ResetStatics(); });
}  // namespace

void OnlineGameController::Initialize(GameController* controller) {
    (void)kStaticsRegistered;
    instance_ = this;
    turnCount = 0;
    gameController_ = controller;
}

void OnlineGameController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}
