#pragma once

namespace SceneChangeEffect {

inline constexpr const char* FadeInOutPath = "SceneChangeEffect/FadeInOut";
inline constexpr const char* FadeCanvasGroupPath = "SceneChangeEffect/FadeCanvasGroup";

// Alpha step per frame of the covers the game ships: 20 frames each way, a third of a second
// at 60 frames per second, long enough to read as a fade and short enough not to hold a player.
inline constexpr float CoverSpeed = 0.05f;

// Registers the two cover templates with the running host's resources: a black full-screen
// picture (FadeInOut) and a black full-screen picture under a canvas group (FadeCanvasGroup),
// both on a canvas drawn over every screen so that presses during a change hit the cover.
void RegisterCoverTemplates(float speed = CoverSpeed);

}  // namespace SceneChangeEffect
