/*
 * Registers scenes that open the shop directly in a chosen state, such as a dialog or a draw's
 * result. Each one goes through BuildSample, which builds the shop and attaches an OpenOnStart
 * carrying the sample's action. The action waits for Start because it works on sections that
 * ShopManager::Initialize must have filled first. The samples use the real managers and save data,
 * so some of them look different depending on what the player owns.
 */
#include <functional>
#include <vector>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/shop/CoinShopManager.h"
#include "app/shop/DailySaleManager.h"
#include "app/shop/GachaManager.h"
#include "app/shop/ShopManager.h"
#include "app/shop/ShopScene.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/ScrollSet.h"
#include "platform/SceneManager.h"
#include "platform/Services.h"

namespace ShopScene {
namespace {

// Runs the sample's action once the shop has set itself up (it is made after the shop's
// manager, so it starts after it).
class OpenOnStart : public platform::Component {
public:
    // May be empty, in which case the shop is left as it opened.
    std::function<void(ShopManager&)> open;
    platform::Handle<ShopManager> shop;

protected:
    void Start() override {
        if (ShopManager* s = shop.Get(); s && open) open(*s);
    }
};

void BuildSample(std::function<void(ShopManager&)> open) {
    // A sample shows the daily sale as a signed-in player sees it: without the application
    // root and its server clock, the device clock stands in for the server's.
    if (!MainManager::Instance()) {
        // Done only when no root exists yet, so a running application keeps its own server time.
        if (MainManager* root = MainScene::Build()) root->ServerTimeCheck(platform::Services::Clock().Now());
    }
    ShopManager* shop = Build();
    if (!shop) return;
    auto* opener = shop->GetGameObject().AddComponent<OpenOnStart>();
    // Both fields are set after the component is added, which relies on Start running later and
    // not inside AddComponent.
    opener->shop = shop;
    opener->open = std::move(open);
}

// Puts the manager in the state of a chosen first banner and hands it a ready list of ids, going
// round the confirmation and GachaStart.
void Draw(ShopManager& shop, bool eleven) {
    GachaManager* gacha = shop.gachaManager.Get();
    if (!gacha || MstData::GachaMsts().empty()) return;
    const GachaMst& row = MstData::GachaMsts().front();
    gacha->selectGachaMst = &row;
    gacha->selectNodeNum = 0;
    gacha->elevenOpen = eleven;
    std::vector<int> drawn;
    // Takes ids from the front of the pool, so the result is the same on each run. A pool of 8
    // gives an eleven draw of 8 ids.
    for (std::size_t i = 0; i < (eleven ? 11u : 1u) && i < row.racketIds.size(); ++i) drawn.push_back(row.racketIds[i]);
    gacha->GachaResultCheck(drawn);
}

}  // namespace

void RegisterSamples() {
    using platform::SceneManager;
    // The empty action shows the shop with nothing opened on top.
    SceneManager::Register(SaleSampleName, 170, [] { BuildSample({}); });
    SceneManager::Register(GachaConfirmSampleName, 171, [] {
        BuildSample([](ShopManager& s) {
            if (GachaManager* g = s.gachaManager.Get(); g && !MstData::GachaMsts().empty())
                g->GachaConfirmOpen(MstData::GachaMsts().front(), 0, true);
        });
    });
    SceneManager::Register(GachaResultSampleName, 172, [] { BuildSample([](ShopManager& s) { Draw(s, false); }); });
    SceneManager::Register(ElevenResultSampleName, 173, [] { BuildSample([](ShopManager& s) { Draw(s, true); }); });
    SceneManager::Register(GachaHelpSampleName, 174, [] {
        BuildSample([](ShopManager& s) {
            // The chance list comes from the node's getRacketIds, filled during the shop's setup,
            // so it lists only rackets still below the top skill level.
            if (GachaManager* g = s.gachaManager.Get(); g && !g->gachaNodes.empty())
                if (GachaNode* n = g->gachaNodes.front().Get()) n->GachaHelp();
        });
    });
    SceneManager::Register(DailyConfirmSampleName, 175, [] {
        BuildSample([](ShopManager& s) {
            DailySaleManager* d = s.dailySaleManager.Get();
            if (!d) return;
            for (std::size_t i = 0; i < d->dailyInfoList.size(); ++i) {
                // Opens the first entry that is still for sale and stops. If none is left, the
                // sample shows the shop without a dialog.
                if (d->dailyInfoList[i].soldOut == 0) {
                    d->PurchaseCheck(static_cast<int>(i));
                    return;
                }
            }
        });
    });
    SceneManager::Register(CoinConfirmSampleName, 176, [] {
        BuildSample([](ShopManager& s) {
            if (CoinShopManager* c = s.coinShopManager.Get()) c->Buy(3);
        });
    });
    SceneManager::Register(CoinSuccessSampleName, 177, [] {
        BuildSample([](ShopManager& s) {
            if (CoinShopManager* c = s.coinShopManager.Get(); c && c->success)
                c->success->Initialize(c->spriteList.empty() ? "" : c->spriteList[1], CoinShopManager::CoinName(),
                                      CoinShopManager::GetArray[1]);
        });
    });
    SceneManager::Register(NotEnoughSampleName, 178, [] {
        BuildSample([](ShopManager& s) {
            if (GachaManager* g = s.gachaManager.Get(); g && !MstData::GachaMsts().empty()) {
                g->GachaConfirmOpen(MstData::GachaMsts().front(), 0, true);
                // GachaStart is called only when the diamonds fall short of the eleven-draw price.
                // At a single price of 30, 299 diamonds go on to it, while 300 leave the
                // confirmation open, so the sample does not start a draw the player could pay for.
                if (SaveData::Diamond() < MstData::GachaMsts().front().useDiamond * 10) g->GachaStart();
            }
        });
    });
    // The shop as the strengthening's not-enough dialog opens it: a shortfall of 5000 coins.
    SceneManager::Register(MarkedSampleName, 179, [] {
        // The request has to be set before the shop is built, because ShopManager::Initialize
        // reads it and clears it.
        ShopManager::InitializeCoinShop = true;
        // Adding to the current coins fixes the shortfall whatever the player holds: with 1200
        // coins the price is 6200, and 6200 less 1200 is 5000.
        ShopManager::UsePrice = SaveData::Coin() + 5000;
        // The list scrolls there slowly; the sample shows where it arrives.
        BuildSample([](ShopManager& s) {
            if (ScrollSet* scroll = s.scrollSet.Get(); scroll && s.coinShopManager) {
                // Setup has already started the slow scroll. It is stopped first so that it can't
                // go on moving the list after the jump.
                scroll->StopAllCoroutines();
                scroll->AdjusVerticalWarp(s.scrollRect.Get(), &s.coinShopManager->GetGameObject());
            }
        });
    });
}

}  // namespace ShopScene
