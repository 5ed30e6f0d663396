#pragma once

// The account-move dialogs as named templates: the save-data entry (register, change ID,
// change password) and the receive dialog, each a full panel laid out on the 1080-wide
// portrait canvas with its own close button.
namespace AccountDialogPrefabs {

inline constexpr const char* SaveDataDialog = "SaveDataDialog";
inline constexpr const char* SaveDataReceptionDialog = "SaveDataReceptionDialog";

// Registers both templates with the running host's resources.
void Register();

}  // namespace AccountDialogPrefabs
