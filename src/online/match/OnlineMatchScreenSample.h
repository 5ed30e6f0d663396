#pragma once

// The online match screen's pieces laid over an empty court, each in the state a player sees
// it, as scenes of their own for screenshots: the player cards of the start, play with the
// timer, the stamps, the antennas and a connection notice, and the result screen with the
// opponent's rematch balloon. Reachable with --scene and the names below.
namespace OnlineMatchScreenSample {

inline constexpr const char* StartSceneName = "OnlineMatchStartSample";
inline constexpr const char* PlaySceneName = "OnlineMatchPlaySample";
inline constexpr const char* ResultSceneName = "OnlineMatchResultSample";

void RegisterScenes();

}  // namespace OnlineMatchScreenSample
