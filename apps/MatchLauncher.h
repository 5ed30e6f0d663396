#pragma once

#include "match/controller/GameController.h"
#include "match/controller/MatchRunOptions.h"

// The desktop game's start for now: a small launcher screen to choose what to play, until the
// title screen takes its place.
namespace MatchLauncher {

constexpr const char* SceneName = "Launcher";

// Registers the launcher scene (once per host).
void Register();

// Opens a free battle against the CPU row cpuNumber at the match-length row lengthNumber, as
// the free-battle screen does: the choices are stored, the application root is made (once) and
// the match scene loads at the end of the frame.
void StartFreeBattle(int cpuNumber, int lengthNumber);
// Opens the battle-board stage of that id.
void StartBoardStage(int stageId);
// Opens the tutorial at step 1 to 5.
void StartTutorial(int step);
// Opens what the command line chose: a free battle, a board stage, the tutorial or the bonus stage.
void Start(const MatchRunOptions& options);
// Opens the match scene in the given mode (its statics already set by the caller).
void StartMatch(GameController::BattleType mode);

}  // namespace MatchLauncher
