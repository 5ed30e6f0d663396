#pragma once

// Registers every scene of the game with the running host, by name and build index. Each
// folder that owns a scene adds its line here.
namespace GameScenes {

void RegisterAll();

}  // namespace GameScenes
