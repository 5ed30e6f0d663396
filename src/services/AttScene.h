#pragma once

// The first scene "ATT": the tracking-consent step, which goes on to the main scene.
namespace AttScene {

constexpr const char* Name = "ATT";
constexpr int BuildIndex = 13;

void Build();

}  // namespace AttScene
