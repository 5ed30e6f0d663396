#pragma once

class RecordManager;

// The record screen's scene: the player's icon and name with the rename and icon buttons, the
// offline record with its reset, the online record with the league and grade badges, and the
// help, reset and icon dialogs.
namespace RecordScene {

constexpr const char* Name = "Record";
constexpr int BuildIndex = 9;

RecordManager* Build();

// The screen with one of its dialogs open, to look at it (--scene NAME, the screenshots):
// registered outside the game's build order.
constexpr const char* HelpSampleName = "RecordHelp";
constexpr const char* ResetSampleName = "RecordReset";
constexpr const char* IconSampleName = "RecordIcon";
void Register();

}  // namespace RecordScene
