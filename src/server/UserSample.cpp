#include "server/UserSample.h"

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"

void UserSample::RegisterScene(int buildIndex) {
    platform::SceneManager::Register(SceneName, buildIndex,
                                     [] { platform::GameObject::Create(SceneName)->AddComponent<UserSample>(); });
}

void UserSample::Start() {
    // The reply may come after this screen is gone: it only writes through a live handle.
    platform::Handle<UserSample> self(this);
    auto keep = [self](std::shared_ptr<QM::UserJson> reply) {
        if (UserSample* sample = self.Get()) sample->userDto = reply->user;
    };
    if (user_.GenerateId().empty()) {
        user_.Register(keep);
    } else {
        user_.Login(keep);
    }
}
