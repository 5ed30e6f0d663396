// The account move end to end: two devices as two headless processes with their own data
// folders, one local API server in this process. A registers, keeps its copy fresh and changes
// its ID and password; B refuses every broken move and then takes the account over; A's next
// start finds its account gone, wipes only its own folder and registers anew.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ApiServer.h"
#include "HeadlessRun.h"
#include "data/SaveData.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "server/User.h"
#include "server/account/TakeoverCustom.h"
#include "server/account/UserSaveData.h"
#include "support/GameTestFixture.h"

namespace {

namespace fs = std::filesystem;
using testserver::Fault;

class AccountMoveTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        ASSERT_TRUE(server.Start());
        server.Accounts().SetHashIterations(1000);
        char pattern[] = "/tmp/badminton-move-XXXXXX";
        base = mkdtemp(pattern);
        phoneA = base / "phoneA";
        phoneB = base / "phoneB";
    }

    void TearDown() override {
        platform::Services::SetStore(&store);
        server.Stop();
        fs::remove_all(base);
        GameTestFixture::TearDown();
    }

    // One run of the account command on a device; its printed lines.
    std::string Account(const fs::path& phone, const std::string& verb, int& status) {
        return RunHeadless("--data-dir " + phone.string() + " --api " + server.Domain() + " account " + verb, status, false);
    }
    std::string Account(const fs::path& phone, const std::string& verb) {
        int status = 0;
        return Account(phone, verb, status);
    }

    // Reads or changes a device's store between its runs, through the game's own accessors.
    void WithStore(const fs::path& phone, const std::function<void()>& work) {
        fs::create_directories(phone);
        platform::SqliteKeyValueStore disk((phone / platform::SqliteKeyValueStore::DefaultFileName).string());
        platform::Services::SetStore(&disk);
        work();
        disk.Save();
        platform::Services::SetStore(&store);
    }

    QM::UserSaveData SaveOf(const fs::path& phone) {
        QM::UserSaveData data;
        WithStore(phone, [&] { data.Save(); });
        return data;
    }

    std::optional<std::string> UidOf(const fs::path& phone) {
        std::optional<std::string> uid;
        WithStore(phone, [&] { uid = QM::TakeoverCustom::Uid(); });
        return uid;
    }

    testserver::ApiServer server;
    fs::path base, phoneA, phoneB;
};

bool Has(const std::string& output, const std::string& line) { return output.find(line + "\n") != std::string::npos; }

