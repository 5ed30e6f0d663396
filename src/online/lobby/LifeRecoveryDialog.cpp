#include "online/lobby/LifeRecoveryDialog.h"

#include "platform/GameObject.h"

LifeRecoveryDialog* LifeRecoveryDialog::Build(platform::GameObject& screen) {
    auto* root = platform::GameObject::Create("LifeRecoveryDialog", &screen.GetTransform());
    root->SetActive(false);
    return root->AddComponent<LifeRecoveryDialog>();
}

void LifeRecoveryDialog::Active(bool, bool) { active = true; }

void LifeRecoveryDialog::Close() { active = false; }

void LifeRecoveryDialog::LifeVideoRecoveryCheck() {}
