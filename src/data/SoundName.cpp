/*
 * Turns sound enum values into the clip names by which the sound player looks them up. Both Name
 * overloads index a constant table through one shared, range-checked helper. Table order must
 * match the enum order, since the value itself is the index; a swapped pair would compile and play
 * the wrong clip.
 */
#include "data/SoundName.h"

#include <array>

namespace {

constexpr std::array<std::string_view, SoundName::BgmCount> kBgmNames = {
    "BGM_Title", "BGM_BattleFree", "BGM_FreeSelect", "BGM_BoardBattle",
};

constexpr std::array<std::string_view, SoundName::SeCount> kSeNames = {
    "SE_ButtonNormal", "SE_ButtonCancel", "SE_PlayerPoint", "SE_EnemyPoint", "SE_ShuttleFall", "SE_Net",
    "SE_MedalGet", "SE_RacketStrengthen", "SE_PurchaseCoin", "SE_PurchaseDia", "SE_HitNormal", "SE_HitNormal2",
    "SE_HitNormal3", "SE_HitServe", "SE_HitSmash", "SE_Shake", "SE_Shake2", "SE_Move", "SE_Move2", "ME_Gacha",
    "ME_StartUp", "ME_GameStart", "ME_ResultWin", "ME_ResultLose", "SE_CoinToss", "SE_Stamp", "SE_Rank_Up",
    "SE_League_Up", "SE_League_Down", "SE_Enemy_Discovery", "SE_OnlineBattle_Button", "SE_ReBattle_Receive",
    "SE_Battle_Card_Move", "ME_Online_Battle_Start",
};

template <std::size_t N>
std::string NameAt(const std::array<std::string_view, N>& names, std::int32_t value) {
    // The sign is tested before the cast, which would turn a negative value into a huge index. For
    // effects, 33 is the last valid value, and 34 returns the text "34".
    if (value < 0 || static_cast<std::size_t>(value) >= N) return std::to_string(value);
    return std::string(names[static_cast<std::size_t>(value)]);
}

}  // namespace

std::string SoundName::Name(Bgm value) { return NameAt(kBgmNames, static_cast<std::int32_t>(value)); }
std::string SoundName::Name(Se value) { return NameAt(kSeNames, static_cast<std::int32_t>(value)); }
