#pragma once

#include "platform/Coroutine.h"
#include "server/account/AccountChangeDialog.h"

// The change-ID dialog: field 0 the new ID, field 1 the password. The update button is freed
// only when the new ID is free and the password matches.
class SaveDataIDDialog : public AccountChangeDialog {
public:
    static constexpr std::array<AccountText, 2> MessageTexts{{
        {"×既にそのIDは使用されています", "This ID is already in use.", "此ID已被使用。"},
        {"×パスワードが一致していません", "Passwords do not match.", "密码不匹配。"},
    }};

    // 0: the new ID is taken; 1: the password matches.
    std::array<bool, 2> inputOk{};

    void Chack();
    void UpdateNameButton();

protected:
    void OnEnable() override;
    std::span<const AccountText> Messages() const override { return MessageTexts; }

private:
    platform::Coroutine CheckTask();
    bool checkFailed = false;
};
