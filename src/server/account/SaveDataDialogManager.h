#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "server/account/AccountTexts.h"

// The save-data menu entry: offers registration while this device has no account, and the
// change of ID or password once it has one.
class SaveDataDialogManager : public platform::Component {
public:
    static constexpr std::array<AccountText, 2> ButtonTexts{{
        {"登録", "Registration", "注册"},
        {"変更", "Change", "更改"},
    }};

    platform::Handle<platform::GameObject> registerDialog;
    platform::Handle<platform::GameObject> changeDialog;
    platform::Handle<platform::ui::Label> buttonLabel;

    // The entry's label: text 0 without an account uid, text 1 with one.
    void ChangeText();
    // Opens the register dialog or the change dialog.
    void SelectDialog();

protected:
    void OnEnable() override { ChangeText(); }
};
