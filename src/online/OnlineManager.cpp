#include "online/OnlineManager.h"

#include "data/ServerSave.h"
#include "platform/StaticState.h"

namespace {
const bool kStaticsRegistered = platform::StaticState::Register([] { OnlineManager::ResetStatics(); });
}  // namespace

void OnlineManager::ResetStatics() {
    (void)kStaticsRegistered;
    OnlineFlg = false;
    IsInitializeEnd = false;
    IsServeSetEnd = false;
    instance_ = nullptr;
}

bool OnlineManager::IsBeta() { return ServerSave::OnlineBeta() == 1; }
