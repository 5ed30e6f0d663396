#pragma once

#include <array>
#include <string>

#include "match/modes/GimmickList.h"

// The names of the court gimmick kinds for the battle-board selection screen, in the three
// languages (index = kind).
class GimmickCheck {
public:
    static const std::array<std::string, 3> GimmickNameJp;
    static const std::array<std::string, 3> GimmickNameEn;
    static const std::array<std::string, 3> GimmickNameCn;

    // In the current language; the empty text (logged) for a kind that does not exist.
    static std::string GetGimmickName(GimmickList gimmick);
    static std::string GetGimmickName(int gimmick) { return GetGimmickName(static_cast<GimmickList>(gimmick)); }
};
