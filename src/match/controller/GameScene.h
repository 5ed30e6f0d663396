#pragma once

#include "match/controller/GameSceneSettings.h"

class GameController;

// The match scene "Game": the match controller with its online coordinator, both rackets and
// their cameras, the serve anchors, the chairs, the court set, the ring template and its video
// offer, the pause dialog, the match-length label, the landing mark and the debug objects.
namespace GameScene {

constexpr const char* Name = "Game";
constexpr int BuildIndex = 2;

// Builds the scene into the host's active scene; returns the controller.
GameController* Build(const GameSceneSettings& settings = GameSceneSettings::BuiltIn());

}  // namespace GameScene
