#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// Names of the game's clips. A value's name is the name of its clip in the sound pool.
struct SoundName {
    enum class Bgm : std::int32_t { BGM_Title, BGM_BattleFree, BGM_FreeSelect, BGM_BoardBattle };

    // Values starting ME_ are jingles, played with SoundManager::PlayMe.
    enum class Se : std::int32_t {
        SE_ButtonNormal, SE_ButtonCancel, SE_PlayerPoint, SE_EnemyPoint, SE_ShuttleFall, SE_Net,
        SE_MedalGet, SE_RacketStrengthen, SE_PurchaseCoin, SE_PurchaseDia, SE_HitNormal, SE_HitNormal2,
        SE_HitNormal3, SE_HitServe, SE_HitSmash, SE_Shake, SE_Shake2, SE_Move, SE_Move2, ME_Gacha,
        ME_StartUp, ME_GameStart, ME_ResultWin, ME_ResultLose, SE_CoinToss, SE_Stamp, SE_Rank_Up,
        SE_League_Up, SE_League_Down, SE_Enemy_Discovery, SE_OnlineBattle_Button, SE_ReBattle_Receive,
        SE_Battle_Card_Move, ME_Online_Battle_Start,
    };

    static constexpr int BgmCount = 4;
    static constexpr int SeCount = 34;

    // "None" of the scene components that name a clip.
    static constexpr std::int32_t None = std::numeric_limits<std::int32_t>::min();

    // The value's name; a value outside the list gives its decimal number, which names no clip.
    static std::string Name(Bgm value);
    static std::string Name(Se value);
};
