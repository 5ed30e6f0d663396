// The life dialog's two refills against the local API server over 127.0.0.1, carried by a
// running host: the server's life changes, and so does the stored life the lobby shows.
#include <gtest/gtest.h>

#include "LoopbackHostFixture.h"
#include "app/MainManager.h"
#include "app/MainScene.h"
#include "app/menus/MenuScreenKit.h"
#include "data/SaveData.h"
#include "online/lobby/LifeManager.h"
#include "online/lobby/LifeRecoveryDialog.h"
#include "platform/DateTime.h"

namespace {

// The fixture gives one player the same life, 40, on the server and in the saved data, then builds
// the main scene and the refill dialog and hands the manager the server's time. Each test starts a
// refill or a data check, steps frames until the reply has been taken in, and compares the saved
// data with what the server holds or should have worked out.
constexpr const char* Id = "gid-life-refill-01";

class LifeRefillTest : public LoopbackHostFixture {
protected:
    void SetUp() override {
        LoopbackHostFixture::SetUp();
        server.AddUser(Id);
        server.Players()->Update(Id, [](testserver::OnlinePlayer& p) {
            p.life = 40;
            // Anchored at the server's present time, the life has no elapsed seconds to regenerate
            // from, so 40 is the exact starting point.
            p.lifeAnchor = ServerSeconds;
        });
        SaveData::SetGenerateId(Id);
        SaveData::SetOnlineLifeCount(40);
        root = MainScene::Build();
        Step();
        root->ServerTimeCheck(platform::DateTime::FromUnixSeconds(ServerSeconds));
        dialog = LifeRecoveryDialog::Build(*MenuScreenKit::Screen("Screen"));
        Step();
    }

    MainManager* root = nullptr;
    LifeRecoveryDialog* dialog = nullptr;
};

TEST_F(LifeRefillTest, AVideoRefillRaisesTheServersLifeAndTheStoredLife) {
    dialog->Active(true, false);
    dialog->VideoReward();
    // The value is 1 while the refill is under way and returns to 0 when it is done, which the
    // wait below relies on. The refill adds 100: 40 becomes 140.
    EXPECT_EQ(SaveData::OnlineLifeVideoReceive(), 1);
    ASSERT_TRUE(StepUntil([] { return SaveData::OnlineLifeVideoReceive() == 0; }));
    EXPECT_EQ(server.Players()->Find(Id)->life, 140);
    EXPECT_EQ(SaveData::OnlineLifeCount(), 140);
    EXPECT_EQ(SaveData::OnlineLifeVideoDailyCount(), 1);
    EXPECT_TRUE(dialog->recoveryEndDialog.Get()->ActiveSelf());
}

TEST_F(LifeRefillTest, ADiamondRefillFillsTheServersLifeAndChargesOnce) {
    SaveData::SetDiamond(300);
    dialog->Active(true, false);
    dialog->LifeDaiamondReward();
    ASSERT_TRUE(StepUntil([] { return SaveData::OnlineLifeCount() == 300; }));
    EXPECT_EQ(server.Players()->Find(Id)->life, 300);
    // The refill costs 260 diamonds, so 300 leaves 40. The 300 awaited above is the full life, not
    // the diamonds.
    EXPECT_EQ(SaveData::Diamond(), 40);
    EXPECT_EQ(SaveData::DailyUseDiamond(), 260);
    EXPECT_EQ(store.GetInt("DiamondSave", -1), 40);
    EXPECT_EQ(server.Journal("OnlineUser/MaxRecoveryLife").size(), 1u);
}

TEST_F(LifeRefillTest, TheDataCheckTakesTheServersLife) {
    server.Players()->Update(Id, [](testserver::OnlinePlayer& p) {
        p.life = 100;
        // One life comes back per 100 seconds, so 250 seconds turn 100 into 102 and leave the
        // counter halfway, at 50. The tolerance of one second covers the frames that run
        // meanwhile.
        p.lifeAnchor = ServerSeconds - 250;
    });
    root->generalGetEnd = true;
    bool ended = false;
    root->OnlineDataCheck([&] { ended = true; });
    ASSERT_TRUE(StepUntil([&] { return ended; }));
    EXPECT_TRUE(LifeManager::Instance()->lastServerCheckSuccess);
    EXPECT_EQ(SaveData::OnlineLifeCount(), 102);
    EXPECT_NEAR(SaveData::OnlineLifeCounter(), 50.0f, 1.0f);
}

}  // namespace
