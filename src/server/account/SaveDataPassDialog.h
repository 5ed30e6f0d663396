#pragma once

#include "platform/Coroutine.h"
#include "server/account/AccountChangeDialog.h"

// The change-password dialog: field 0 the current password, field 1 the new one. The update
// button is freed only when the current password matches and the new one has a valid length.
class SaveDataPassDialog : public AccountChangeDialog {
public:
    static constexpr std::array<AccountText, 1> MessageTexts{{
        {"×パスワードが一致していません", "Passwords do not match.", "密码不匹配。"},
    }};

    // The current password matches.
    bool inputOk = false;

    void Chack();
    void UpdatePassButton();

protected:
    void OnEnable() override;
    std::span<const AccountText> Messages() const override { return MessageTexts; }

private:
    platform::Coroutine CheckTask();
    bool checkFailed = false;
};
