#pragma once

class SettingManager;

// The settings scene "Setting": the switches, the language, the tutorial picker and the way
// back to the title.
namespace SettingScene {

constexpr const char* Name = "Setting";
constexpr int BuildIndex = 6;

SettingManager* Build();

}  // namespace SettingScene
