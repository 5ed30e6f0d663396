#pragma once

// The online match screen's pieces laid over an empty court, each in the state a player sees
// it, as scenes of their own for screenshots: the player cards of the start, play with the
// timer, the stamps, the antennas and a connection notice, and the result screen with the
// opponent's rematch balloon, and the match scene's result after an online match. Reachable with
// --scene and the names below.
namespace OnlineMatchScreenSample {

inline constexpr const char* StartSceneName = "OnlineMatchStartSample";
inline constexpr const char* PlaySceneName = "OnlineMatchPlaySample";
inline constexpr const char* ResultSceneName = "OnlineMatchResultSample";
// The match scene just after an online match won: the result dialog plays the rate rise, the
// grade change and the league change of fixed records (about 6.5 s to the grade change), then
// the result screen's buttons appear.
inline constexpr const char* RateSceneName = "OnlineMatchResultRateSample";

void RegisterScenes();

}  // namespace OnlineMatchScreenSample
