#pragma once

#include "match/controller/GameController.h"
#include "match/controller/MatchRunOptions.h"

// Straight into a match from the command line (badminton --mode ...), past the title.
namespace MatchStart {

// Opens a free battle against the CPU row cpuNumber at the match-length row lengthNumber, as
// the free-battle screen does: the choices are stored and the match scene loads at the end of
// the frame (the application root, made in the main scene, is kept across the load).
void StartFreeBattle(int cpuNumber, int lengthNumber);
// Opens the battle-board stage of that id.
void StartBoardStage(int stageId);
// Opens the tutorial at step 1 to 5.
void StartTutorial(int step);
// Opens what the command line chose: a free battle, a board stage, the tutorial or the bonus stage.
void Start(const MatchRunOptions& options);
// Opens the match scene in the given mode (its statics already set by the caller).
void StartMatch(GameController::BattleType mode);

}  // namespace MatchStart
