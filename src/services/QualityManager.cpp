/*
 * Applies the saved quality level to the screen's resolution and anti-aliasing. QualityChange
 * records the starting size through Init, then uses ResolutionSet in the match scene and
 * ResolutionReset elsewhere. Both work from the recorded size, so Init has to run before either is
 * called directly.
 */
#include "services/QualityManager.h"

#include <algorithm>

#include "data/SaveData.h"
#include "data/SceneName.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/StaticState.h"

namespace {

const bool g_registered = platform::StaticState::Register([] { QualityManager::ResetStatics(); });

constexpr int HighAntiAliasing = 8;
// The lower levels render the match at most this many pixels high.
constexpr float ReducedHeight = 1024.0f;

}  // namespace

Quality QualityManager::NowQuality() { return static_cast<Quality>(SaveData::ConfigQuality()); }

void QualityManager::SetNowQuality(Quality quality) { SaveData::SetConfigQuality(static_cast<int>(quality)); }

void QualityManager::Init() {
    (void)g_registered;
    // The size is taken once, because reading it again after a reduction would make the reduced
    // size the new default.
    if (init) return;
    init = true;
    DefaultScreenWidth = platform::Screen::Width();
    DefaultScreenHeight = platform::Screen::Height();
}

void QualityManager::QualityChange() {
    Init();
    if (platform::SceneManager::GetActiveScene().name == ToString(SceneName::Game)) ResolutionSet();
    else ResolutionReset();
}

void QualityManager::ResolutionSet() {
    if (NowQuality() == Quality::High) {
        ResolutionReset();
        platform::QualitySettings::SetAntiAliasing(HighAntiAliasing);
        return;
    }
    platform::QualitySettings::SetAntiAliasing(0);
    // A 1080 x 2048 screen gets 1024 / 2048 = 0.5 and so 540 x 1024, while the min keeps a lower
    // screen at its own size. The height check avoids a division by zero.
    const float scale = DefaultScreenHeight > 0 ? std::min(ReducedHeight / static_cast<float>(DefaultScreenHeight), 1.0f) : 1.0f;
    platform::Screen::SetResolution(static_cast<int>(scale * static_cast<float>(DefaultScreenWidth)),
                                    static_cast<int>(scale * static_cast<float>(DefaultScreenHeight)), true);
}

void QualityManager::ResolutionReset() {
    platform::Screen::SetResolution(DefaultScreenWidth, DefaultScreenHeight, true);
    platform::QualitySettings::SetAntiAliasing(NowQuality() == Quality::High ? HighAntiAliasing : 0);
}

void QualityManager::ResetStatics() {
    init = false;
    DefaultScreenWidth = 0;
    DefaultScreenHeight = 0;
}
