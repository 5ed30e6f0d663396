#include "online/lobby/NameDialog.h"

#include "platform/GameObject.h"

NameDialog* NameDialog::Build(platform::GameObject& screen) {
    auto* root = platform::GameObject::Create("NameDialog", &screen.GetTransform());
    root->SetActive(false);
    return root->AddComponent<NameDialog>();
}

void NameDialog::NameDialogActive(std::function<void()> firstNameSetSuccess, std::function<void()> nameChangeEnd) {
    firstNameSetSuccessAction = std::move(firstNameSetSuccess);
    nameChangeEndAction = std::move(nameChangeEnd);
}

void NameDialog::NameChange() {}
