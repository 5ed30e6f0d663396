#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/InputField.h"

// The length rule of one input of the change dialogs: 4 to 8 characters.
class InputLimit : public platform::Component {
public:
    static constexpr int MinNum = 4;
    static constexpr int MaxNum = 8;

    platform::Handle<platform::ui::InputField> inputField;

    // ok = the field holds MinNum to MaxNum characters.
    void Check();
    bool GetOK() const { return ok; }

private:
    bool ok = false;
};
