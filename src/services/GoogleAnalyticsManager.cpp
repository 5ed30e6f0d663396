/*
 * Listens for loaded scenes from Awake to OnDestroy and logs a screen view under the name
 * ScreenNameFor picks.
 */
#include "services/GoogleAnalyticsManager.h"

#include "data/SceneName.h"
#include "match/controller/GameController.h"
#include "online/OnlineManager.h"
#include "platform/SceneManager.h"
#include "services/GoogleAnalytics.h"

std::string GoogleAnalyticsManager::ScreenNameFor(const std::string& sceneName) {
    if (sceneName == ToString(SceneName::Main)) return {};
    // Offline the match scene falls through and keeps its own name.
    if (sceneName == ToString(SceneName::Game) && OnlineManager::OnlineFlg) {
        return GameController::IsOnlineMode() ? "Online_Play" : "Online_Waiting";
    }
    return sceneName;
}

void GoogleAnalyticsManager::Awake() {
    listenerId_ = platform::SceneManager::AddSceneLoadedListener([](const platform::SceneInfo&) {
        // Uses the active scene, not the listener's argument, so a scene loaded without becoming
        // active isn't reported by its own name.
        const std::string name = ScreenNameFor(platform::SceneManager::GetActiveScene().name);
        if (!name.empty()) QM::GoogleAnalytics::LogScreen(name);
    });
}

void GoogleAnalyticsManager::OnDestroy() {
    if (listenerId_ >= 0) platform::SceneManager::RemoveSceneLoadedListener(listenerId_);
    listenerId_ = -1;
}
