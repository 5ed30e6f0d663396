#include "app/player/RateRewardDialog.h"

#include "platform/GameObject.h"
#include "server/RateRankingRewardJson.h"

RateRewardDialog* RateRewardDialog::Build(platform::GameObject& screen) {
    auto* root = platform::GameObject::Create("RateRewardDialog", &screen.GetTransform());
    auto* dialog = root->AddComponent<RateRewardDialog>();
    dialog->rateResetDialog = root;
    root->SetActive(false);
    return dialog;
}

void RateRewardDialog::Initialize(const RateRankingRewardJson&) {}

void RateRewardDialog::CloseDialog() {
    if (auto* dialog = rateResetDialog.Get()) dialog->SetActive(false);
}
