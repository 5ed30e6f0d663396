#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

class RateRankingRewardJson;

// Tells the player a rate season has ended: the final rank and the diamonds granted.
class RateRewardDialog : public platform::Component {
public:
    platform::Handle<platform::GameObject> rateResetDialog;
    platform::Handle<platform::ui::Label> rankingText, detailText, diamondVolumeText;

    // Builds the dialog, hidden, under the screen's root.
    static RateRewardDialog* Build(platform::GameObject& screen);

    // The season-reward check's answer: a new season empties the cached online records; a
    // reward of at least one diamond is paid at once (and saved to disk), reported, and the
    // dialog shows the final rank, the details and the amount. Closing only hides it.
    void Initialize(const RateRankingRewardJson& rewardJson);
    void CloseDialog();
};
