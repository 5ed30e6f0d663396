#include "app/MainManager.h"

void MainManager::OnlineDataCheck(std::function<void()> endAction) {
    if (!generalGetEnd) return;
    if (endAction) endAction();
}
