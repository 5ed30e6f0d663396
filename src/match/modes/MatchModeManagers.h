#pragma once

class GameController;
class MatchScenePieces;
namespace platform {
class GameObject;
}

// Builds the manager of the match's mode (battle board, tutorial or bonus stage) with the
// panels and markers it drives, and hands it to the scene's pieces. A free battle builds none.
namespace MatchModeManagers {
void Build(GameController& controller, MatchScenePieces& pieces, platform::GameObject* canvas);
}
