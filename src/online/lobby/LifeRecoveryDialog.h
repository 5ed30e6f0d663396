#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

class OnlineUserDto;

// Offers to refill online life for diamonds or for a watched video. One per screen that uses
// it; the screen builds it hidden with Build and opens it with Active.
class LifeRecoveryDialog : public platform::Component {
public:
    // The video offer needs life below this (a fixed amount, not the server-set match cost).
    static constexpr int VideoOfferLifeBelow = 100;
    // The play-history kinds of the two refills.
    static constexpr int DiamondUseKind = 4;
    static constexpr int VideoKind = 5;

    platform::Handle<platform::GameObject> recoveryDialog;
    platform::Handle<platform::ui::Label> useDiamondText;
    platform::Handle<platform::GameObject> useMovie;
    platform::Handle<platform::ui::Label> videoRecoveryValueText;
    platform::Handle<platform::GameObject> shopMoveButton;
    platform::Handle<platform::GameObject> notEnoughLifeText;
    platform::Handle<platform::GameObject> notEnoughDialog;
    platform::Handle<platform::ui::Label> notEnoughText;
    platform::Handle<platform::GameObject> videoCheckDialog;
    platform::Handle<platform::GameObject> useDiamondDialog;
    platform::Handle<platform::ui::Label> useDiamondPriceText;
    platform::Handle<platform::GameObject> recoveryEndDialog;
    platform::Handle<platform::ui::Label> recoveryEndText;
    platform::Handle<platform::GameObject> recoveryVideoFailedDialog;
    platform::Handle<platform::GameObject> communicationFailedDialog;
    bool active = false;
    int useDiamondCount = 0;
    int needDiamondBuyCount = 0;
    int videoBeforeLife = 0;

    // Builds the dialog, hidden, under the screen's root.
    static LifeRecoveryDialog* Build(platform::GameObject& screen);

    // notEnoughLife shows the line saying life is short; notSceneMove hides the shop button.
    void Active(bool notEnoughLife, bool notSceneMove);
    void Close();
    // The price of refilling all missing life.
    static int GetUseDiamond();

    // Button handlers.
    void UseDiamondCheckDialog();
    void LifeDaiamondReward();
    void DiamondShopMove();
    void VideoCheckDialog();
    void RecoveryVideoShow();
    // Asks the server for a video refill that did not reach it yet.
    void LifeVideoRecoveryCheck();
    // The watched video's reward: counted for the day at once, then asked of the server.
    void VideoReward();

protected:
    void Update() override;

private:
    // Takes the server's life record; returns the life held before it.
    static int ApplyLifeRecord(const OnlineUserDto& dto);
    void ShowEnd(const std::string& text);
    static void Show(const platform::Handle<platform::GameObject>& object, bool shown);

    // One refill of each kind at a time, across every screen's dialog: a second press while
    // the server works must not ask for (and pay) the refill twice.
    static inline bool diamondRefillRunning_ = false;
    static inline bool videoRefillRunning_ = false;
    friend struct LifeRecoveryDialogStatics;
};
