/*
 * Starts a match from a chosen mode: each function stores its choice in statics or save data, then
 * goes through StartMatch, which sets the battle type and loads the "Game" scene.
 */
#include "MatchStart.h"

#include "data/SaveData.h"
#include "match/modes/BoardManager.h"
#include "match/modes/TutorialManager.h"
#include "platform/SceneManager.h"

namespace MatchStart {

void StartMatch(GameController::BattleType mode) {
    GameController::BattleTypeSet = mode;
    platform::SceneManager::LoadScene("Game");
}

void StartBoardStage(int stageId) {
    // Set before StartMatch, because the scene load carries only a name and no stage id.
    BoardManager::BoardId = stageId;
    StartMatch(GameController::BattleType::Board);
}

void StartTutorial(int step) {
    TutorialManager::OnlyTutorial = false;
    // Steps count from 1, the enum values from 0: step 1 becomes 0, step 5 becomes 4.
    TutorialManager::StartTutorialType = static_cast<TutorialManager::TutorialType>(step - 1);
    StartMatch(GameController::BattleType::Tutorial);
}

void Start(const MatchRunOptions& options) {
    if (options.mode == "board") {
        StartBoardStage(options.stage);
    } else if (options.mode == "tutorial") {
        StartTutorial(options.step);
    } else if (options.mode == "bonus") {
        StartMatch(GameController::BattleType::BonusMode);
    } else {
        // Any other mode text, even an empty one, ends up here as a free battle.
        StartFreeBattle(options.CpuNumber(), options.LengthNumber());
    }
}

void StartFreeBattle(int cpuNumber, int lengthNumber) {
    // The launcher's dropdowns take their initial rows from these same two entries.
    SaveData::SetFreeLastSelectNumber(cpuNumber);
    SaveData::SetFreeLastSelectGameTime(lengthNumber);
    StartMatch(GameController::BattleType::FreeBattle);
}

}  // namespace MatchStart
