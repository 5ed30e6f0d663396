#pragma once

class RacketSelectManager;

// The racket selection screen's scene: the owned rackets' list, equip and strengthen buttons,
// the strengthening dialog with its video button, the details dialog and the debug panel.
namespace RacketSelectScene {

constexpr const char* Name = "RacketSelect";
constexpr int BuildIndex = 4;

RacketSelectManager* Build();

}  // namespace RacketSelectScene
