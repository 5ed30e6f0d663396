/*
 * Chooses the menu entry's label and the dialog it opens by whether an account uid is stored. Both
 * dialogs are hidden first, so a repeated press never leaves the two open together.
 */
#include "server/account/SaveDataDialogManager.h"

#include "server/account/TakeoverCustom.h"

void SaveDataDialogManager::ChangeText() {
    if (buttonLabel) buttonLabel->SetText(ButtonTexts[QM::TakeoverCustom::Uid() ? 1 : 0].Now());
}

void SaveDataDialogManager::SelectDialog() {
    if (registerDialog) registerDialog->SetActive(false);
    if (changeDialog) changeDialog->SetActive(false);
    const bool hasAccount = QM::TakeoverCustom::Uid().has_value();
    if (!hasAccount && registerDialog) registerDialog->SetActive(true);
    if (hasAccount && changeDialog) changeDialog->SetActive(true);
}
