#pragma once

// The match as the player sees it at its telling moments, as scenes of their own for
// screenshots: both sides played by the CPU's logic, the match stood still once the moment has
// come (a rally in flight, a smash just hit, a shuttle just landed, a board stage's gimmicks in
// play, the bonus stage's targets in play). Reachable with --scene and the names below.
namespace MatchLookSample {

inline constexpr const char* RallySceneName = "MatchRallySample";
inline constexpr const char* SmashSceneName = "MatchSmashSample";
inline constexpr const char* LandingSceneName = "MatchLandingSample";
inline constexpr const char* BoardSceneName = "MatchBoardSample";
inline constexpr const char* BonusSceneName = "MatchBonusSample";

void RegisterScenes();

}  // namespace MatchLookSample
