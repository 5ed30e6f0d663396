#pragma once

#include <string>
#include <vector>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "platform/GameObject.h"
#include "platform/OutsideServices.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/SimulatedSecondAdNetwork.h"
#include "services/ads/AdManager.h"
#include "support/HostTestFixture.h"

// A running host with the application root (for its loading overlay), scripted ad networks in
// place of the SDKs, and the ad framework's list in force: the built-in list of the settings
// asset, one entry per spot at 100 % served by the spot's first view.
class AdTestFixture : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        platform::OutsideServices::SetAds(&ads);
        platform::OutsideServices::SetSecondAds(&second);
        QM::Ad::AdManager::FinishLoad(nullptr);
        root = MainScene::Build();
    }
    void TearDown() override {
        HostTestFixture::TearDown();
        platform::OutsideServices::SetAds(nullptr);
        platform::OutsideServices::SetSecondAds(nullptr);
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
    platform::SimulatedSecondAdNetwork second;
    MainManager* root = nullptr;
};
