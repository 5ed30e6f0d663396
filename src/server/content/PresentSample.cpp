/*
 * Creates the call objects and sends both list requests back to back, the second without waiting
 * for the first reply, keeping the objects as members.
 */
#include "server/content/PresentSample.h"

#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "server/User.h"
#include "server/content/Present.h"

void PresentSample::Start() {
    user_ = std::make_shared<QM::User>();
    present_ = std::make_shared<QM::Present>();
    present_->LoadPresentList(SaveData::GenerateId());
    present_->LoadPresentHistoryList(SaveData::GenerateId());
}

void PresentSample::BuildScene() {
    platform::GameObject::Create("PresentSample")->AddComponent<PresentSample>();
}
