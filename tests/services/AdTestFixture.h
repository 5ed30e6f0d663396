#pragma once

#include <string>
#include <vector>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "platform/GameObject.h"
#include "platform/OutsideServices.h"
#include "platform/SimulatedAdMediation.h"
#include "support/HostTestFixture.h"

// A running host with the application root (for its loading overlay) and a scripted ad
// mediation service in place of the SDK.
class AdTestFixture : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        platform::OutsideServices::SetAds(&ads);
        root = MainScene::Build();
    }
    void TearDown() override {
        HostTestFixture::TearDown();
        platform::OutsideServices::SetAds(nullptr);
    }

    template <typename T>
    T* Make(const char* name) {
        return platform::GameObject::Create(name)->AddComponent<T>();
    }

    bool OverlayUp() const { return root->loadingObjectParent->ActiveSelf(); }

    // What the actions did, in order.
    std::vector<std::string> done;
    auto Note(std::string what) {
        return [this, what] { done.push_back(what); };
    }

    platform::SimulatedAdMediation ads;
    MainManager* root = nullptr;
};
