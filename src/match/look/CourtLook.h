#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/Color.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

class GameController;
class MatchScenePieces;
struct GameSceneSettings;
namespace platform {
class GameObject;
}

// How the match scene looks when drawn: the court floor with its lines, the net, the players'
// bodies and rackets, the shuttle and its shadow, the rings, the path line and the effects'
// bursts, all as simple solids named by mesh and colour. Looks only: nothing here takes part in
// play, so the match runs the same with or without it.
namespace CourtLook {

// Painted line width on the floor, in metres, inside the boundary each line marks. A touch
// wider than a real court's 4 cm so the far lines still read on a phone screen from the near
// baseline.
inline constexpr float kLineWidth = 0.06f;
// The court's outer edges: the doubles side lines and the back lines.
float DoublesHalfWidth(const GameSceneSettings& settings);
float BackLine(const GameSceneSettings& settings);
// The short service line's distance from the net.
float ShortServiceLine(const GameSceneSettings& settings);

// The scoreboard's band along the top of the screen, as a share of its height: nothing of the
// match's screens is laid out under it.
inline constexpr float kScoreBandHeight = 0.08f;

inline constexpr platform::Vector3 kPlayer1Color{0.20f, 0.45f, 0.95f};
inline constexpr platform::Vector3 kPlayer2Color{0.95f, 0.30f, 0.25f};

// The racket's look, in metres in its "RacketLook" object's space: the handle from the grip (the
// object's origin) straight up, the flat oval head on its end, overlapping it a little so no
// gap opens between them at any angle.
inline constexpr float kRacketHandleLength = 0.4f;
inline constexpr float kRacketHandleWidth = 0.05f;
inline constexpr float kRacketHeadHeight = 0.3f;
inline constexpr float kRacketHeadWidth = 0.24f;
inline constexpr float kRacketJoinOverlap = 0.02f;
// Where the head's centre is, above the grip.
inline constexpr float kRacketHeadCentre = kRacketHandleLength + kRacketHeadHeight * 0.5f - kRacketJoinOverlap;

// The hit zone's colour, drawn round the shuttle while a swipe can hit it: a hot pink that
// nothing else on the court wears, so the eye (and a test's eye) finds it at once.
inline constexpr platform::Color kHitZoneColor{1.0f, 0.15f, 0.75f, 1.0f};

// A child drawn as a shape, placed and sized in its parent's space.
platform::GameObject* Solid(const char* name, platform::GameObject* parent, const char* mesh, platform::Vector3 position,
                            platform::Vector3 scale, platform::Color color, platform::Vector3 euler = {});
// The rotation that turns straight down onto the direction.
platform::Quaternion DownTo(platform::Vector3 direction);

// Puts a point first in a list of the newest points (a trail, a swipe's path), dropping the
// oldest when the list is full; returns how many the list now holds.
template <std::size_t N>
int PushNewest(std::array<platform::Vector3, N>& points, int count, platform::Vector3 point) {
    std::copy_backward(points.begin(), points.end() - 1, points.end());
    points[0] = point;
    return std::min(count + 1, static_cast<int>(N));
}

// Dresses the scene built around the controller (call inside the scene's build).
void Dress(GameController& controller, MatchScenePieces& pieces, const GameSceneSettings& settings);

}  // namespace CourtLook
