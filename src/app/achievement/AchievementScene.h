#pragma once

class AchievementManager;

// The achievements screen's scene: the header, the vertical list of goals and the reward dialog.
namespace AchievementScene {

inline constexpr const char* Name = "Achievement";
inline constexpr int BuildIndex = 7;
// Height of one goal row, canvas units.
inline constexpr float RowHeight = 190.0f;

inline constexpr const char* RewardSampleName = "AchievementReward";

// Builds the screen in the active scene; null without a running host.
AchievementManager* Build();
// The screen with its reward dialog open, to look at it (--scene AchievementReward).
void RegisterSamples();

}  // namespace AchievementScene
