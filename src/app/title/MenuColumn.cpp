/*
 * Places the title's buttons in rows that depend on whether the online button is active, and
 * repeats this in LateUpdate to follow later changes.
 */
#include "app/title/MenuColumn.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

void MenuColumn::Arrange() {
    const bool online = onlineButton && onlineButton->ActiveSelf();
    if (platform::GameObject* o = onlineButton.Get())
        if (auto* rect = o->GetComponent<platform::ui::RectTransform>()) rect->SetAnchoredPosition({0.0f, OnlineRows[0]});
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        platform::GameObject* o = buttons[i].Get();
        auto* rect = o ? o->GetComponent<platform::ui::RectTransform>() : nullptr;
        // Online row 0 belongs to the online button, hence i + 1: buttons[0] sits at -713 with it
        // and at -674 without.
        if (rect) rect->SetAnchoredPosition({0.0f, online ? OnlineRows[i + 1] : OfflineRows[i]});
    }
}
