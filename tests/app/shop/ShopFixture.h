#pragma once

#include <string>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/shop/CoinShopManager.h"
#include "app/shop/DailySaleManager.h"
#include "app/shop/GachaManager.h"
#include "app/shop/ShopManager.h"
#include "app/shop/ShopScene.h"
#include "data/GachaMst.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SoundManager.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "support/HostTestFixture.h"

// The shop screen over a fresh install, with the application root made first and its server
// clock set (as after a sign-in), unless a test opens it without one.
class ShopFixture : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        root = MainScene::Build();
        SetServerTime(2026, 5, 10, 12, 0, 0);
        // The root's first start gives a fresh install some coins; the tests count from none.
        Step();
        SaveData::SetCoin(0);
    }
    void SetServerTime(int y, int mo, int d, int h, int mi, int s) {
        root->ServerTimeCheck(*platform::DateTime::FromParts(y, mo, d, h, mi, s));
    }
    // Builds the shop and runs its start.
    ShopManager* Open() {
        shop = ShopScene::Build();
        Step();
        // The sound player stores its settings when first made; made here, it does not count
        // among a purchase's flushes.
        SoundManager::Initialize();
        savesAtOpen = store.SaveCount();
        gacha = shop->gachaManager.Get();
        daily = shop->dailySaleManager.Get();
        coins = shop->coinShopManager.Get();
        return shop;
    }
    static const GachaMst& Gacha(int index) { return MstData::GachaMsts()[static_cast<std::size_t>(index)]; }
    static void SetSkill(int id, int level, int skill) {
        SaveData::SetRacketLevel(id, level);
        SaveData::SetRacketSkillLevel(id, skill);
    }
    // Every racket of the pool at the top skill level.
    static void MaxPool(const GachaMst& row) {
        for (int id : row.racketIds) SetSkill(id, 1, 10);
    }
    GachaNode& Banner(int index) { return *gacha->gachaNodes[static_cast<std::size_t>(index)].Get(); }
    static bool Shown(const platform::Handle<platform::GameObject>& object) { return object && object->ActiveInHierarchy(); }
    template <typename T>
    static bool Shown(const platform::Handle<T>& c) { return c && c->GetGameObject().ActiveInHierarchy(); }
    static std::string Text(const platform::Handle<platform::ui::Label>& label) { return label ? label->Text() : "<none>"; }

    // Flushes of the store since the shop opened (the root's start flushes on its own).
    int Saves() const { return store.SaveCount() - savesAtOpen; }

    int savesAtOpen = 0;
    MainManager* root = nullptr;
    ShopManager* shop = nullptr;
    GachaManager* gacha = nullptr;
    DailySaleManager* daily = nullptr;
    CoinShopManager* coins = nullptr;
};
