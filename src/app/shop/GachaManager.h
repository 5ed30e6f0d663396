#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shop/ElevenGachaPlayAnimation.h"
#include "app/shop/GachaAction.h"
#include "app/shop/GachaNode.h"
#include "app/shop/GachaPercentNode.h"
#include "app/shop/GachaPlayAnimation.h"
#include "data/GachaMst.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScrollView.h"

class ShopManager;

// The gacha section of the shop: its banners, the confirmation, the not-enough dialog, the
// purchase of one or eleven draws, the results and the chance list.
class GachaManager : public platform::Component {
public:
    platform::Handle<ShopManager> shopManager;
    platform::Handle<GachaAction> gacha;
    std::vector<platform::Handle<GachaNode>> gachaNodes;
    platform::Handle<platform::ui::ScrollView> scrollRect;
    platform::Handle<platform::GameObject> gachaConfirmDialog;
    platform::Handle<platform::ui::Label> confirmTurnCountText;
    platform::Handle<platform::ui::Label> confirmGachaNameText;
    platform::Handle<platform::ui::Label> confirmUseDiamondText;
    platform::Handle<platform::GameObject> notEnoughDialog;
    platform::Handle<platform::ui::Label> notEnoughText;
    platform::Handle<platform::GameObject> gachaPlayDialog;
    platform::Handle<GachaPlayAnimation> gachaPlayAnimation;
    platform::Handle<ElevenGachaPlayAnimation> elevenGachaPlayAnimation;
    platform::Handle<platform::ui::Picture> getRacketIcon;
    platform::Handle<platform::GameObject> gachaHelpDialog;
    platform::Handle<GachaPercentNode> percentNodeOriginal;
    // How a chance row is made from the template (the scene's copy of it).
    std::shared_ptr<platform::Prefab> percentNodePrefab;
    std::vector<platform::Handle<GachaPercentNode>> percentNodes;
    platform::Handle<platform::ui::ScrollView> percentScrollRect;
    const GachaMst* selectGachaMst = nullptr;
    int selectNodeNum = 0;
    bool elevenOpen = false;

    // Rows of the chance list are this far apart, from the top of its list.
    static constexpr float PercentRowPitch = 70.0f;

    void Initialize();
    void GachaConfirmOpen(const GachaMst& row, int nodeNum, bool eleven);
    void GachaConfirmClose();
    void GachaStart();
    void GachaRemainingCheck();
    void GachaOneMorePlay();
    void GachaResultCheck(const std::vector<int>& drawn);
    void GachaHelpCheck(const std::vector<int>& racketIds);
    void CloseResult();
    void CloseHelp();

    // "100 ÷ count" with three decimals and "%".
    static std::string ChanceText(std::size_t count);
    // Every drawn id and its skill level joined by "_", the pairs joined by ",".
    static std::string ElevenDrawText(const std::vector<int>& drawn);

private:
    int Price(bool eleven) const;
    GachaNode* SelectedNode() const;
};
