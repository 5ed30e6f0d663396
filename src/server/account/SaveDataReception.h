#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "server/account/AccountTexts.h"
#include "server/account/TakeoverCustom.h"

// The receive dialog: takes an account over onto this device. The received save text replaces
// the whole store only after this device's own text was backed up on the server; whatever
// stops the move earlier leaves this device with its own account uid and ID.
class SaveDataReception : public platform::Component {
public:
    static constexpr std::array<AccountText, 3> Messages{{
        {"IDが入力されていません", "ID is not entered", "没有输入ID"},
        {"パスワードが入力されていません", "Password has not been entered", "密码尚未输入"},
        {"IDとパスワードが一致していません。", "The ID and the password do not match.", "ID和密码不匹配。"},
    }};

    platform::Handle<platform::ui::InputField> idField;
    platform::Handle<platform::ui::InputField> passField;
    platform::Handle<platform::ui::Label> messageLabel;
    platform::Handle<platform::GameObject> loading;
    platform::Handle<platform::GameObject> completeDialog;
    platform::Handle<platform::GameObject> failureDialog;
    platform::Handle<platform::ui::Button> okButton;
    platform::Handle<platform::ui::Label> versionText;
    platform::Handle<platform::ui::Label> receivedVersionText;

    // The OK button.
    void InputChack();
    void LanguageChange();
    bool Busy() const { return busy; }
    bool InputOk() const { return inputOk; }
    int MessageIndex() const { return messageIndex; }
    bool MessageShown() const { return messageShown; }

protected:
    void OnEnable() override;

private:
    platform::Coroutine CheckTask();
    void ShowMessage(int index);
    void HideMessage();
    void Receive(const QM::TakeoverCustom::Reply& reply);
    void Complete(const QM::TakeoverCustom::Reply& reply);
    void TransferFailed();
    // Puts this device's own account uid and ID back (removes them when it had none).
    void RestoreRemembered();
    void FailureEnding();
    void SetOkEnabled(bool enabled);

    bool busy = false;
    bool checkFailed = false;
    bool inputOk = false;
    bool messageShown = false;
    int messageIndex = 0;
    std::optional<std::string> rememberedUid;
    std::optional<std::string> rememberedName;
};
