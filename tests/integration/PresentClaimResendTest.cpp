// Present claims whose answer never reached the device, played by the headless game as a
// process of its own over its real store file: the claim's mark waits in the store, the
// title's next visit sends the claim again, and the present is paid once, also when the
// device was killed after sending and before the answer. Another player cannot claim it.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "ApiServer.h"
#include "ChildProcess.h"
#include "HeadlessRun.h"
#include "LoopbackApiFixture.h"
#include "data/SaveData.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "server/User.h"
#include "server/content/GiftWinodw.h"
#include "server/content/Present.h"

namespace {

namespace fs = std::filesystem;
using testserver::Fault;

constexpr const char* PlayerId = "fedcba9876543210fedcba9876543210";
constexpr std::int64_t Now = LoopbackServerSeconds;

class PresentClaimResendTest : public LoopbackApiFixture {
protected:
    void SetUp() override {
        LoopbackApiFixture::SetUp();
        server.AddUser(PlayerId);
        server.AddPresent(PlayerId, {81, 1, 400, "おわび", 0, 4'102'444'800});
        char pattern[] = "/tmp/badminton-claims-XXXXXX";
        phone = mkdtemp(pattern);
        // A device that has played before (its first start's gifts behind it)...
        WithStore([] {
            platform::Services::Store().SetString(QM::User::GenerateIdKey, PlayerId);
            SaveData::SetTutorialEnd(1);
        });
        VisitTitle();
        // ...pressed the claim: its mark is in its store, the claim on its way.
        WithStore([] { GiftWinodw::MarkClaim({81, 1, 400}); });
    }
    void TearDown() override {
        platform::Services::SetStore(&store);
        fs::remove_all(phone);
        LoopbackApiFixture::TearDown();
    }

    void WithStore(const std::function<void()>& work) {
        platform::SqliteKeyValueStore disk((phone / platform::SqliteKeyValueStore::DefaultFileName).string());
        platform::Services::SetStore(&disk);
        work();
        disk.Save();
        platform::Services::SetStore(&store);
    }
    int Diamonds() {
        int diamonds = 0;
        WithStore([&] { diamonds = SaveData::Diamond(); });
        return diamonds;
    }
    std::size_t PendingClaims() {
        std::size_t n = 0;
        WithStore([&] { n = GiftWinodw::PendingClaims().size(); });
        return n;
    }
    std::vector<std::string> TitleRun() const {
        return {"--data-dir", phone.string(), "--api", server.Domain(), "--scene", "Title", "--frames", "40"};
    }
    // One start of the game at the title, to its end.
    void VisitTitle() {
        std::string arguments;
        for (const auto& a : TitleRun()) arguments += a + " ";
        int status = 0;
        const std::string out = RunHeadless(arguments, status);
        EXPECT_EQ(status, 0) << out;
    }

    fs::path phone;
};

TEST_F(PresentClaimResendTest, AClaimWhoseAnswerWasLostIsPaidOnceAtTheTitlesNextVisit) {
    // The server kept the claim, its answer never came back.
    server.Store().Transaction([&] { server.Store().ClaimPresent(PlayerId, {81, 1, 400, "おわび", 0, 4'102'444'800}, Now); });
    const int before = Diamonds();
    VisitTitle();
    EXPECT_EQ(Diamonds(), before + 400);
    EXPECT_EQ(PendingClaims(), 0u);
    EXPECT_EQ(server.ClaimedPresents(PlayerId).size(), 1u) << "the repeated claim recorded nothing new";
    VisitTitle();
    EXPECT_EQ(Diamonds(), before + 400) << "paid once";

    // Another player's claim of the same present fails.
    server.AddUser("0000000000000000000000000000beef");
    bool failed = false;
    QM::Present().GetPresent("0000000000000000000000000000beef", 81, {}, [&] { failed = true; });
    EXPECT_TRUE(AllRequestsDone());
    EXPECT_TRUE(failed);
    EXPECT_EQ(server.ClaimedPresents("0000000000000000000000000000beef").size(), 0u);
}

TEST_F(PresentClaimResendTest, ADeviceKilledBetweenSendingAndTheAnswerIsPaidOnceAtItsNextStart) {
    const int before = Diamonds();
    // The server keeps the claim and holds its answer; the device is killed meanwhile.
    server.SetFault("Present/GetPresent", Fault{Fault::Kind::Stall});
    ChildProcess device;
    ASSERT_TRUE(device.Start(BADMINTON_HEADLESS_PATH, TitleRun(), phone / "device.out"));
    for (int i = 0; i < 400 && server.ClaimedPresents(PlayerId).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_EQ(server.ClaimedPresents(PlayerId).size(), 1u) << device.Output();
    ASSERT_TRUE(device.Signal(SIGKILL));
    ASSERT_TRUE(device.Reap());
    server.ClearFaults();
    server.ReleaseStalls();
    EXPECT_EQ(Diamonds(), before) << "nothing paid without the answer";
    EXPECT_EQ(PendingClaims(), 1u);

    VisitTitle();
    EXPECT_EQ(Diamonds(), before + 400);
    EXPECT_EQ(PendingClaims(), 0u);
    VisitTitle();
    EXPECT_EQ(Diamonds(), before + 400) << "paid once";
    EXPECT_EQ(server.ClaimedPresents(PlayerId).size(), 1u);
}

TEST_F(PresentClaimResendTest, AClaimTheServerRefusesLosesItsMarkAndPaysNothing) {
    WithStore([] { GiftWinodw::MarkClaim({999, 1, 50000}); });
    const int before = Diamonds();
    VisitTitle();
    // The present the server knows is claimed and paid; the one it does not know is dropped.
    EXPECT_EQ(Diamonds(), before + 400);
    EXPECT_EQ(PendingClaims(), 0u);
}

}  // namespace
