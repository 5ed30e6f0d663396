#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "server/account/AccountTexts.h"

class SaveDataSend;

// One input of the register dialog, the account ID or the password: checks its length and,
// for the ID, asks the server whether it is free.
class SaveDataInputChack : public platform::Component {
public:
    enum class InputType { Name = 0, Pass = 1 };

    static constexpr int MinNum = 4;
    // Also the field's own character limit: a longer password could never pass the change
    // dialogs' length rule later.
    static constexpr int MaxNum = 8;
    static constexpr std::array<AccountText, 4> Messages{{
        {"×未入力", "Not yet entered", "尚未输入"},
        {"×文字数が足りません", "Not enough characters", "字符不足"},
        {"×既に使用されています", "It is already in use", "它已经在使用"},
        {"◯使用可能", "Available", "可得到"},
    }};

    platform::Handle<SaveDataSend> registerDialog;
    InputType inputType = InputType::Name;
    platform::Handle<platform::ui::InputField> inputField;
    platform::Handle<platform::ui::Label> messageLabel;
    platform::Handle<platform::GameObject> loadingPicture;
    platform::Handle<platform::GameObject> imageRect;

    // The input is done: empty, too short, or checked (with the server for the ID).
    void EndChack();
    void LanguageChange();
    bool GetOK() const { return ok; }
    int MessageIndex() const { return messageIndex; }
    bool Busy() const { return busy; }

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Coroutine CheckTask();
    void ShowMessage(int index);

    bool ok = false;
    bool busy = false;
    int messageIndex = 0;
};
