/*
 * Puts the online manager's notice message into the panel's label whenever the panel is enabled.
 */
#include "online/lobby/MaintenanceManager.h"

#include "online/OnlineManager.h"

std::string& MaintenanceManager::MessageString() { return OnlineManager::NoticeMessage; }

void MaintenanceManager::OnEnable() {
    const std::string& message = MessageString();
    // An empty message leaves the label as it was.
    if (message.empty()) return;
    if (platform::ui::Label* label = serverText.Get()) {
        label->SetText(message);
        label->GetGameObject().SetActive(true);
    }
}
