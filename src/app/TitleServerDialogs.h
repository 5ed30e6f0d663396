#pragma once

namespace platform {
class GameObject;
}

class GeneralController;
class IncentiveManager;

// The title screen's two server-driven dialogs as named templates: the app-update prompt and
// the promotion dialog, each hidden until the server asks for it. A screen that stands in for
// the title places both over itself and starts their fetches on each visit, as the title does.
namespace TitleServerDialogs {

constexpr const char* MarketInductionPath = "Title/MarketInduction";
constexpr const char* IncentiveDialogPath = "Title/IncentiveDialog";

// Registers both templates (at load).
void RegisterTemplates();

struct Visit {
    GeneralController* general = nullptr;
    IncentiveManager* incentive = nullptr;
};

// Places both dialogs and the settings fetcher under parent (a full-screen canvas object),
// without starting them (the title starts them in its own order).
Visit Place(platform::GameObject& parent);
// Place, then fetches the settings rows and runs the promotion dialog's start.
Visit Open(platform::GameObject& parent);

}  // namespace TitleServerDialogs
