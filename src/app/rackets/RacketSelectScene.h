#pragma once

class RacketSelectManager;

// The racket selection screen's scene: the owned rackets' list, equip and strengthen buttons,
// the strengthening dialog with its video button, the details dialog and the debug panel.
namespace RacketSelectScene {

constexpr const char* Name = "RacketSelect";
constexpr int BuildIndex = 4;

RacketSelectManager* Build();

// The screen with one of its dialogs open on the racket table's first row (the not-enough
// dialog and the video confirmation over the strengthening dialog), to look at them
// (--scene NAME, the screenshots): registered outside the game's build order.
constexpr const char* StrengthenSampleName = "RacketSelectStrengthen";
constexpr const char* DetailsSampleName = "RacketSelectDetails";
constexpr const char* NotEnoughSampleName = "RacketSelectNotEnough";
constexpr const char* VideoConfirmSampleName = "RacketSelectVideoConfirm";
void RegisterSamples();

}  // namespace RacketSelectScene
