/*
 * Empties the interrupted-match marker and saves the store at once, so the change does not wait
 * for a later save; when the marker is already empty, nothing is written.
 */
#include "online/ResumeSequence.h"

#include <string>

#include "data/SaveData.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/StaticState.h"

namespace {
const bool kStaticsRegistered = platform::StaticState::Register([] { ResumeSequence::ResetStatics(); });
}  // namespace

void ResumeSequence::Resume() {
    (void)kStaticsRegistered;
    if (SaveData::GamePauseOnline().empty()) return;
    SaveData::SetGamePauseOnline(std::string());
    platform::Services::Store().Save();
    platform::Log::Error("中断再開");
}