TEST_F(AccountMoveTest, AnAccountMovesFromOneDeviceToTheOther) {
    // A, a player with some history, registers an account.
    WithStore(phoneA, [] {
        SaveData::SetCoin(4321);
        SaveData::SetDiamond(12);
        SaveData::SetRacketLevel(3, 7);
        SaveData::SetOnlineBattleData(0, "7_1520_1");
    });
    int status = 0;
    std::string out = Account(phoneA, "register alice1 pass1234", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_TRUE(Has(out, "message: Available")) << out;
    EXPECT_TRUE(Has(out, "dialog: complete")) << out;
    EXPECT_TRUE(Has(out, "id: alice1")) << out;
    EXPECT_TRUE(Has(out, "wallet: 4321 coins, 12 diamonds")) << out;
    const auto uidA = UidOf(phoneA);
    ASSERT_TRUE(uidA);
    EXPECT_TRUE(Has(out, "uid: " + uidA->substr(0, 4) + "***")) << "the uid is printed masked: " << out;
    EXPECT_EQ(out.find(*uidA), std::string::npos);
    std::string generatedA;
    WithStore(phoneA, [&] { generatedA = SaveData::GenerateId(); });

    // A plays on; its next start keeps the server copy fresh.
    WithStore(phoneA, [] { SaveData::SetCoin(5000); });
    out = Account(phoneA, "status");
    EXPECT_TRUE(Has(out, "state: UidExists")) << out;
    EXPECT_NE(server.Accounts().ByName("alice1")->data.find("\"Coin\":5000"), std::string::npos);

    // A changes its ID and its password.
    out = Account(phoneA, "change-id alice2 pass1234", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(Has(out, "id: alice2")) << out;
    out = Account(phoneA, "change-password pass1234 pass5678", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_FALSE(server.Accounts().ByName("alice1"));

    // B, a device with its own player, refuses every broken move and stays as it was.
    WithStore(phoneB, [] { SaveData::SetCoin(77); });
    out = Account(phoneB, "status");
    const QM::UserSaveData beforeB = SaveOf(phoneB);
    const auto unchanged = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(SaveOf(phoneB), beforeB);
        EXPECT_FALSE(UidOf(phoneB));
    };
    out = Account(phoneB, "receive alice2 wrong999", status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_TRUE(Has(out, "message: The ID and the password do not match.")) << out;
    unchanged("a wrong password");

    ASSERT_TRUE(server.Accounts().SetSaveDataVer("alice2", 2));
    out = Account(phoneB, "receive alice2 pass5678");
    EXPECT_TRUE(Has(out, "version: Ver 1")) << out;
    EXPECT_TRUE(Has(out, "received version: Ver 2")) << out;
    EXPECT_TRUE(Has(out, "dialog: failure")) << out;
    unchanged("a newer save version");
    ASSERT_TRUE(server.Accounts().SetSaveDataVer("alice2", 1));

    server.SetFault("Takeover/SaveBeforeTakeOver", Fault{Fault::Kind::ErrorText, "backup refused"});
    out = Account(phoneB, "receive alice2 pass5678");
    EXPECT_TRUE(Has(out, "dialog: open")) << out;
    unchanged("a failed backup");
    server.ClearFaults();

    // Then B takes the account over: its store is A's blob, flushed to its file.
    std::string generatedB;
    WithStore(phoneB, [&] { generatedB = SaveData::GenerateId(); });
    out = Account(phoneB, "receive alice2 pass5678", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_TRUE(Has(out, "dialog: complete")) << out;
    EXPECT_TRUE(Has(out, "wallet: 5000 coins, 12 diamonds")) << out;
    const auto account = server.Accounts().ByName("alice2");
    ASSERT_TRUE(account);
    const auto blob = QM::UserSaveData::FromJSON(account->data);
    ASSERT_TRUE(blob);
    QM::UserSaveData onB = SaveOf(phoneB);
    onB.BoardPL = blob->BoardPL;
    onB.FirstLoginA = blob->FirstLoginA;
    EXPECT_EQ(onB, *blob);
    EXPECT_EQ(onB.GID, generatedA);
    EXPECT_EQ(UidOf(phoneB), account->uid);
    ASSERT_EQ(server.Accounts().Moves().size(), 1u);
    EXPECT_EQ(server.Accounts().Moves()[0].generateId, generatedA);
    EXPECT_FALSE(server.Accounts().Backups(generatedB).empty()) << "B's own save was kept on the server first";

    // A's next start: the account is gone, so A wipes its own folder only and registers anew.
    fs::create_directories(phoneA / "replays");
    std::ofstream(phoneA / "replays" / "last.dat") << "x";
    std::ofstream(base / "beside.txt") << "x";
    out = Account(phoneA, "status");
    EXPECT_TRUE(Has(out, "state: UidMismatch")) << out;
    EXPECT_TRUE(Has(out, "uid: none")) << out;
    EXPECT_TRUE(Has(out, "wallet: 1000 coins, 0 diamonds")) << out;
    EXPECT_FALSE(fs::exists(phoneA / "replays" / "last.dat"));
    EXPECT_TRUE(fs::exists(base / "beside.txt"));
    std::string newA;
    WithStore(phoneA, [&] { newA = SaveData::GenerateId(); });
    EXPECT_FALSE(newA.empty());
    EXPECT_NE(newA, generatedA);
    EXPECT_TRUE(server.HasUser(newA));
    EXPECT_EQ(SaveOf(phoneB).Coin, 5000) << "B keeps the account";
}

}  // namespace

namespace {

TEST(AccountCommandLine, MalformedAccountRunsAreRefusedWithTheirReason) {
    const struct {
        const char* arguments;
        const char* reason;
    } cases[] = {
        {"--api http://127.0.0.1:1 account", "account needs a verb"},
        {"--api http://127.0.0.1:1 account fly", "unknown account verb fly"},
        {"--api http://127.0.0.1:1 account register onlyid", "account register takes 2 values"},
        {"--api http://127.0.0.1:1 account status extra", "account status takes 0 values"},
        {"account status", "account needs --api URL"},
        {"--frames 3 account status", "unknown option --frames"},
    };
    for (const auto& c : cases) {
        int status = 0;
        const std::string out = RunHeadless(c.arguments, status);
        EXPECT_EQ(status, 2) << c.arguments;
        EXPECT_NE(out.find(c.reason), std::string::npos) << c.arguments << "\n" << out;
    }
}

}  // namespace
