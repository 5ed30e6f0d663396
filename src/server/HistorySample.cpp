/*
 * Registers a scene whose setup lambda creates a game object carrying this component, so that
 * starting the scene sends one fixed error report.
 */
#include "server/HistorySample.h"

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "server/History.h"
#include "server/User.h"

void HistorySample::RegisterScene(int buildIndex) {
    platform::SceneManager::Register(SceneName, buildIndex,
                                     [] { platform::GameObject::Create(SceneName)->AddComponent<HistorySample>(); });
}

void HistorySample::Start() {
    QM::History history;
    QM::User user;
    history.InsertError(1, user.GenerateId(), "test");
}
