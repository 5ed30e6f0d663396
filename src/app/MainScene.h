#pragma once

class MainManager;

// The main scene "Main": the application root with its loading overlay.
namespace MainScene {

constexpr const char* Name = "Main";
constexpr int BuildIndex = 0;

enum class StartUp { RootOnly, SignIn };

// Builds the scene into the host's active scene; returns the root's component. The game's
// main scene signs the player in when the root starts; scenes run on their own (scripted
// matches, tests) make the root alone.
MainManager* Build(StartUp startUp = StartUp::RootOnly);

}  // namespace MainScene
