#pragma once

class FreeBattleManager;

// The free-battle screen's scene: the level-group drop-down, the opponent grid with medals,
// the match-length chooser, the medal total, the equipped racket, the moves and the start.
namespace FreeBattleScene {

inline constexpr const char* Name = "FreeBattle";
inline constexpr int BuildIndex = 3;
// Medal pictures per opponent: bronze, silver, gold.
inline constexpr int MedalPictures = 3;

inline constexpr const char* GroupsSampleName = "FreeBattleGroups";

FreeBattleManager* Build();
// The screen with its level-group list open (--scene FreeBattleGroups).
void RegisterSamples();

}  // namespace FreeBattleScene
