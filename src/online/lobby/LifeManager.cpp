#include "online/lobby/LifeManager.h"

#include "data/SaveData.h"

bool LifeManager::LifeCheck(int useCount) { return SaveData::OnlineLifeCount() - useCount >= 0; }

void LifeManager::UseLife(int) {}

void LifeManager::LifeAdd(int) {}

std::string LifeManager::RecoveryTimeCheck() const { return {}; }

void LifeManager::AwakeLifeCheck(const std::string&) {}

void LifeManager::Awake() { instance_ = this; }

void LifeManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}
