/*
 * Builds the consent scene in code. One object carries ATTManager, with the hidden explanation
 * screen and the prompt's driver below it; a second carries ATTFirst, whose Awake sets the flow
 * going.
 */
#include "services/AttScene.h"

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/ui/Label.h"
#include "services/ATTFirst.h"
#include "services/ATTManager.h"

void AttScene::Build() {
    platform::Host* host = platform::Host::Current();
    // Without a current host nothing is created.
    if (!host) return;
    host->BeginBuild();
    platform::GameObject* manager = platform::GameObject::Create("ATTManager");
    auto* att = manager->AddComponent<ATTManager>();
    // The explanation screen a platform with a consent prompt would show; hidden here.
    platform::GameObject* screen = platform::GameObject::Create("Root", &manager->GetTransform());
    screen->SetActive(false);
    auto label = [&](const char* name) {
        return platform::GameObject::Create(name, &screen->GetTransform())->AddComponent<platform::ui::Label>();
    };
    att->root = screen;
    att->mainContent.title = label("Title");
    att->mainContent.message = label("Message");
    att->mainContent.button = label("Button");
    // Comes after the three labels are assigned: SetUp skips empty handles, so an earlier call
    // would leave the labels without text.
    att->mainContent.SetUp();
    att->iOSManager = platform::GameObject::Create("iOSManager", &manager->GetTransform());

    platform::GameObject* first = platform::GameObject::Create("ATTFirst");
    // The handle is set only after AddComponent has returned, yet ATTFirst reads it in Awake. The
    // build must therefore hold Awake back until EndBuild, or ATTFirst would find no manager and
    // skip the step.
    first->AddComponent<ATTFirst>()->attManager = att;
    host->EndBuild();
}
