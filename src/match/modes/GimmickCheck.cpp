/*
 * Turns a gimmick kind into its display name by using the kind as an index into the current
 * language's table.
 */
#include "match/modes/GimmickCheck.h"

#include "data/Language.h"
#include "platform/Log.h"

const std::array<std::string, 3> GimmickCheck::GimmickNameJp = {"ギミックなし", "得点ボーナス", "球速変化"};
const std::array<std::string, 3> GimmickCheck::GimmickNameEn = {"Non gimmick", "Target bonus", "Speed change"};
const std::array<std::string, 3> GimmickCheck::GimmickNameCn = {"无精打采", "奖金", "球速变化"};

std::string GimmickCheck::GetGimmickName(GimmickList gimmick) {
    const int index = static_cast<int>(gimmick);
    // The integer overload casts unchecked numbers, so the range is tested here. All three tables
    // hold three names, so one size serves for each.
    if (index < 0 || index >= static_cast<int>(GimmickNameJp.size())) {
        platform::Log::Error("GimmickCheck: no name for gimmick kind " + std::to_string(index));
        return {};
    }
    const auto i = static_cast<std::size_t>(index);
    switch (Language::NowLanguage) {
        case Language::LANGUAGE::Japanese:
            return GimmickNameJp[i];
        case Language::LANGUAGE::English:
            return GimmickNameEn[i];
        // Any language other than Japanese and English gets the Chinese name.
        default:
            return GimmickNameCn[i];
    }
}
