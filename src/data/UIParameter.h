#pragma once

#include <vector>

#include "data/TsvAsset.h"

// Timing values of the online start performance, read from the asset "UIParameter" (rows of
// field name and seconds). A field the asset leaves out, or gives an unreadable value, keeps
// its default.
class UIParameter {
public:
    static constexpr const char* AssetName = "UIParameter";

    float userInfoWaitTime = 2.0f;  // nothing reads it
    float coinTossWaitTime = 2.0f;  // pause between the player cards and the coin toss

    static UIParameter FromRows(const std::vector<TsvAsset::Row>& rows);
    // Loaded on first use; a missing asset logs an error and gives the defaults.
    static const UIParameter& Instance();
    static void ResetStatics();
};
