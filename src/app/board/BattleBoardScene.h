#pragma once

class BattleBoardSelectManager;

// The battle-board screen's scene: level and gauge, the board list with its countdown and
// redraw, the equipped racket, the moves and the start.
namespace BattleBoardScene {

inline constexpr const char* Name = "BattleBoard";
inline constexpr int BuildIndex = 8;

BattleBoardSelectManager* Build();

}  // namespace BattleBoardScene
