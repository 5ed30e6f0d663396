// The local server stopped and started again on the same file, as `scripts/run` does with
// every run of the game: a device that registered an account keeps its store, its uid, its
// account ID, its generated id and its wallet (no mismatch wipe), a second device can still
// receive the account, and online life stays where the server left it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <httplib.h>
#include <msgpack.hpp>

#include "ApiServer.h"
#include "HeadlessRun.h"
#include "ServerProcess.h"
#include "data/SaveData.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "server/account/TakeoverCustom.h"
#include "support/GameTestFixture.h"

namespace {

namespace fs = std::filesystem;

class ServerRestartTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        char pattern[] = "/tmp/badminton-restart-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override {
        platform::Services::SetStore(&store);
        server.Stop();
        fs::remove_all(folder);
        GameTestFixture::TearDown();
    }

    std::string Account(const fs::path& phone, const std::string& verb, int& status) {
        return RunHeadless("--data-dir " + phone.string() + " --api " + server.Api() + " account " + verb, status, false);
    }

    // What a device shows of its account, read from its store file.
    struct Device {
        std::optional<std::string> uid;
        std::optional<std::string> name;
        std::string generateId;
        int coins = 0;
        int diamonds = 0;
        bool operator==(const Device&) const = default;
    };
    void WithStore(const fs::path& phone, const std::function<void()>& work) {
        fs::create_directories(phone);
        platform::SqliteKeyValueStore disk((phone / platform::SqliteKeyValueStore::DefaultFileName).string());
        platform::Services::SetStore(&disk);
        work();
        disk.Save();
        platform::Services::SetStore(&store);
    }
    Device Read(const fs::path& phone) {
        Device d;
        WithStore(phone, [&] {
            d = Device{QM::TakeoverCustom::Uid(), QM::TakeoverCustom::Name(), SaveData::GenerateId(), SaveData::Coin(),
                       SaveData::Diamond()};
        });
        return d;
    }

    fs::path folder;
    ServerProcess server;
};

TEST_F(ServerRestartTest, ARegisteredDeviceKeepsEverythingAcrossARestartOnTheSameFile) {
    ASSERT_TRUE(server.Start(folder));
    const fs::path phoneA = folder / "phoneA";
    WithStore(phoneA, [] {
        SaveData::SetCoin(55'555);
        SaveData::SetDiamond(321);
    });
    int status = 0;
    std::string out = Account(phoneA, "register keeper1 pass1234", status);
    ASSERT_EQ(status, 0) << out << server.Output();
    const Device registered = Read(phoneA);
    ASSERT_TRUE(registered.uid);
    ASSERT_EQ(registered.name, "keeper1");
    ASSERT_FALSE(registered.generateId.empty());
    EXPECT_EQ(registered.coins, 55'555);

    // Started without --content, the server offers the shipped welcome presents.
    httplib::Client client(server.Api());
    const auto list = client.Post("/Redezoriv/Present/LoadPresentList", "generateId=" + registered.generateId,
                                  "application/x-www-form-urlencoded");
    ASSERT_TRUE(list);
    const auto decoded = msgpack::unpack(list->body.data(), list->body.size());
    EXPECT_EQ(decoded.get().via.array.ptr[1].via.array.size, 3u);

    server.Stop();
    ASSERT_TRUE(server.Start(folder));

    // The device's next start asks about its uid: the server still knows it.
    out = Account(phoneA, "status", status);
    EXPECT_NE(out.find("state: UidExists\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("UidMismatch"), std::string::npos) << out;
    EXPECT_EQ(Read(phoneA), registered) << "uid, account ID, generated id and wallet unchanged";

    // And a second device can still receive the account.
    const fs::path phoneB = folder / "phoneB";
    out = Account(phoneB, "receive keeper1 pass1234", status);
    ASSERT_EQ(status, 0) << out;
    const Device received = Read(phoneB);
    EXPECT_EQ(received.name, "keeper1");
    EXPECT_EQ(received.coins, 55'555);
    EXPECT_EQ(received.generateId, registered.generateId);
}

TEST(ServerRestart, OnlineLifeAndItsAnchorStayAcrossARestart) {
    const std::string file = ::testing::TempDir() + "server-life.sqlite";
    fs::remove(file);
    constexpr std::int64_t Now = 1'767'312'000;
    constexpr const char* Id = "gid-life-0001";
    {
        testserver::ApiServer first(std::make_shared<testserver::Backend>(file));
        first.AddUser(Id);
        ASSERT_TRUE(first.Players()->Update(Id, [&](testserver::OnlinePlayer& p) {
            p.life = 200;
            p.lifeAnchor = Now - 50;
            p.videoDay = Now / 86400;
            p.videoCount = 3;
        }));
    }
    testserver::ApiServer second(std::make_shared<testserver::Backend>(file));
    const auto player = second.Players()->Find(Id);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->life, 200);
    EXPECT_EQ(player->lifeAnchor, Now - 50);
    EXPECT_EQ(player->videoCount, 3);
    // A player the server never counted reads full.
    second.AddUser("gid-life-0002");
    EXPECT_EQ(second.Players()->Find("gid-life-0002")->life, 300);
    fs::remove(file);
}

}  // namespace
