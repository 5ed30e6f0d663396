#include "app/TitleManager.h"

#include "platform/StaticState.h"

namespace {

const bool g_registered = platform::StaticState::Register([] { TitleManager::ResetStatics(); });

}  // namespace

void TitleManager::ResetStatics() {
    (void)g_registered;
    ScreenFix = false;
    ScreenWidth = 0;
    ScreenHeight = 0;
    TutorialBackFlg = false;
    RateRankingRewardJson.reset();
}
