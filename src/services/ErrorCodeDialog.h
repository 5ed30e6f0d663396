#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform::ui {
class Label;
}

// Shows an error code to the player; its one button leads back to the title, once.
class ErrorCodeDialog : public platform::Component {
public:
    static constexpr const char* ResourceName = "Error Code Dialog";

    platform::Handle<platform::ui::Label> _errorCodeText;
    bool isFirst = true;

    // Makes the dialog in the current scene with "Error Code : <code>"; null (logged) when the
    // template is missing.
    static ErrorCodeDialog* Create(int errorCode);
    void ChangeScene();

    // Registers the "Error Code Dialog" template with the running host's resources.
    static void RegisterTemplate();
};
