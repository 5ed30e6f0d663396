#pragma once

#include <memory>

#include "server/content/IncentiveController.h"

namespace platform {
class GameObject;
namespace ui {
class Label;
}
}  // namespace platform

// The title screen's promotion dialog: once per run, after the tutorial, it fetches the
// promotions and shows the one chosen at its spot; Yes opens the link, marks it accepted and
// pays its gift.
class IncentiveManager : public QM::IncentiveController {
public:
    // The fetch ran in this run.
    static bool Shown;

    // Set in the scene; any may be missing.
    platform::GameObject* incentiveDialog = nullptr;
    platform::ui::Label* titleText = nullptr;
    platform::ui::Label* messageText = nullptr;
    platform::ui::Label* yesButtonText = nullptr;

    // Called by the title screen when it starts.
    void Initialize();
    // The reply: judge the spot and show the dialog when a promotion passed.
    void DefaultSet(const std::shared_ptr<QM::IncentiveJson>& reply);
    void ShowDilog(QM::IncentiveController* controller);
    void Yes();
    void No();
    // Pays the chosen promotion's gift, once per showing.
    void GiftItem();

    static void ResetStatics();

private:
    int paidJudgement_ = 0;
};
