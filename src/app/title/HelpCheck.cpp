/*
 * Shows one help page at a time, with helpNum as the shared index into the title and text keys.
 */
#include "app/title/HelpCheck.h"

#include <string>

#include "data/Localization.h"
#include "platform/GameObject.h"

void HelpCheck::HelpStart() {
    helpNum = 0;
    GetGameObject().SetActive(true);
    SetText();
}

void HelpCheck::SetText() {
    const auto page = static_cast<std::size_t>(helpNum);
    if (page >= titleLocalizationKeys.size()) return;
    if (platform::ui::Label* l = dialogTitle.Get()) l->SetText(Localization::GetText(titleLocalizationKeys[page]));
    if (platform::ui::Label* l = desText.Get()) l->SetText(Localization::GetText(desLocalizationKeys[page]));
    if (platform::ui::Label* l = helpCountText.Get()) l->SetText(std::to_string(helpNum + 1) + "/" + std::to_string(PageCount));
}

void HelpCheck::HelpChange(bool next) {
    // Stepping back from page 0 gives -1 and wraps to 5, shown as "6/6"; stepping on from 5 gives
    // 6 and wraps to 0, shown as "1/6".
    helpNum += next ? 1 : -1;
    if (helpNum < 0) helpNum = PageCount - 1;
    if (helpNum >= PageCount) helpNum = 0;
    SetText();
}
