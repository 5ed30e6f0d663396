#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

// One day tile of the login bonus calendar: three looks (a day to come, today, a day taken),
// the amount and the gift picture.
class LoginBonusIcon : public platform::CopyableComponent<LoginBonusIcon> {
public:
    enum class Look { Next, Today, Received };

    platform::Handle<platform::GameObject> objectNext;
    platform::Handle<platform::GameObject> objectToday;
    platform::Handle<platform::GameObject> objectReceived;
    platform::Handle<platform::GameObject> coinParent;
    platform::Handle<platform::ui::Label> numText;
    platform::Handle<platform::ui::Picture> giftImage;

    // Shows the one look and hides the other two.
    void SetLook(Look look);
    // The look shown (Next when none is).
    Look CurrentLook() const;
    // Points the references at this object's own parts, found by name (for a copy of a tile,
    // whose references still name the template's parts).
    void Rebind();

    static constexpr const char* NextName = "Next";
    static constexpr const char* TodayName = "Today";
    static constexpr const char* ReceivedName = "Received";
    static constexpr const char* CoinParentName = "Coin";
    static constexpr const char* NumTextName = "Coin/NumText";
    static constexpr const char* GiftImageName = "Coin/GiftImage";
};
