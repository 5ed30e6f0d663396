#pragma once

#include <cstdint>

// The stored quality level: the match scene can render at a lower resolution without
// anti-aliasing. Nothing in the game sets the level; it travels with the account's save.
enum class Quality : std::int32_t { High = 0, Normal = 1, Low = 2 };

class QualityManager {
public:
    static inline int DefaultScreenWidth = 0;
    static inline int DefaultScreenHeight = 0;

    static Quality NowQuality();
    static void SetNowQuality(Quality quality);

    // Records the screen's size once per run.
    static void Init();
    // The match scene ("Game") takes the level's resolution; every other scene the recorded one.
    static void QualityChange();
    static void ResolutionSet();
    static void ResolutionReset();

    static void ResetStatics();

private:
    static inline bool init = false;
};
