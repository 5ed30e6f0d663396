#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/shop/CoinShop.h"
#include "app/shop/PurchaseSuccessDialog.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

class ShopManager;

// The coin shop section: six coin packs sold for diamonds, their confirmation, the not-enough
// dialog and the success dialog. Nothing here is sold for money: the packs' ids only name
// them.
class CoinShopManager : public platform::Component {
public:
    static constexpr int PackCount = 6;
    static const std::array<std::string, PackCount> CoinProductId;
    static const std::array<std::string, PackCount> ItemName;
    static constexpr std::array<int, PackCount> PriceArray{200, 660, 870, 1300, 2300, 4700};
    static constexpr std::array<int, PackCount> GetArray{2000, 6800, 9000, 14000, 25000, 52000};
    static constexpr std::array<int, PackCount> BonusArray{0, 200, 300, 1000, 2000, 5000};
    static const std::array<std::string, PackCount> ProductName;

    int productId = 0;
    std::vector<std::string> spriteList;
    platform::Handle<ShopManager> shopManager;
    platform::Handle<CoinShop> coinShopButtonOriginal;
    // How a tile is made from the template (the scene's copy of it).
    std::shared_ptr<platform::Prefab> coinShopButtonPrefab;
    std::vector<platform::Handle<CoinShop>> coinShopButtonList;
    platform::Handle<PurchaseSuccessDialog> success;
    platform::Handle<platform::GameObject> failure;
    platform::Handle<platform::ui::Label> failureText;
    platform::Handle<platform::GameObject> confirmDialog;
    platform::Handle<platform::ui::Label> confirmNameText;
    platform::Handle<platform::ui::Label> confirmGetNumText;
    platform::Handle<platform::ui::Label> confirmPriceNumText;
    platform::Handle<platform::ui::Picture> confirmItemImage;

    // Tiles of the grid: columns and the distance between tile centres.
    static constexpr int Columns = 2;
    static constexpr float ColumnPitch = 500.0f;
    static constexpr float RowPitch = 330.0f;

    void Initialize();
    void MarkingPrice(int coins);
    void Buy(int pack);
    void ConfirmButton();
    void GetItem(int pack);
    void CloseConfirm();
    void CloseFailure();

    // What the success dialog calls the coins: Japanese in Japanese, English otherwise.
    static std::string CoinName();
    // The first pack, in pack order, that gives at least the coins; the last when none does.
    static int MarkedPack(int coins);

private:
    std::string Sprite(int pack) const;
};
