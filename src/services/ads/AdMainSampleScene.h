#pragma once

// The ad sample scene "AdMainSample": one row of load, show and toggle buttons per spot, each
// on its own launcher, over a text of every call and event, newest first. It starts the ad
// framework when nothing has yet (a later start does nothing).
namespace AdMainSampleScene {

constexpr const char* Name = "AdMainSample";
constexpr int BuildIndex = 40;

void Build();

}  // namespace AdMainSampleScene
