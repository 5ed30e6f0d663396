#pragma once

#include <memory>

#include "platform/Component.h"

class RateRankingRewardJson;

// The title (home) screen. The statics below are what other screens read of it; the screen
// itself comes with the menus.
class TitleManager : public platform::Component {
public:
    // The screen size the title screen recorded (pixels), from which the match scene scales;
    // valid once ScreenFix is set.
    static inline bool ScreenFix = false;
    static inline int ScreenWidth = 0;
    static inline int ScreenHeight = 0;
    // Set by the tutorial when it is left after its first completion; the title screen reads
    // and clears it when it is entered next.
    static inline bool TutorialBackFlg = false;
    // A season reward the lobby found waiting; the title screen pays it.
    static inline std::shared_ptr<::RateRankingRewardJson> RateRankingRewardJson;

    static void ResetStatics();
};
