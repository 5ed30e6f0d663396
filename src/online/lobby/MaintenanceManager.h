#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// The maintenance panel of the lobby: each time it is shown it takes the text the online
// manager's check left for it (the maintenance message, the beta period, short life...).
class MaintenanceManager : public platform::Component {
public:
    platform::Handle<platform::ui::Label> serverText;

    // The text left for the panel; empty at start. The online manager keeps it (its notice
    // message), so the check failure and the panel read one value.
    static std::string& MessageString();

protected:
    void OnEnable() override;
};
