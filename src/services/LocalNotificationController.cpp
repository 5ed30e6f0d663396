/*
 * Schedules up to three reminders when the app pauses or quits and cancels them when it starts or
 * resumes. SetNotification fills a table from the Use and Time methods, skips rows that are off or
 * not in the future, picks the texts by language and passes them to ReserveNotification, which
 * registers the channel on first use. The times come from the countdowns as they stand at that
 * moment, so Update has to keep the login timer running.
 */
#include "services/LocalNotificationController.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/LoginBonusManager.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/controller/GameController.h"
#include "platform/Log.h"
#include "platform/OutsideServices.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "platform/Time.h"

namespace {

const bool g_registered = platform::StaticState::Register([] { LoginBonusManager::ResetStatics(); });

constexpr int ComeBackSeconds = 172800;

// Whole seconds of a real, clamped into the int range (NaN counts as 0).
int WholeSeconds(double seconds) {
    // NaN is the one value that differs from itself. The range checks come before the cast because
    // converting an out-of-range double to int is undefined.
    if (!(seconds == seconds)) return 0;
    seconds = std::trunc(seconds);
    if (seconds >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (seconds <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

}  // namespace

int LocalNotificationController::Time1() const {
    // Falls to zero or below once the countdown has run out, and SetNotification then skips the
    // row.
    return check ? 10 : WholeSeconds(LoginBonusManager::LoginRestTimer);
}

int LocalNotificationController::Time2() const { return check ? 20 : ComeBackSeconds; }

bool LocalNotificationController::Use3() const { return SaveData::OnlineLifeCount() < 100; }

// Adds the time left for the life now recovering to a full recovery time for each further one.
// With a maximum of 5, 2 lives, 120 s on the counter and 600 s per life, units is 5 - 2 - 1 = 2
// and the result 120 + 1200 = 1320 s. At the maximum units is -1, so one recovery time is taken
// off the counter instead.
int LocalNotificationController::Time3() const {
    if (check) return 30;
    // Server-set values can make the product overflow an int: work in 64 bits, then clamp.
    const std::int64_t units = static_cast<std::int64_t>(ServerSave::OnlineLifeMax()) - SaveData::OnlineLifeCount() - 1;
    const double total = static_cast<double>(WholeSeconds(SaveData::OnlineLifeCounter())) +
                         static_cast<double>(ServerSave::OnlineLifeRecoveryTime()) * static_cast<double>(units);
    return WholeSeconds(total);
}

void LocalNotificationController::InitializeIfNeed() {
    if (_isInitialized) return;
    platform::OutsideServices::Notifications().RegisterChannel({ChannelId, ChannelName, ChannelDescription, 4});
    _isInitialized = true;
}

void LocalNotificationController::ReserveNotification(const std::string& title, const std::string& body, int afterSec,
                                                      int badgeCount) {
    (void)badgeCount;  // the notice carries no badge
    // The notice refers to its channel by ChannelId, so the channel is registered before anything
    // is scheduled.
    InitializeIfNeed();
    platform::LocalNotification notice;
    notice.channelId = ChannelId;
    notice.title = title;
    notice.text = body;
    notice.smallIcon = SmallIcon;
    notice.largeIcon = LargeIcon;
    notice.fireTime = platform::Services::Clock().Now().AddSeconds(afterSec);
    platform::OutsideServices::Notifications().Schedule(notice);
}

void LocalNotificationController::SetNotification() {
    // A setting of 0 keeps all three notices from being scheduled; it doesn't cancel those already
    // waiting.
    if (SaveData::ConfigNotificatioin() == 0) return;
    const NotificationMaster notices[] = {
        {Use1(), Time1(), "報酬回復", "Reward recovery", "报酬恢复", "ログインボーナスを受け取ろう！", "Get a login bonus!",
         "收到登入奖金吧！"},
        {Use2(), Time2(), "バドミントンをしませんか？", "Do you play badminton?", "不打羽毛球吗？",
         "手強いCPUがあなたの挑戦を待っています！", "The tough CPUs are waiting for your challenge!",
         "不好对付的CPU正等你的挑战！"},
        {Use3(), Time3(), "ドリンクが回復しました", "Your drink is full.", "你的饮料满了",
         "オンラインで全国の相手と試合をしよう！", "Try it online!", "在线证明你的力量!"},
    };
    for (const NotificationMaster& n : notices) {
        if (!n.isUse || n.timeSeconds <= 0) continue;
        std::string title;
        std::string message;
        switch (static_cast<int>(Language::NowLanguage)) {
            case 0: title = n.titleJP; message = n.messageJP; break;
            case 1: title = n.titleEN; message = n.messageEN; break;
            case 2: title = n.titleCN; message = n.messageCN; break;
            default: break;
        }
        ReserveNotification(title, message, n.timeSeconds, 1);
    }
}

void LocalNotificationController::NotificationAllCancel() { platform::OutsideServices::Notifications().CancelAll(); }

void LocalNotificationController::Start() {
    (void)g_registered;
    if (!GameController::IsDebug) check = false;
    NotificationAllCancel();
}

// Unscaled time keeps the countdown at its real pace when the game's time scale is slowed or
// stopped.
void LocalNotificationController::Update() { LoginBonusManager::LoginRestTimer -= platform::Time::UnscaledDeltaTime(); }

void LocalNotificationController::OnApplicationPause(bool paused) {
    if (paused) SetNotification();
    else NotificationAllCancel();
}

void LocalNotificationController::OnApplicationQuit() { SetNotification(); }
