// The headless game started twice as a child process over one data folder against the local
// server's own process: the first run's quit reports reach the server after its last frame;
// the second start gives no second gift, logs in and attributes with the same customer id.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "HeadlessRun.h"
#include "ServerProcess.h"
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

}  // namespace
