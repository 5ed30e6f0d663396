/*
 * Builds the stored tuning values from one table and settles percentage chances against them. The
 * table macro is expanded twice here, into the row list that Table returns and into the accessors,
 * so a new row reaches both. The remaining switches are plain static variables; of these only
 * OnlineForceReconnectUse is loaded and saved, by its own pair of methods.
 */
#include "data/ServerSave.h"

#include "platform/Services.h"
#include "platform/StaticState.h"

namespace {

const bool g_registered = platform::StaticState::Register([] { ServerSave::ResetStatics(); });

constexpr StoredValueInfo kTable[] = {SERVER_SAVE_VALUES(STORED_VALUE_INFO)};

int DrawPercent() { return platform::Services::Random().RangeInclusive(0, 99); }

}  // namespace

#define SERVER_SAVE_DEFINE(name, key, kind, def) STORED_VALUE_ACCESSORS(ServerSave, name, key, kind, def)
SERVER_SAVE_VALUES(SERVER_SAVE_DEFINE)
#undef SERVER_SAVE_DEFINE

int ServerSave::RateDialogUse = 0;
int ServerSave::RateDialogShowCount = 3;
int ServerSave::TitleRateDialogUse = 0;
int ServerSave::TitleRateDialogShowCount = 3;
int ServerSave::OnlineForceReconnectUse = 1;
int& ServerSave::OnlineForceReconnectUseSub = ServerSave::OnlineForceReconnectUse;

void ServerSave::LoadOnlineForceReconnectUseSave() {
    OnlineForceReconnectUse = platform::Services::Store().GetInt(OnlineForceReconnectUseKey, 1);
}

void ServerSave::RecordOnlineForceReconnectUseSave() {
    auto& store = platform::Services::Store();
    store.SetInt(OnlineForceReconnectUseKey, OnlineForceReconnectUse);
    store.Save();
}

bool ServerSave::IsResultBoostParcentRewardUse() { return DrawPercent() < ResultBoostParcentReward(); }

bool ServerSave::IsDiamondRingParcentPointUse() {
    const int r = DrawPercent();
    // A stored 10 gives 30, so draws 0 to 29 pass; 33 gives 99, which still fails on a draw of 99.
    return 3.0f * static_cast<float>(DiamondRingParcentPoint()) > static_cast<float>(r);
}

bool ServerSave::IsDiamondRingParcentRewardUse() { return DrawPercent() < DiamondRingParcentReward(); }

std::span<const StoredValueInfo> ServerSave::Table() { return kTable; }

// Puts back the in-memory switches only, to the values they are defined with;
// OnlineForceReconnectUseSub follows because it refers to the same int.
void ServerSave::ResetStatics() {
    RateDialogUse = 0;
    RateDialogShowCount = 3;
    TitleRateDialogUse = 0;
    TitleRateDialogShowCount = 3;
    OnlineForceReconnectUse = 1;
}
