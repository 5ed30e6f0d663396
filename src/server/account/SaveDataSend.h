#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

class SaveDataDialogManager;
class SaveDataInputChack;

// The register dialog: once both inputs passed, uploads this device's save text under the
// chosen account ID and password.
class SaveDataSend : public platform::Component {
public:
    std::array<platform::Handle<SaveDataInputChack>, 2> inputChacks;
    platform::Handle<platform::GameObject> completeDialog;
    platform::Handle<platform::GameObject> failureDialog;
    platform::Handle<platform::GameObject> sendCover;
    platform::Handle<SaveDataDialogManager> menuEntry;

    // ok = every input passed; the cover over the send button shows unless so.
    void InputChack();
    void SaveDataSendButton();
    bool GetOK() const { return ok; }

private:
    bool ok = false;
};
