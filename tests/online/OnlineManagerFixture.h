#pragma once

// The online manager on the headless host with a scripted room connection: the fixture and
// the builders of members, command texts and broadcasts its tests share.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OnlineTestRoom.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "platform/GameObject.h"
#include "support/HostTestFixture.h"

using ServiceDefinition::ConnectType;
using ServiceDefinition::RoomMember;


inline RoomMember Member(int playerId, std::string roomId, ConnectType state = ConnectType::Connect,
                  std::optional<std::string> playData = std::nullopt) {
    RoomMember m = RoomMember::Create(roomId);
    m.PlayerId = playerId;
    m.Name = "p" + std::to_string(playerId);
    m.gameStatus = std::make_shared<ServiceDefinition::GameStatus>();
    m.gameStatus->connectType = state;
    m.gameStatus->PlayData = std::move(playData);
    return m;
}

inline std::string Command(int playerIndex, CommandType type, void (*fill)(ReproductionAction&) = nullptr) {
    ReproductionAction a(playerIndex, type);
    if (fill) fill(a);
    return a.GetStringFormat();
}

inline std::shared_ptr<ServiceDefinition::ActResponse> Broadcast(std::vector<RoomMember> members,
                                                          std::optional<std::vector<std::string>> commands) {
    auto r = std::make_shared<ServiceDefinition::ActResponse>();
    r->SetMembers(std::move(members));
    if (commands) {
        std::vector<std::optional<std::string>> list(commands->begin(), commands->end());
        r->SetCommandList(std::move(list));
    }
    return r;
}

class OnlineManagerTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        room = platform::GameObject::Create("Room")->AddComponent<FakeRoom>();
        OnlineManager::SetRoom(room);
        room->own = Member(1, "room-1");  // seat 0
        manager = platform::GameObject::Create("Online")->AddComponent<RecordingOnlineManager>();
        cover = platform::GameObject::Create("Cover");
        cover->SetActive(false);
        manager->loadingObject = cover;
        // The match scene is set up: relayed commands do not wait for it.
        OnlineManager::IsInitializeEnd = true;
        OnlineManager::IsServeSetEnd = true;
    }

    OnlineGameController* MakeCoordinator() {
        auto* c = platform::GameObject::Create("Coordinator")->AddComponent<OnlineGameController>();
        c->Initialize(nullptr);
        return c;
    }

    // Relays the command texts in one broadcast of two connected members and runs the handlers.
    void Relay(std::vector<std::string> commands) {
        room->onActSubject.Invoke(Broadcast({Member(1, "room-1"), Member(2, "room-1")}, std::move(commands)));
        Step();
    }

    FakeRoom* room = nullptr;
    RecordingOnlineManager* manager = nullptr;
    platform::GameObject* cover = nullptr;
};
