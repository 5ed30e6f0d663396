// Local notices: what a pause schedules, what a start or resume cancels, their delays and texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LoginBonusManager.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/controller/GameController.h"
#include "platform/GameObject.h"
#include "platform/OutsideServices.h"
#include "platform/SimulatedLocalNotifications.h"
#include "services/LocalNotificationController.h"
#include "support/HostTestFixture.h"

namespace {

// Checks the notices that a pause of the application schedules and that a start or resume cancels.
// The fixture installs a simulated notification service tied to the test clock, fixes the time and
// language, and steps once so the controller has started before a test begins. Tests pause and
// resume the host or call the controller directly, then read the pending list, the journal and the
// delays. Login timer, language and debug switch are statics that the controller reads.
class LocalNotificationsTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        // The service has to be in place before the step below, because the controller's start
        // already calls CancelAll on it.
        platform::OutsideServices::SetNotifications(&notices);
        clock.Set(*platform::DateTime::FromParts(2026, 5, 1, 12, 0, 0));
        Language::NowLanguage = Language::LANGUAGE::English;
        controller = platform::GameObject::Create("Root")->AddComponent<LocalNotificationController>();
        Step();
    }
    void TearDown() override {
        HostTestFixture::TearDown();
        platform::OutsideServices::SetNotifications(nullptr);
    }

    // Seconds from now of each pending notice, in order.
    std::vector<double> Delays() const {
        std::vector<double> out;
        for (const auto& n : notices.Pending()) out.push_back(n.fireTime.SecondsSince(clock.Now()));
        return out;
    }

    platform::SimulatedLocalNotifications notices{&clock};
    LocalNotificationController* controller = nullptr;
};

TEST_F(LocalNotificationsTest, PauseSchedulesOneSetAndResumeCancelsIt) {
    EXPECT_EQ(notices.Journal().front(), "CancelAll") << "a start cancels what an earlier run left";
    LoginBonusManager::LoginRestTimer = 3600.5;
    host->SetApplicationPaused(true);
    ASSERT_EQ(notices.Pending().size(), 2u) << "full life: no life notice";
    // The login timer of 3600.5 is cut to whole seconds, giving 3600. The second delay is a fixed
    // 48 hours, 172800 seconds.
    EXPECT_EQ(Delays(), (std::vector<double>{3600, 172800}));
    EXPECT_EQ(notices.Pending()[0].title, "Reward recovery");
    EXPECT_EQ(notices.Pending()[0].smallIcon, "icon_0");
    EXPECT_EQ(notices.Pending()[0].largeIcon, "icon_1");
    ASSERT_EQ(notices.Channels().size(), 1u);
    EXPECT_EQ(notices.Channels()[0].id, "channelId");
    EXPECT_EQ(notices.Channels()[0].name, "Netlark3D Channel 1");
    EXPECT_EQ(notices.Channels()[0].importance, 4);

    host->SetApplicationPaused(false);
    EXPECT_TRUE(notices.Pending().empty());
    host->SetApplicationPaused(true);
    EXPECT_EQ(notices.Pending().size(), 2u) << "one set after a single pause";
    EXPECT_EQ(notices.Channels().size(), 1u) << "the channel is registered once";

    // Second 3601 lies past the login notice but far before the 48-hour one, so one is delivered
    // and one stays pending.
    clock.Advance(3601);
    notices.Deliver();
    EXPECT_EQ(notices.Delivered().size(), 1u);
    EXPECT_EQ(notices.Pending().size(), 1u);
}

TEST_F(LocalNotificationsTest, SwitchedOffSchedulesNothingButResumeStillCancels) {
    SaveData::SetConfigNotificatioin(0);
    host->SetApplicationPaused(true);
    EXPECT_TRUE(notices.Pending().empty());
    // Taken after the pause, so the single new entry can only be the resume's CancelAll, which
    // does not depend on the setting.
    const std::size_t before = notices.Journal().size();
    host->SetApplicationPaused(false);
    EXPECT_EQ(notices.Journal().size(), before + 1);
    EXPECT_EQ(notices.Journal().back(), "CancelAll");
}

