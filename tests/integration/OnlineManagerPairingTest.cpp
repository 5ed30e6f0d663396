// Two devices, two processes: the game's online manager runs in a child process of its own
// (the online_device program) against the local API server and room service started here,
// and a raw hub client takes the other seat. The manager checks, joins alone, is paired, sees
// the one broadcast that starts play, and after the service drops its stream returns into
// the running match.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "ApiServer.h"
#include "ChildProcess.h"
#include "LoopbackApiFixture.h"
#include "RawHubClient.h"
#include "online/match/ReproductionAction.h"
#include "room/RoomService.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* DeviceId = "gid-device-0001";
constexpr const char* RivalId = "gid-rival-0002";

// The device's program running, its output gathered in a file.
class DeviceProcess {
public:
    bool Start(const fs::path& output, const std::string& api, int roomPort) {
        return process_.Start(ONLINE_DEVICE_PATH,
                              {"--api", api, "--room-port", std::to_string(roomPort), "--id", DeviceId, "--name", "device",
                               "--seconds", "90"},
                              output);
    }
    void Stop() { process_.Stop(); }
    std::string Output() const { return process_.Output(); }

    int Count(const std::string& fragment) const {
        const std::string out = Output();
        int n = 0;
        for (std::size_t at = out.find(fragment); at != std::string::npos; at = out.find(fragment, at + fragment.size())) ++n;
        return n;
    }

    // Waits until the output holds the fragment.
    bool WaitFor(const std::string& fragment, double seconds = 20.0) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Count(fragment) == 0) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // The last "state ..." line written.
    std::string LastState() const {
        const std::string out = Output();
        const std::size_t at = out.rfind("\nstate ");
        if (at == std::string::npos) return "";
        return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    }

private:
    ChildProcess process_;
};

class OnlineManagerPairingTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/badminton-pairing-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_TRUE(api.Start());
        api.SetServerTime(LoopbackServerSeconds);
        testserver::room::RoomServiceOptions options;
        options.seed = 3;
        // Check-alives often enough for the device's watchdog; the raw client never answers
        // them and is not marked absent for it.
        options.checkAlivePeriod = std::chrono::milliseconds(2000);
        options.noResponseMax = 1000;
        options.comebackGrace = std::chrono::milliseconds(20000);
        rooms = std::make_unique<testserver::room::RoomService>(api.Players(), options);
        ASSERT_TRUE(rooms->Start(0));
        api.AddUser(DeviceId);
        api.AddUser(RivalId);
    }

    void TearDown() override {
        if (HasFailure()) std::cerr << "---- device output ----\n" << device.Output() << "----\n";
        device.Stop();
        rival.reset();
        rooms->Stop();
        api.Stop();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    testserver::ApiServer api;
    std::unique_ptr<testserver::room::RoomService> rooms;
    std::unique_ptr<rawhub::Client> rival;
    DeviceProcess device;
    fs::path folder;
};

TEST_F(OnlineManagerPairingTest, TheManagerPairsStartsPlayOnceAndReturnsAfterItsStreamDrops) {
    ASSERT_TRUE(device.Start(folder / "device.out", api.Domain(), rooms->Port()));

    // The check passes and the manager waits alone in a room.
    ASSERT_TRUE(device.WaitFor("state connectType=1")) << device.Output();
    EXPECT_EQ(device.Count("チェック成功"), 1);
    EXPECT_EQ(device.Count("scene Game fade"), 1);

    // The raw client takes the other seat of that room.
    rival = std::make_unique<rawhub::Client>(rooms->Port());
    const auto joined = rival->Answer(rival->JoinCall(RivalId, "rival", "0", "3_1"));
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->kind, rawhub::Message::Kind::Answer) << joined->detail;
    const auto& member = rawhub::ResultMember(*joined);
    const std::string roomId = rawhub::MemberRoomId(member);
    const int rivalSeat = rawhub::MemberPlayerId(member) - 1;
    ASSERT_TRUE(rival->Broadcast(rawhub::OnJoin));

    // The host settles, takes its seat and asks for the start of play; so does the rival.
    ASSERT_TRUE(device.WaitFor("state connectType=2")) << device.Output();
    EXPECT_TRUE(device.LastState().find(std::string(" isSente=") + (rivalSeat == 1 ? "1" : "0")) != std::string::npos)
        << device.LastState();
    const auto ready = rival->Answer(rival->ReadyCall(roomId, RivalId, true));
    ASSERT_TRUE(ready);
    ASSERT_EQ(ready->kind, rawhub::Message::Kind::Answer) << ready->detail;

    // One broadcast reports both ready: play starts once on the device.
    const auto start = rival->Broadcast(rawhub::OnAct, std::chrono::milliseconds(20000));
    ASSERT_TRUE(start);
    EXPECT_TRUE(rawhub::CommandListNil(*start));
    ASSERT_TRUE(device.WaitFor("対局開始")) << device.Output();
    ASSERT_TRUE(device.WaitFor("GetReady=1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(device.Count("対局開始"), 1);
    EXPECT_EQ(device.Count("ActionReceive: command = なし"), 1);
    EXPECT_EQ(rival->Count(rawhub::OnAct), 0u);

    // The service ends the device's stream: the room connection reconnects and the manager
    // returns into the running match, restored and ready again.
    ASSERT_TRUE(rooms->DropStream(DeviceId));
    ASSERT_TRUE(device.WaitFor("受信: Game 復帰", 30.0)) << device.Output();
    ASSERT_TRUE(device.WaitFor("restored", 20.0)) << device.Output();
    EXPECT_EQ(device.Count("シーン再読み込み!!!"), 1);
    EXPECT_GE(device.Count("棋譜の復元"), 1);
    EXPECT_NE(device.LastState().find("connectType=2 GetReady=1 IsComebacking=0"), std::string::npos) << device.LastState();
    EXPECT_EQ(device.Count("対局開始"), 1);
    EXPECT_EQ(device.Count("強制タイトル"), 0);

    // Commands flow again after the return: the rival's stamp reaches the device.
    ReproductionAction action(rivalSeat, CommandType::Stamp);
    action.stampId = 2;
    const std::string stamp = action.GetStringFormat();
    const auto acted = rival->Answer(rival->ActCall(roomId, RivalId, stamp));
    ASSERT_TRUE(acted);
    ASSERT_EQ(acted->kind, rawhub::Message::Kind::Answer) << acted->detail;
    EXPECT_TRUE(device.WaitFor("stamp 2", 10.0)) << device.Output();
}

}  // namespace
