#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainManager.h"
#include "app/MainScene.h"
#include "online/lobby/LifeManager.h"
#include "online/lobby/OnlineUser.h"
#include "platform/DateTime.h"
#include "support/HostTestFixture.h"

// The online user calls answered by the test: each post is kept with its callbacks, and the
// test answers it when it likes.
struct OnlineUserDouble {
    struct Call {
        std::string url;
        platform::FormFields form;
        OnlineUser::Success success;
        OnlineUser::Failure failure;
    };
    std::vector<Call> calls;

    void Install() {
        OnlineUser::SetTransport([this](const std::string& url, const platform::FormFields& form,
                                        OnlineUser::Success success, OnlineUser::Failure failure) {
            calls.push_back({url, form, std::move(success), std::move(failure)});
        });
    }
    // A reply with the life record (and no league table).
    static std::shared_ptr<OnlineUserJson> Reply(int life, platform::DateTime anchor, platform::DateTime now) {
        auto reply = std::make_shared<OnlineUserJson>();
        reply->onlineUserDto = std::make_shared<OnlineUserDto>();
        reply->onlineUserDto->server_life = life;
        reply->onlineUserDto->life_move_time = anchor;
        reply->onlineUserDto->now_time = now;
        return reply;
    }
};

// A root with its life keeper, the server clock set, and the online user calls answered by
// the test.
class LobbyHostTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        serverNow = *platform::DateTime::FromParts(2026, 12, 1, 12, 0, 0);
        root = MainScene::Build();
        Step();
        root->ServerTimeCheck(serverNow);
        life = root->GetGameObject().GetComponent<LifeManager>();
        calls.Install();
    }

    platform::DateTime serverNow;
    MainManager* root = nullptr;
    LifeManager* life = nullptr;
    OnlineUserDouble calls;
};
