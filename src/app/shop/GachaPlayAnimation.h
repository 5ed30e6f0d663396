#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Picture.h"

class RacketStatusCheck;

// What both gacha results share: the rarity objects, the close and one-more buttons that take
// no tap until the reveal has ended, and the reveal itself: a fixed-length animation state
// whose end calls ButtonOn.
class GachaResultBase : public platform::Component {
public:
    static constexpr const char* RevealState = "Reveal";
    static constexpr float RevealSeconds = 1.2f;  // long enough to see the rarity before a tap

    std::vector<platform::Handle<platform::GameObject>> rarityObjes0;
    std::vector<platform::Handle<platform::GameObject>> rarityObjes1;
    std::vector<platform::Handle<platform::GameObject>> rarityObjes2;
    platform::Handle<platform::ui::Button> closeButton;
    platform::Handle<platform::ui::Button> oneMorePlayButton;

    void ButtonOn();

protected:
    // Shows the rarity objects of one rarity, the one-more button when offered, and starts the
    // reveal with both buttons locked.
    void Present(int rarity, bool oneMore);
    void OnAnimationEvent(std::string_view functionName) override;
};

// The result of a single draw.
class GachaPlayAnimation : public GachaResultBase {
public:
    platform::Handle<RacketStatusCheck> racketStatusCheck;
    platform::Handle<platform::ui::Picture> resultRacketIcon;

    void GachaPlaySet(int racketId, bool oneMore);
};
