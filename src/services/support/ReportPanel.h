#pragma once

namespace platform {
class GameObject;
}

// The match report as a template the online result places: the report button, the comment
// form with its send and close buttons, and the dialogs that tell how the post went. The
// result calls ReportManager::Initialize on the placed copy.
namespace ReportPanel {

inline constexpr const char* TemplatePath = "Prefabs/ReportPanel";

// Registers the template (once per host).
void RegisterTemplate();
// Fills a template's root object.
void Build(platform::GameObject& root);

}  // namespace ReportPanel
