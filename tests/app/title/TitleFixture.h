#pragma once

#include <string>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/TitleManager.h"
#include "app/title/TitleScene.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "support/HostTestFixture.h"

// The title screen over a fresh install, with the application root made first as the
// start-up does; Open builds it and runs its opening.
class TitleFixture : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        root = MainScene::Build();
    }
    TitleManager* Open() {
        title = TitleScene::Build();
        Step(2);
        return title;
    }
    static bool Shown(const platform::Handle<platform::GameObject>& object) { return object && object->ActiveSelf(); }
    static bool Shown(const char* name) {
        platform::GameObject* o = platform::GameObject::Find(name);
        return o && o->ActiveInHierarchy();
    }
    static std::string Text(const platform::Handle<platform::ui::Label>& label) { return label ? label->Text() : "<none>"; }

    MainManager* root = nullptr;
    TitleManager* title = nullptr;
};
