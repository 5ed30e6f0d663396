/*
 * Checks the diamond ring from the draw of its pay, through its placing by the match or by a
 * reward video, to its collection by the shuttle. The tests set the server's values, place rings
 * and step frames by hand, while the ring goes by the shuttle's position and by who hit last.
 * Server values have to be in place before the call that uses them. The video is tested twice: by
 * firing the recorded ad callbacks directly, and by pressing the button of the built scene with a
 * simulated ad behind it.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/MainScene.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/controller/DiamondRing.h"
#include "match/controller/GameControllerTestStand.h"
#include "platform/OutsideServices.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "services/ads/AdManager.h"
#include "data/DialogOpenClose.h"

namespace {

using Mode = GameController::BattleType;

}  // namespace

// The draw includes both ends of the range. An upper end that is not above the lower one is taken
// as the lower one plus 1, so there are at least two possible pays.
TEST_F(GameControllerTest, RingPaysADrawFromTheServerRange) {
    struct Case {
        int lo, hi;
        std::set<int> allowed;
    };
    // For example 7..7 draws 7 or 8, and 9..4 draws 9 or 10. With -5..-1 both ends first become 0,
    // which then draws 0 or 1.
    const Case cases[] = {
        {5, 10, {5, 6, 7, 8, 9, 10}},
        {7, 7, {7, 8}},
        {9, 4, {9, 10}},
        {-3, 2, {0, 1, 2}},  // a negative bound from the server counts as 0
        {-5, -1, {0, 1}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            const int n = DiamondRing::DrawDiamondCount(c.lo, c.hi);
            EXPECT_TRUE(c.allowed.count(n)) << c.lo << ".." << c.hi << " gave " << n;
            seen.insert(n);
        }
        // Equal sets mean that each allowed value also turned up. With at most six values, an even
        // draw has practically no chance of missing one in 200 tries.
        EXPECT_EQ(seen, c.allowed) << c.lo << ".." << c.hi;
    }
}

TEST_F(GameControllerTest, RingIsCollectedOnlyByThePlayersShotThroughIt) {
    GameController& game = StartMatch(Mode::FreeBattle);
    SecondsUntilServe();
    // Both ends at 7 still leave a pay of 7 or 8, so the test reads the drawn count below and
    // compares the wallet with that.
    ServerSave::SetDiamondRingMinGetDiamont(7);
    ServerSave::SetDiamondRingMaxGetDiamont(7);
    game.DiamondRingIns();
    ASSERT_EQ(game.diamondRings.size(), 1u);
    DiamondRing* ring = game.diamondRings.front().Get();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->GetGameObject().ActiveSelf());
    // The placed ring needs an animation of its own. If it shared the original's, collecting it
    // would switch on the wrong object's animation.
    EXPECT_NE(ring->getRingAnimation, game.diamondRingOriginal->getRingAnimation);
    const int pay = ring->getDiamondCount;
    EXPECT_TRUE(pay == 7 || pay == 8);
    const platform::Vector3 at = ring->GetTransform().Position();
    platform::Transform* shuttle = game.GetShuttle();

    // The CPU's shot leaves the ring.
    game.nowHitIsPlayer1 = false;
    // The shuttle sits exactly on the ring, so the hitter's side is the one thing that can keep it
    // from being collected.
    shuttle->SetPosition(at);
    Step();
    EXPECT_FALSE(ring->getDiamondCheck);

    // The player's shot 0.31 in front of it misses, right through it collects.
    game.nowHitIsPlayer1 = true;
    // Both tries are equally far off sideways, 0.4 in x and in y, and that still counts as through
    // the ring. Only the depth decides: 0.31 misses and 0.29 collects.
    shuttle->SetPosition(at + platform::Vector3{0.4f, 0.4f, 0.31f});
    Step();
    EXPECT_FALSE(ring->getDiamondCheck);
    shuttle->SetPosition(at + platform::Vector3{0.4f, -0.4f, 0.29f});
    // The handle turns false once the ring is destroyed, which the raw pointer cannot show. After
    // that point the test must not read through ring any more.
    const platform::Handle<DiamondRing> held(ring);
    Step();
    ASSERT_TRUE(held);
    EXPECT_TRUE(ring->getDiamondCheck);
    EXPECT_TRUE(ring->getRingAnimation->Enabled());
    // The pay is booked in the frame of the collection, to the wallet and to the match's own
    // total, without waiting for the animation.
    EXPECT_EQ(SaveData::Diamond(), pay);
    EXPECT_EQ(game.getDiamond, pay);
    // The ring goes once its collect animation has played.
    StepSeconds(0.25);
    EXPECT_TRUE(held);
    StepSeconds(1.0);
    EXPECT_FALSE(held);
    for (const platform::LogLine& line : log.Lines())
        EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
    EXPECT_TRUE(game.diamondRings.empty());
    // Still a single pay: the frames that ran while the animation played did not collect the ring
    // again.
    EXPECT_EQ(SaveData::Diamond(), pay);
}

TEST_F(GameControllerTest, RingVideoRewardPlacesTheServerCountUnpausesAndShowsTheBanner) {
    // With 100 the match opens paused on the video offer. It has to be set before StartMatch, or
    // the check of the pause below could fail.
    ServerSave::SetDiamondRingParcentReward(100);
    GameController& game = StartMatch(Mode::FreeBattle);
    ASSERT_TRUE(game.pause);
    game.RingVideoShow();
    ASSERT_TRUE(pieces.rewardAction);
    // A video closed without its reward changes nothing but the sound.
    pieces.startAction();
    pieces.closeAction();
    EXPECT_TRUE(game.pause);
    EXPECT_TRUE(game.diamondRings.empty());

    pieces.rewardAction();
    // No count is set in this test, so 5 is the value in force without one.
    EXPECT_EQ(game.diamondRings.size(), 5u);
    EXPECT_FALSE(game.pause);
    EXPECT_TRUE(pieces.Shown("CPU LV.1"));
    for (const auto& ring : game.diamondRings) {
        const platform::Vector3 p = ring->GetTransform().LocalPosition();
        EXPECT_LE(std::abs(p.x), 2.0f);
        EXPECT_TRUE(p.y == 2.5f || p.y == game.diamondRingOriginal->GetTransform().LocalPosition().y);
    }
}

TEST_F(GameControllerTest, RingVideoPlacesNoMoreThanTheCourtHolds) {
    GameController& game = StartMatch(Mode::FreeBattle);
    ServerSave::SetDiamondRingVideoInsCount(1000);
    game.RingVideoAction();
    EXPECT_EQ(game.diamondRings.size(), static_cast<std::size_t>(GameController::kMaxVideoRings));
    // A negative count neither adds rings nor takes away those already on the court.
    ServerSave::SetDiamondRingVideoInsCount(-4);
    game.RingVideoAction();
    EXPECT_EQ(game.diamondRings.size(), static_cast<std::size_t>(GameController::kMaxVideoRings));
}

namespace {

struct VideoCase {
    const char* name;
    platform::AdShowOutcome outcome;
    std::size_t rings;
    bool pausedAfter;
};

}  // namespace

TEST_F(GameControllerTest, RingVideoThroughTheScenesRewardPlacement) {
    const VideoCase cases[] = {
        {"watched", platform::AdShowOutcome::Watched(), 5, false},
        {"closed early", platform::AdShowOutcome::Skipped(), 0, true},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh host, and the ad outcomes must be scripted after the restart and
        // before the button is pressed.
        RestartHost();
        platform::SimulatedAdMediation& ads = platform::OutsideServices::DefaultAds();
        ads.Reset();
        ads.SetDefaultLoad(platform::AdFormat::RewardedVideo, platform::AdLoadOutcome::Fill());
        ads.SetDefaultShow(platform::AdFormat::RewardedVideo, c.outcome);
        // The ad list in force: the built-in one, every spot served by the mediation.
        QM::Ad::AdManager::FinishLoad(nullptr);
        ServerSave::SetDiamondRingParcentReward(100);
        // The mode is static and is written before the scene is built, since no StartMatch call
        // does it here.
        GameController::BattleTypeSet = Mode::FreeBattle;
        MainScene::Build();
        controller = GameScene::Build();
        StepSeconds(2.0);
        ASSERT_TRUE(controller->pause);
        platform::Transform* watch = controller->diamondRingAdDialog->GetTransform().Find("WatchButton");
        ASSERT_NE(watch, nullptr);
        watch->GetGameObject().GetComponent<platform::ui::Button>()->OnClick().Invoke();
        StepSeconds(2.0);
        EXPECT_EQ(controller->diamondRings.size(), c.rings);
        EXPECT_EQ(controller->pause, c.pausedAfter);
        // One press shows one video, also when it is closed early: the skipped case does not start
        // a second one.
        EXPECT_EQ(ads.CallCount(platform::AdCallKind::Show, platform::AdFormat::RewardedVideo), 1);
        ads.Reset();
    }
}
