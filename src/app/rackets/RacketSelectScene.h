#pragma once

class RacketDetails;
class RacketSelectManager;
namespace platform {
class GameObject;
}

// The racket selection screen's scene: the owned rackets' list, equip and strengthen buttons,
// the strengthening dialog with its video button, the details dialog and the debug panel.
namespace RacketSelectScene {

constexpr const char* Name = "RacketSelect";
constexpr int BuildIndex = 4;

RacketSelectManager* Build();
// The racket details dialog under a screen's root, for every screen that shows a racket's details.
RacketDetails* BuildDetailsDialog(platform::GameObject& root);

// The screen with one of its dialogs open on the racket table's first row (the not-enough
// dialog and the video confirmation over the strengthening dialog), to look at them
// (--scene NAME, the screenshots): registered outside the game's build order.
constexpr const char* StrengthenSampleName = "RacketSelectStrengthen";
constexpr const char* DetailsSampleName = "RacketSelectDetails";
constexpr const char* NotEnoughSampleName = "RacketSelectNotEnough";
constexpr const char* VideoConfirmSampleName = "RacketSelectVideoConfirm";
void RegisterSamples();

}  // namespace RacketSelectScene
