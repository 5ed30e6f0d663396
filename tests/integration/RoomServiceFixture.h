#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ApiServer.h"
#include "RawHubClient.h"
#include "room/RoomService.h"

// The API server and the room service on ephemeral 127.0.0.1 ports, sharing their players,
// with raw hub clients as the devices.
class RoomServiceFixture : public ::testing::Test {
protected:
    struct Device {
        std::string id;
        std::unique_ptr<rawhub::Client> client;
        std::string roomId;
        int seat = -1;
    };

    virtual testserver::room::RoomServiceOptions Options() {
        testserver::room::RoomServiceOptions options;
        options.seed = 7;
        options.checkAlivePeriod = std::chrono::milliseconds(60000);
        options.comebackGrace = std::chrono::milliseconds(1500);
        return options;
    }

    void SetUp() override {
        ASSERT_TRUE(api.Start());
        rooms = std::make_unique<testserver::room::RoomService>(api.Players(), Options());
        ASSERT_TRUE(rooms->Start(0));
    }

    void TearDown() override {
        devices[0].client.reset();
        devices[1].client.reset();
        rooms->Stop();
        api.Stop();
    }

    Device Connect(const std::string& id) {
        api.AddUser(id);
        Device d;
        d.id = id;
        d.client = std::make_unique<rawhub::Client>(rooms->Port());
        return d;
    }

    // Joins and reads the own member from the answer.
    void JoinRoom(Device& d, const std::string& friendKey = "0", const std::string& rule = "3_1") {
        const auto n = d.client->JoinCall(d.id, "name-" + d.id, friendKey, rule);
        const auto answer = d.client->Answer(n);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->kind, rawhub::Message::Kind::Answer) << answer->detail;
        const auto& member = rawhub::ResultMember(*answer);
        d.roomId = rawhub::MemberRoomId(member);
        d.seat = rawhub::MemberPlayerId(member) - 1;
    }

    // Two registered devices paired in one room, kept by seat in `devices`.
    void Pair(const std::string& rule = "3_1") {
        Device a = Connect("gid-alpha-0001");
        Device b = Connect("gid-bravo-0002");
        JoinRoom(a, "0", rule);
        ASSERT_TRUE(a.client->Broadcast(rawhub::OnJoin));
        JoinRoom(b, "0", rule);
        ASSERT_TRUE(a.client->Broadcast(rawhub::OnJoin));
        ASSERT_TRUE(b.client->Broadcast(rawhub::OnJoin));
        ASSERT_NE(a.seat, b.seat);
        const int seatA = a.seat;
        devices[seatA] = std::move(a);
        devices[1 - seatA] = std::move(b);
    }

    // Both set-up Readys answered, then the one all-Ready broadcast.
    void StartMatch() {
        for (auto& d : devices) {
            const auto answer = d.client->Answer(d.client->ReadyCall(d.roomId, d.id, true));
            ASSERT_TRUE(answer);
            ASSERT_EQ(answer->kind, rawhub::Message::Kind::Answer);
        }
        for (auto& d : devices) {
            const auto start = d.client->Broadcast(rawhub::OnAct);
            ASSERT_TRUE(start);
            ASSERT_TRUE(rawhub::CommandListNil(*start));
        }
    }

    bool Act(int seat, const std::string& command) {
        auto& d = devices[seat];
        const auto answer = d.client->Answer(d.client->ActCall(d.roomId, d.id, command));
        return answer && answer->kind == rawhub::Message::Kind::Answer && answer->value.type == msgpack::type::BOOLEAN &&
               answer->value.via.boolean;
    }

    // The next relayed command on a seat's stream.
    std::string NextCommand(int seat, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        const auto m = devices[seat].client->Broadcast(rawhub::OnAct, timeout);
        if (!m) return "<none>";
        const auto commands = rawhub::Commands(*m);
        return commands.size() == 1 ? commands[0] : "<" + std::to_string(commands.size()) + " commands>";
    }

    // Relayed to both in the same form.
    std::string Relayed() {
        const std::string first = NextCommand(0);
        EXPECT_EQ(NextCommand(1), first);
        return first;
    }

    static std::string Hit(int seat, int turn, int scoreTurn) {
        return std::to_string(seat) + "~0~100_1:2:0,1,-3:0,0,4_1.2_50#" + std::to_string(turn) + "#0#" + std::to_string(scoreTurn) +
               "#0.12";
    }
    // A landing reported by `seat`; `toOpponent`: the point goes to the other side.
    static std::string Landing(int seat, bool toOpponent, int turn, int scoreTurn) {
        return std::to_string(seat) + "~1~" + (toOpponent ? "1" : "0") + "_1_1_0.5,0,-2##" + std::to_string(turn) + "#0#" +
               std::to_string(scoreTurn);
    }

    testserver::ApiServer api;
    std::unique_ptr<testserver::room::RoomService> rooms;
    Device devices[2];
};