TEST_F(LocalNotificationsTest, LifeNoticeOnlyBelowOneHundredAtTheTimeLifeIsFull) {
    ServerSave::SetOnlineLifeMax(300);
    ServerSave::SetOnlineLifeRecoveryTime(100);
    SaveData::SetOnlineLifeCounter(40.7f);
    struct Case {
        int life;
        bool notice;
        int delay;
    };
    // The delay is the running counter, cut to whole seconds, plus a full recovery time for each
    // further missing life. For 40 lives that is (300 - 40 - 1) * 100 + 40 = 25940, for 99 it is
    // 200 * 100 + 40 = 20040. The limit is exclusive: 99 gives a notice, 100 does not. Rows
    // without a notice have no delay to compare.
    for (const Case c : {Case{250, false, 0}, Case{100, false, 0}, Case{40, true, 25940}, Case{99, true, 20040}}) {
        SaveData::SetOnlineLifeCount(c.life);
        EXPECT_EQ(controller->Use3(), c.notice) << c.life;
        if (c.notice) {
            EXPECT_EQ(controller->Time3(), c.delay) << c.life;
        }
    }
    // Server values whose product overflows an int are clamped, never wrapped negative.
    ServerSave::SetOnlineLifeRecoveryTime(2'000'000'000);
    SaveData::SetOnlineLifeCount(0);
    EXPECT_GT(controller->Time3(), 0);
    // A recovery time that makes the delay not positive skips the notice.
    ServerSave::SetOnlineLifeRecoveryTime(-5);
    SaveData::SetOnlineLifeCounter(0.0f);
    // Life is 0, so the life notice would be due, but 299 * -5 is negative; only the other two are
    // scheduled.
    host->SetApplicationPaused(true);
    EXPECT_EQ(notices.Pending().size(), 2u);
}

TEST_F(LocalNotificationsTest, LoginCountdownRunsOnRealTimeFromItsUnsetValue) {
    const double start = LoginBonusManager::LoginRestTimer;
    // SetUp has already stepped a frame, so the timer may have dropped a little below its unset
    // value; the check after two seconds is therefore relative to start.
    EXPECT_LE(start, LoginBonusManager::UnsetRestTimer);
    StepSeconds(2.0);
    EXPECT_NEAR(LoginBonusManager::LoginRestTimer, start - 2.0, 0.05);
    host->SetApplicationPaused(true);
    EXPECT_EQ(notices.Pending()[0].fireTime.SecondsSince(clock.Now()),
              static_cast<double>(static_cast<int>(LoginBonusManager::LoginRestTimer)));
}

TEST_F(LocalNotificationsTest, TextsFollowTheLanguageAndAnOutOfRangeOneIsEmpty) {
    struct Case {
        int language;
        const char* title;
    };
    // Language 5 is outside the text table: the notice is still scheduled, with an empty title.
    // The reset in each pass makes the first pending notice belong to the current language.
    for (const Case c : {Case{0, "報酬回復"}, Case{1, "Reward recovery"}, Case{2, "报酬恢复"}, Case{5, ""}}) {
        notices.Reset();
        Language::NowLanguage = static_cast<Language::LANGUAGE>(c.language);
        controller->SetNotification();
        ASSERT_FALSE(notices.Pending().empty());
        EXPECT_EQ(notices.Pending()[0].title, c.title) << c.language;
    }
}

TEST_F(LocalNotificationsTest, TestModeNeedsTheDebugSwitch) {
    // This controller started in SetUp, so setting the flag now escapes the clearing at start, and
    // the short fixed delays apply.
    controller->check = true;
    EXPECT_EQ(controller->Time1(), 10);
    EXPECT_EQ(controller->Time2(), 20);
    EXPECT_EQ(controller->Time3(), 30);

    auto* fresh = platform::GameObject::Create("Other")->AddComponent<LocalNotificationController>();
    fresh->check = true;
    Step();
    EXPECT_FALSE(fresh->check) << "cleared at start in the game";
    // The switch has to be on before the step that starts the new controller. It is static, so the
    // test turns it off again at the end.
    GameController::IsDebug = true;
    auto* debug = platform::GameObject::Create("Debug")->AddComponent<LocalNotificationController>();
    debug->check = true;
    Step();
    EXPECT_TRUE(debug->check);
    GameController::IsDebug = false;
}

}  // namespace
