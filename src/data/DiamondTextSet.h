#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// A wallet label that counts towards the stored amount, a tenth of the gap (plus one) a
// frame, so a change of balance reads as a quick roll rather than a jump.
class DiamondTextSet : public platform::Component {
public:
    enum class ItemType : int { Coin = 0, Diamond = 1, OnlineLife = 2 };

    ItemType GetItemType() const { return itemType; }
    void SetItemType(ItemType value) { itemType = value; }
    platform::ui::Label* Label() const { return uILabel.Get(); }
    void SetLabel(platform::ui::Label* label) { uILabel = label; }
    // The value shown now (not yet whole while it rolls).
    float NowDiamon() const { return nowDiamon; }

    // The stored amount this label shows: coins, diamonds, or (any other kind) online life.
    int HaveNum() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show();

    ItemType itemType = ItemType::Coin;
    platform::Handle<platform::ui::Label> uILabel;
    float nowDiamon = 0.0f;
};
