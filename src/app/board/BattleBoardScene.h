#pragma once

class BattleBoardSelectManager;

// The battle-board screen's scene: level and gauge, the board list with its countdown and
// redraw, the equipped racket, the moves and the start.
namespace BattleBoardScene {

inline constexpr const char* Name = "BattleBoard";
inline constexpr int BuildIndex = 8;

inline constexpr const char* RedrawSampleName = "BattleBoardRedraw";
inline constexpr const char* NotEnoughSampleName = "BattleBoardNotEnough";

BattleBoardSelectManager* Build();
// The screen with the redraw dialog, or the not-enough dialog over it, open (--scene NAME).
void RegisterSamples();

}  // namespace BattleBoardScene
