#pragma once

class MainManager;

// The main scene "Main": the application root with its loading overlay.
namespace MainScene {

constexpr const char* Name = "Main";
constexpr int BuildIndex = 0;

// RootOnly: the root with its overlay and dialogs, no start-up (scripted matches, tests);
// SignIn: the game's whole start-up (ad mediation, sign-in, banner, retention event).
enum class StartUp { RootOnly, SignIn };

// Builds the scene into the host's active scene; returns the root's component. Beside the
// root's object: the loading overlay, the communication failure dialog "CommunicationFailureDialog"
// (buttons "RetryButton" and "GameEndButton"), the debug console, the iOS object and the
// banner's object "AdBanner" (inactive until the root starts the banner).
MainManager* Build(StartUp startUp = StartUp::RootOnly);

}  // namespace MainScene
