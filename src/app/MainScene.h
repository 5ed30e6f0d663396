#pragma once

class MainManager;

// The main scene "Main": the application root with its loading overlay.
namespace MainScene {

constexpr const char* Name = "Main";
constexpr int BuildIndex = 0;

// Builds the scene into the host's active scene; returns the root's component.
MainManager* Build();

}  // namespace MainScene
