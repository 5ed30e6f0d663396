// The headless game started twice as a child process over one data folder against the local
// server's own process: the first run's quit reports reach the server after its last frame;
// the second start gives no second gift, logs in and attributes with the same customer id.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "HeadlessRun.h"
#include "ServerProcess.h"
#include "platform/InstallId.h"
#include "platform/SqliteKeyValueStore.h"
#include "server/User.h"

namespace {

namespace fs = std::filesystem;

// The text after the first line that starts with the prefix, up to the line's end.
std::string LineAfter(const std::string& out, const std::string& prefix) {
    const std::size_t at = out.find("\n" + prefix);
    if (at == std::string::npos) return "";
    const std::size_t from = at + 1 + prefix.size();
    return out.substr(from, out.find('\n', from) - from);
}

class AppRootRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/badminton-root-XXXXXX";
        folder = mkdtemp(pattern);
        ASSERT_TRUE(server.Start(folder));
    }
    void TearDown() override {
        server.Stop();
        fs::remove_all(folder);
    }

    std::string Run(int& status) {
        return RunHeadless("--data-dir " + (folder / "phone").string() + " --api " + server.Api() + " --frames 120", status);
    }

    fs::path folder;
    ServerProcess server;
};

TEST_F(AppRootRunsTest, TwoRunsOverOneDataFolder) {
    int status = -1;
    const std::string first = Run(status);
    ASSERT_EQ(status, 0) << first;
    // Through the consent scene and the main scene to the title.
    EXPECT_NE(first.find("scene: Title, frames: 120"), std::string::npos) << first;
    EXPECT_NE(first.find("起動: 初回起動のラケット"), std::string::npos);
    // The quit reports are answered after the last frame's summary, before the end.
    const std::size_t lastFrame = first.find("play time:");
    const std::size_t report = first.find("Redezoriv/RedezorivUser/UpdateUserData\nResponseCode:200");
    const std::size_t daily = first.find("Redezoriv/GameHistory/DailyUserData\nResponseCode:200");
    ASSERT_NE(lastFrame, std::string::npos);
    EXPECT_NE(report, std::string::npos) << first;
    EXPECT_NE(daily, std::string::npos) << first;
    EXPECT_GT(report, lastFrame);
    EXPECT_GT(daily, lastFrame);
    EXPECT_NE(first.find("requests left at the end: 0"), std::string::npos);
    const std::string id = LineAfter(first, "signed in: ");
    ASSERT_EQ(id.size(), 7u) << "masked: four characters and ***";
    const std::string customer = LineAfter(first, "sdk attribution: SetCustomerUserId:");
    ASSERT_FALSE(customer.empty()) << first;
    EXPECT_NE(first.find("sdk analytics: SetUserId:" + id), std::string::npos);

    const std::string second = Run(status);
    ASSERT_EQ(status, 0) << second;
    EXPECT_EQ(second.find("起動: 初回起動のラケット"), std::string::npos) << "no second gift";
    EXPECT_NE(second.find("【ユーザーログイン】 成功"), std::string::npos) << second;
    EXPECT_EQ(LineAfter(second, "signed in: "), id);
    EXPECT_EQ(LineAfter(second, "sdk attribution: SetCustomerUserId:"), customer);

    // Neither run printed the stored id whole.
    platform::SqliteKeyValueStore disk((folder / "phone" / platform::SqliteKeyValueStore::DefaultFileName).string());
    const std::string whole = disk.GetString(QM::User::GenerateIdKey);
    ASSERT_EQ(whole.substr(0, 4) + "***", id);
    EXPECT_EQ(first.find(whole), std::string::npos);
    EXPECT_EQ(second.find(whole), std::string::npos);
}

TEST_F(AppRootRunsTest, TheDeviceIdIsTheInstallsOwnAndNoStartUpPrintsTheMachineId) {
    int status = -1;
    const std::string first = Run(status);
    ASSERT_EQ(status, 0) << first;
    const std::string customer = LineAfter(first, "sdk attribution: SetCustomerUserId:");
    EXPECT_TRUE(std::regex_match(customer, std::regex("[0-9a-f]{32}"))) << customer;
    const fs::path store = folder / "phone" / platform::SqliteKeyValueStore::DefaultFileName;
    {
        platform::SqliteKeyValueStore disk(store.string());
        EXPECT_EQ(disk.GetString(platform::InstallId::Key), customer);
    }
    std::ifstream file("/etc/machine-id");
    std::string machine;
    if (!std::getline(file, machine) || machine.empty()) GTEST_SKIP() << "this machine has no machine id";
    EXPECT_NE(customer, machine);
    EXPECT_EQ(first.find(machine), std::string::npos) << first;

    // A second install on the same machine is a device of its own.
    fs::remove_all(folder / "phone");
    const std::string other = Run(status);
    ASSERT_EQ(status, 0) << other;
    EXPECT_EQ(other.find(machine), std::string::npos) << other;
    const std::string otherCustomer = LineAfter(other, "sdk attribution: SetCustomerUserId:");
    EXPECT_TRUE(std::regex_match(otherCustomer, std::regex("[0-9a-f]{32}"))) << otherCustomer;
    EXPECT_NE(otherCustomer, customer);
}

TEST_F(AppRootRunsTest, AfterAWipeNeitherTheEarlierNorTheNewIdIsPrintedWhole) {
    int status = -1;
    const std::string first = Run(status);
    ASSERT_EQ(status, 0) << first;
    const std::string store = (folder / "phone" / platform::SqliteKeyValueStore::DefaultFileName).string();
    std::string earlier;
    {
        platform::SqliteKeyValueStore disk(store);
        earlier = disk.GetString(QM::User::GenerateIdKey);
        // An account the server no longer knows: the title's check wipes this device's data.
        disk.SetString("QM.Takeover.Uid", "uid-the-server-forgot");
        ASSERT_TRUE(disk.Save());
    }
    ASSERT_FALSE(earlier.empty());
    const std::string second = Run(status);
    ASSERT_EQ(status, 0) << second;
    EXPECT_NE(second.find("UidMismatch"), std::string::npos) << second;
    platform::SqliteKeyValueStore disk(store);
    const std::string now = disk.GetString(QM::User::GenerateIdKey);
    ASSERT_FALSE(now.empty()) << second;
    ASSERT_NE(now, earlier);
    // The run told the analytics service both ids; its journal shows each masked.
    EXPECT_NE(second.find("sdk analytics: SetUserId:" + earlier.substr(0, 4) + "***"), std::string::npos) << second;
    EXPECT_NE(second.find("sdk analytics: SetUserId:" + now.substr(0, 4) + "***"), std::string::npos) << second;
    EXPECT_EQ(second.find(earlier), std::string::npos) << second;
    EXPECT_EQ(second.find(now), std::string::npos) << second;
}

}  // namespace
