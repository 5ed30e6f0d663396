/*
 * Checks the banners and court markers that show during a match: when they appear, what replaces
 * them and when they go. The fixtures build small scenes by hand, with hidden objects whose
 * animations have known lengths, then call an effect method and step time past those lengths.
 * Visibility is read from each object's own active flag, and the stored handles of the running
 * effects must be empty once an effect has ended. Banners and landing markers end with their
 * animation, while the serve marker waits for the serve to be struck.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/court/PlayEffect.h"
#include "match/court/StageEffect.h"
#include "platform/GameObject.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// A banner or marker animation that plays once for its length.
std::shared_ptr<const platform::AnimatorController> OneShot(float seconds) {
    // Play lasts the given time and its single transition leads to Done, so the length passed here
    // decides when an effect should end.
    auto c = std::make_shared<platform::AnimatorController>();
    platform::AnimatorLayerSpec layer;
    layer.states = {{"Play", seconds, false, 1.0f, {}}, {"Done", 1.0f, true, 1.0f, {}}};
    layer.transitions = {{"Play", "Done", true, 1.0f, {}}};
    c->layers = {layer};
    return c;
}

// The object starts inactive, so a banner that is shown later was shown by the call under test.
platform::Animator* Banner(const char* name, float seconds = 1.0f) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    auto* animator = object->AddComponent<platform::Animator>();
    animator->SetRuntimeAnimatorController(OneShot(seconds));
    return animator;
}

// Reads through the handle, so the banner must still be in the scene when this is called.
bool Shown(const platform::Handle<platform::Animator>& banner) { return banner->GetGameObject().ActiveSelf(); }

class PlayEffectTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        host->BeginBuild();
        effect = GameObject::Create("PlayEffect")->AddComponent<PlayEffect>();
        effect->userPoint = Banner("UserPoint");
        effect->changeEnd = Banner("ChangeEnd");
        effect->deuce = Banner("Deuce");
        // Half the default length, so that this banner can end while another one started with it
        // is still playing.
        effect->gamePoint = Banner("GamePoint", 0.5f);
        effect->matchPoint = Banner("MatchPoint");
        effect->gameWonBy = Banner("GameWonBy");
        effect->winPlayerText = GameObject::Create("WinPlayer")->AddComponent<platform::ui::Label>();
        effect->matchWonBy = Banner("MatchWonBy");
        effect->winWatchPlayerText = GameObject::Create("WinWatch")->AddComponent<platform::ui::Label>();
        effect->serveChange = Banner("ServeChange");
        effect->gameStart = Banner("GameStart");
        effect->resultCoinBonusIcon = GameObject::Create("CoinBonus");
        effect->resultCoinBonusIcon->SetActive(false);
        effect->cpuLevelText = GameObject::Create("CpuLevel")->AddComponent<platform::ui::Label>();
        effect->gameTimeText = GameObject::Create("GameTime")->AddComponent<platform::ui::Label>();
        effect->racketHit = Banner("RacketHit", 0.3f);
        effect->racketHit2 = Banner("RacketHit2", 0.3f);
        host->EndBuild();
    }

    PlayEffect* effect = nullptr;
};

}  // namespace

// The deuce banner starts at 0 s and again at 0.5 s, together with the 0.5 s game point banner. At
// 1.1 s a deuce banner that had not restarted would be gone, but the second play is 0.6 s in; the
// game point banner is over. At 1.6 s the second deuce play has ended too.
TEST_F(PlayEffectTest, BannerPlaysOnceAndRestartsWhenAskedAgain) {
    effect->DeuceEffe();
    EXPECT_TRUE(Shown(effect->deuce));
    EXPECT_TRUE(effect->deuceEffeEnd.IsRunning());
    StepSeconds(0.5);
    effect->DeuceEffe();  // restarts from the beginning
    effect->GamePointEffe();  // plays beside it
    EXPECT_TRUE(Shown(effect->gamePoint));
    StepSeconds(0.6);
    EXPECT_TRUE(Shown(effect->deuce));  // 1.1 s after the first call
    EXPECT_FALSE(Shown(effect->gamePoint));
    // The handle is compared as well as the visibility: it must be empty after the end, not just
    // stopped.
    EXPECT_FALSE(effect->gamePointEffeEnd);
    StepSeconds(0.5);
    EXPECT_FALSE(Shown(effect->deuce));
    EXPECT_FALSE(effect->deuceEffeEnd);

    // Every plain banner plays the same way.
    struct Plain {
        std::function<void()> play;
        platform::Handle<platform::Animator> banner;
    };
    const Plain banners[] = {
        {[this] { effect->UserPointEffe(); }, effect->userPoint},
        {[this] { effect->ChangeEndEffe(); }, effect->changeEnd},
        {[this] { effect->MatchPointEffe(); }, effect->matchPoint},
        {[this] { effect->ServeChangeEffe(); }, effect->serveChange},
    };
    // All four are started in the same frame and must be visible together, so none of them may
    // hide another or take over its timer.
    for (const Plain& b : banners) {
        b.play();
        EXPECT_TRUE(Shown(b.banner));
    }
    StepSeconds(1.1);
    for (const Plain& b : banners) EXPECT_FALSE(Shown(b.banner));
    // A banner missing from the scene would have been logged, so an empty log means each was
    // found.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayEffectTest, BannersShowTheirTexts) {
    effect->GameWonByEffe("You");
    effect->MatchWonByEffe("CPU");
    effect->GameStartEffe("CPU LV.12", "21 points, 3 games");
    EXPECT_EQ(effect->winPlayerText->Text(), "You");
    EXPECT_EQ(effect->winWatchPlayerText->Text(), "CPU");
    EXPECT_EQ(effect->cpuLevelText->Text(), "CPU LV.12");
    EXPECT_EQ(effect->gameTimeText->Text(), "21 points, 3 games");
    // SetUp hides this icon, so one of the three calls above has shown it; the test does not tell
    // which.
    EXPECT_TRUE(effect->resultCoinBonusIcon->ActiveSelf());
    EXPECT_TRUE(Shown(effect->gameWonBy));
    EXPECT_TRUE(Shown(effect->matchWonBy));
    EXPECT_TRUE(Shown(effect->gameStart));
    EXPECT_EQ(effect->GetMatchWonBay(), effect->matchWonBy.Get());
    StepSeconds(1.1);
    EXPECT_FALSE(Shown(effect->gameWonBy));
    EXPECT_FALSE(Shown(effect->gameStart));
}

// Both flashes keep their running effect in racketHitEffeEnd. Starting one therefore has to hide
// the other at once, since its own timer no longer exists to do it.
TEST_F(PlayEffectTest, RacketFlashesShareOneSlot) {
    effect->RacketHitEffe(true);
    EXPECT_TRUE(Shown(effect->racketHit));
    Step();
    effect->RacketHitEffe(false);
    EXPECT_FALSE(Shown(effect->racketHit));
    EXPECT_TRUE(Shown(effect->racketHit2));
    // Longer than the 0.3 s flash, counted from the second call.
    StepSeconds(0.35);
    EXPECT_FALSE(Shown(effect->racketHit2));
    EXPECT_FALSE(effect->racketHitEffeEnd);

    // A side without a flash in the scene changes nothing.
    effect->RacketHitEffe(true);
    effect->racketHit2 = nullptr;
    // With no second flash to show, the call must return before it hides the first, and it logs
    // nothing, unlike the other banners.
    effect->RacketHitEffe(false);
    EXPECT_TRUE(Shown(effect->racketHit));
    EXPECT_TRUE(log.Lines().empty());

    // Other banners missing from the scene are logged and skipped.
    effect->deuce = nullptr;
    effect->DeuceEffe();
    EXPECT_TRUE(log.ContainsError("no deuce banner"));
}

namespace {

// The serve marker is a parent with a child for each service court. Hiding the parent hides both
// while the children keep their own flags, so the tests read parent and children separately.
class StageEffectTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        host->BeginBuild();
        stage = GameObject::Create("StageEffect")->AddComponent<StageEffect>();
        stage->changeServe = GameObject::Create("ChangeServe");
        stage->changeServe->SetActive(false);
        stage->singleRServe = GameObject::Create("Right", &stage->changeServe->GetTransform());
        stage->singleLServe = GameObject::Create("Left", &stage->changeServe->GetTransform());
        landing = GameObject::Create("Landing");
        landing->GetTransform().SetPosition({1.0f, 0.0f, 4.0f});
        stage->shuttleIn = Marker("In");
        stage->shuttleEnemyIn = Marker("EnemyIn");
        stage->shuttleOut = Marker("Out");
        stage->shuttleEnemyOut = Marker("EnemyOut");
        stage->shuttleNet = Marker("Net");
        stage->shuttleEnemyNet = Marker("EnemyNet");
        host->EndBuild();
    }

    // Builds a hidden marker whose follower points at the landing object, 0.01 above it. The order
    // of the calls in SetUp is the order in which ShownMarkers lists names.
    PointEffect* Marker(const char* name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        auto* marker = object->AddComponent<PointEffect>();
        auto* follow = object->AddComponent<ObjectFollow>();
        follow->target = landing;
        follow->offset = {0.0f, 0.01f, 0.0f};
        marker->followTarget = follow;
        marker->pointAnimator = object->AddComponent<platform::Animator>();
        marker->pointAnimator->SetRuntimeAnimatorController(OneShot(1.0f));
        markers.push_back(marker);
        return marker;
    }
    // Each name is followed by a space, so the expected strings end in one as well, and nothing
    // shown gives an empty string.
    std::string ShownMarkers() const {
        std::string shown;
        for (const PointEffect* marker : markers)
            if (marker->GetGameObject().ActiveSelf()) shown += marker->GetGameObject().Name() + " ";
        return shown;
    }

    StageEffect* stage = nullptr;
    GameObject* landing = nullptr;
    std::vector<PointEffect*> markers;
};

}  // namespace

TEST_F(StageEffectTest, LandingMarkerTable) {
    struct Case {
        bool in, net, playersPoint;
        const char* shown;
    };
    // A net hit outranks the in flag. For a shot that lands in, the point belongs to the striker,
    // so the player's point shows the plain marker; for out or net it belongs to the other side,
    // so the player's point shows the Enemy marker.
    const Case cases[] = {
        {true, false, true, "In "},
        {true, false, false, "EnemyIn "},
        {true, true, true, "EnemyNet "},   // the opponent's shot in the net
        {false, true, true, "EnemyNet "},
        {true, true, false, "Net "},       // the player's shot in the net
        {false, false, true, "EnemyOut "}, // the opponent's shot out
        {false, false, false, "Out "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.in ? "in " : "out ") + (c.net ? "net " : "") + (c.playersPoint ? "player" : "cpu"));
        stage->PointAddeEffect(c.in, c.net, c.playersPoint);
        EXPECT_EQ(ShownMarkers(), c.shown);  // the previous marker went at once
        // Half of the 1 s animation, so the next case starts while this marker is still showing
        // and has to remove it.
        StepSeconds(0.5);
    }
    // Placed once at the landing plus the offset, and following no more.
    PointEffect* out = stage->shuttleOut.Get();
    EXPECT_EQ(out->GetTransform().Position(), Vector3(1.0f, 0.01f, 4.0f));
    EXPECT_FALSE(out->GetFollowTarget()->Enabled());
    // The landing object moves on for the next shot; a follower left enabled would drag the marker
    // along.
    landing->GetTransform().SetPosition({-2.0f, 0.0f, -3.0f});
    Step();
    EXPECT_EQ(out->GetTransform().Position(), Vector3(1.0f, 0.01f, 4.0f));

    // The last marker has now had 0.5 s, one frame and 0.55 s, just over its 1 s.
    StepSeconds(0.55);  // its animation has played
    EXPECT_EQ(ShownMarkers(), "");
    EXPECT_FALSE(stage->pointEffectEnd);
    EXPECT_FALSE(stage->pointEffectShown);
}

TEST_F(StageEffectTest, GroupsKeepTheirStateWhenTheOtherGroupIsChosen) {
    // Activated directly, not through PointAddeEffect, so no running effect knows about it and a
    // restart will not hide it.
    stage->shuttleOut->GetGameObject().SetActive(true);
    stage->PointAddeEffect(true, false, true);
    EXPECT_EQ(ShownMarkers(), "In Out ");
    stage->shuttleNet->GetGameObject().SetActive(true);
    // Choosing the out pair sets both of its members, so Out goes and EnemyOut shows, while Net is
    // left as the test set it.
    stage->PointAddeEffect(false, false, true);  // the in marker is hidden by the restart
    EXPECT_EQ(ShownMarkers(), "EnemyOut Net ");
}

TEST_F(StageEffectTest, ServeMarkerStaysUntilTheServeIsStruck) {
    stage->ServeEffect(true, true);
    EXPECT_TRUE(stage->changeServe->ActiveSelf());
    EXPECT_TRUE(stage->singleRServe->ActiveSelf());
    EXPECT_FALSE(stage->singleLServe->ActiveSelf());
    EXPECT_NEAR(stage->changeServe->GetTransform().LocalEulerAngles().y, 0.0f, 1e-4f);
    // Twice the length of the other effects: no time limit removes this marker.
    StepSeconds(2.0);
    EXPECT_TRUE(stage->changeServe->ActiveSelf());
    stage->SetServeHit(true);
    // The strike is noticed in the next frame, not inside SetServeHit.
    Step();
    EXPECT_FALSE(stage->changeServe->ActiveSelf());
    EXPECT_FALSE(stage->serveEffeEnd);

    stage->ServeEffect(false, false);  // the CPU serves from its left court
    EXPECT_TRUE(stage->changeServe->ActiveSelf());
    EXPECT_FALSE(stage->singleRServe->ActiveSelf());
    EXPECT_TRUE(stage->singleLServe->ActiveSelf());
    // Left and right are chosen by the children; the half turn of the parent moves the marker to
    // the CPU's end.
    EXPECT_NEAR(stage->changeServe->GetTransform().LocalEulerAngles().y, 180.0f, 1e-3f);
    // A newer serve replaces the waiting one.
    stage->ServeEffect(true, true);
    // The test never sets the struck flag back to false, yet the marker must survive this frame,
    // so ServeEffect may not let the previous serve's strike end the new one.
    Step();
    EXPECT_TRUE(stage->changeServe->ActiveSelf());
    stage->SetServeHit(true);
    Step();
    EXPECT_FALSE(stage->changeServe->ActiveSelf());

    // In the tutorial only the player's serves are marked.
    stage->tutorialMode = true;
    // The marker is already hidden here, so this call must leave it hidden, and the next one shows
    // that the player's serve still works.
    stage->ServeEffect(true, false);
    EXPECT_FALSE(stage->changeServe->ActiveSelf());
    stage->ServeEffect(true, true);
    EXPECT_TRUE(stage->changeServe->ActiveSelf());
}
