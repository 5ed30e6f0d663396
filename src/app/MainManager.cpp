/*
 * Brings the game from launch to the title screen and then keeps its clocks, overlay, banner and
 * save data going until it quits. Awake either does a minimal set-up or runs the full start-up,
 * whose sign-in goes through ResisterAndLogin and UserCheck; their callbacks drop the overlay,
 * fade to the title and pass the server's time to the daily reset and the clock. SDK callbacks may
 * arrive on other threads, so they touch the root only through the mutex-guarded sdkLink_ and log
 * only through the queue. Update then picks up what they left: queued lines, the adapter count and
 * the analytics flag.
 */
#include "app/MainManager.h"

#include "services/ads/AdManager.h"

#include <cmath>

#include <exception>

#include "data/DialogOpenClose.h"
#include "data/Language.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "data/SceneName.h"
#include "data/ServerSave.h"
#include "match/controller/GameController.h"
#include "match/racket/Racket.h"
#include "online/OnlineManager.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/OutsideServices.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "platform/Time.h"
#include "server/GameHistory.h"
#include "server/InstallReferrer.h"
#include "server/RankingCommunication.h"
#include "server/RedezorivUser.h"
#include "server/User.h"
#include "server/WebRequestExtensions.h"
#include "server/account/UsedTakeover.h"
#include "services/AdBanner.h"
#include "services/ContinuousMeasurement.h"

MainManager::LogQueue MainManager::Log;
std::unique_ptr<QM::User> MainManager::user_;

namespace {

// Runs during static initialisation, so ResetStatics is registered without any root having been
// created.
const bool g_registered = platform::StaticState::Register([] { MainManager::ResetStatics(); });

// The frame rate the game asks of the display.
constexpr int TargetFrameRate = 60;
// The overlay shows its cover alone this long before the spinner appears.
constexpr float SpinnerDelaySeconds = 0.5f;
// The overlay's time-out passed when the start-up check drops it.
constexpr float SignInLoadingSeconds = 30.0f;
// The banner starts at the latest this long after start, ready adapter or not.
constexpr float BannerTimeoutSeconds = 5.0f;
// A pause stores the play time (and reports) only after this much new play.
constexpr double PauseReportSeconds = 5.0;
// The retention event: a window 8 hours after the first launch, 24 hours long.
constexpr int MeasurementNextHours = 8;
constexpr int MeasurementPeriodHours = 24;
constexpr const char* MeasurementEventName = "Login_8_24";
// The sign-up method the analytics service is told.
constexpr const char* SignUpMethod = "Google";

}  // namespace

// Callable from any thread: the lock covers only the push, and printing is left to Drain.
void MainManager::LogQueue::Enqueue(std::string line) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(line));
}

// Returns how many lines were printed, 0 when nothing was waiting.
std::size_t MainManager::LogQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        // draining_ is empty here because every drain ends by clearing it, so the swap leaves
        // pending_ empty for new lines. Printing happens after the lock is released, so a thread
        // calling Enqueue never waits for log output.
        pending_.swap(draining_);
    }
    for (std::string& line : draining_) {
        // The mark may stand anywhere in the line, and every "@" is removed, not just the first:
        // "@Error a@b" prints as "Error ab".
        if (line.find('@') != std::string::npos) {
            std::erase(line, '@');
            platform::Log::Error(line);
        } else {
            platform::Log::Info(line);
        }
    }
    std::size_t count = draining_.size();
    draining_.clear();
    return count;
}

// Leaves draining_ alone, since that buffer belongs to the main thread's Drain and is not guarded
// by the mutex.
void MainManager::LogQueue::Clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
}

// Only forgets the root, without destroying it. Dropping user_ makes the next User() call build a
// fresh object, and the default LastGetTime puts the server clock back to "not received".
void MainManager::ResetStatics() {
    (void)g_registered;
    instance_ = nullptr;
    user_.reset();
    LastGetTime = platform::DateTime{};
    LastTimeFixCount = 0.0;
    Log.Clear();
}

void MainManager::Awake() {
    // The duplicate returns before it sets instance_, its link or startedUp_, which is why its
    // later OnDestroy leaves the first root's state untouched.
    if (instance_ && instance_ != this) {
        // A second root (the main scene loaded again): the first one stays.
        platform::Object::Destroy(&GetGameObject());
        return;
    }
    {
        // The link must point at this root before any SDK is started, because an adapter that
        // reports while root is still null is not counted.
        std::lock_guard lock(sdkLink_->mutex);
        sdkLink_->root = this;
    }
    if (loadingObjectParent) loadingObjectParent->SetActive(false);
    if (!runStartUp) {
        // The root of a scene run on its own: the single instance, the stored play time and the
        // frame rate, nothing that talks to a server or an SDK.
        instance_ = this;
        platform::Object::DontDestroyOnLoad(&GetGameObject());
        LocalDataLoad();
        playTime = SaveData::PlayTime();
        platform::Time::SetTargetFrameRate(TargetFrameRate);
        platform::Application::SetRunInBackground(true);
        return;
    }
    // Lets Update run the banner and retention steps, and tells OnDestroy that the account-move
    // hook was set by this root.
    startedUp_ = true;
    platform::Log::Info("起動: 広告初期化");
    InitializeAdMobBidding();
    Initialize();
    platform::Application::SetRunInBackground(true);
    SaveData::LoadRoomdIdSave();
    ServerSave::LoadOnlineForceReconnectUseSave();
    platform::Log::Info("オンライン情報:" + SaveData::UserName() + ", " +
                        QM3::Mvc::Core::WebRequestExtensions::Masked(User().GenerateId()) + ", " + SaveData::RoomIdSave());
    // The listener captures a handle instead of this, so a call that finds the root gone does
    // nothing.
    platform::Handle<MainManager> self = this;
    sceneLoadedListener_ = platform::SceneManager::AddSceneLoadedListener([self](const platform::SceneInfo& scene) {
        if (MainManager* root = self.Get()) root->OnSceneLoaded(scene);
    });
    platform::Log::Info("起動: 完了");
}

void MainManager::InitializeAdMobBidding() {
    // The callback holds the link weakly and may outlive the root. It counts an adapter only if
    // the link still exists and still names a root.
    std::weak_ptr<SdkLink> link = sdkLink_;
    try {
        // The completion may come on the SDK's thread: it only counts and queues its lines.
        platform::OutsideServices::Ads().Initialize([link](const platform::AdapterStatus& adapter) {
            if (!adapter.ready) {
                Log.Enqueue("Adapter: " + adapter.name + " not ready.");
                return;
            }
            if (auto shared = link.lock()) {
                // Held across both the null check and the increment. OnDestroy takes the same
                // mutex to clear root, so the root cannot go away between the two.
                std::lock_guard lock(shared->mutex);
                if (shared->root) ++shared->root->initCount;
            }
            Log.Enqueue("Adapter: " + adapter.name + " is initialized.");
        });
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("広告初期化失敗: ") + e.what());
    }
}

void MainManager::Initialize() {
    // Set before the sign-in starts, because its callbacks reach the root through instance_ and
    // Loading only logs an error without one.
    instance_ = this;
    platform::Object::DontDestroyOnLoad(&GetGameObject());
    // The account move's wipe ends with this root's sign-in.
    UsedTakeover::SetResisterAndLogin([] {
        if (MainManager* root = Instance()) root->ResisterAndLogin();
    });
    LocalDataLoad();
    // The stored flag goes from 0 to 1 here, so the starting racket is set once per save and later
    // starts do not put its levels back to 1.
    if (SaveData::GameFirstStartUp() == 0) {
        platform::Log::Info("起動: 初回起動のラケット");
        SaveData::SetRacketLevel(1, 1);
        SaveData::SetRacketSkillLevel(1, 1);
        SaveData::SetGameFirstStartUp(1);
    }
    platform::Log::Info("起動: 登録またはログイン");
    ResisterAndLogin();
    platform::Log::Info("起動: 言語");
    Language::SetLanguage();
    platform::Log::Info("起動: 広告");
    QM::Ad::AdManager::Initialize();
    platform::QualitySettings::SetVSyncCount(0);
    platform::Time::SetTargetFrameRate(TargetFrameRate);
    if (iOSManager) iOSManager->SetActive(false);
    SetDialogAnimationData();
    playTime = SaveData::PlayTime();
    if (ingameDebugConsole) ingameDebugConsole->SetActive(GameController::IsDebug);
    // Runs only for a player who has a name that is not yet marked as sent. The mark is set in the
    // callback, so if that does not run, the next start tries again.
    if (SaveData::UserNameSendCheck() == 0 && !SaveData::UserName().empty()) {
        platform::Log::Info("起動: 名前の登録");
        // Skipped (neither callback runs) while no generated id is stored.
        RankingCommunication::RankingPointAd(0, [](auto) { SaveData::SetUserNameSendCheck(1); });
    }
}

void MainManager::SetDialogAnimationData() {
    DialogOpenClose::SetAnimations(dialogAnim.dialogFrameOpenAnim, dialogAnim.dialogFrameCloseAnim,
                                   dialogAnim.dialogFilterOpenAnim, dialogAnim.dialogFilterCloseAnim);
}

// Copies the stored stamina values into Racket's statics; LocalDataSave writes the same two back
// at pause and quit.
void MainManager::LocalDataLoad() {
    Racket::RestartUserStamina = SaveData::UserLastStamina();
    Racket::RestartEnemyStamina = SaveData::EnemyLastStamina();
}

void MainManager::LocalDataSave() {
    SaveData::SetUserLastStamina(Racket::RestartUserStamina);
    SaveData::SetEnemyLastStamina(Racket::RestartEnemyStamina);
}

// userId is captured by value because the callback can run after this call has returned. A status
// of 0 means the dependencies are usable; any other value is logged and leaves
// isAnalyticsInitialized false, so the retention event does not run.
void MainManager::InitializeAnalytics(const std::string& userId) {
    std::weak_ptr<SdkLink> link = sdkLink_;
    try {
        platform::OutsideServices::Analytics().CheckAndFixDependencies([link, userId](int status) {
            // May run on the service's thread: lines go through the queue.
            try {
                if (status != 0) {
                    Log.Enqueue("@Could not resolve all app analytics dependencies: " + std::to_string(status));
                    return;
                }
                // The inner handler reports failures of the service calls as error 1; the outer
                // ones take whatever else is thrown, so no exception escapes into the service's
                // thread. The handler at the end of the method covers a throw from
                // CheckAndFixDependencies itself, on the calling thread, and can therefore log
                // directly.
                try {
                    auto& analytics = platform::OutsideServices::Analytics();
                    analytics.SetAnalyticsCollectionEnabled(true);
                    analytics.SetUserProperty(platform::AppAnalyticsService::UserPropertySignUpMethod, SignUpMethod);
                    // The user id is set before the login event is logged, so the event is sent
                    // with the player already identified.
                    analytics.SetUserId(userId);
                    analytics.LogEvent(platform::AppAnalyticsService::EventLogin);
                    if (auto shared = link.lock()) {
                        std::lock_guard lock(shared->mutex);
                        // Set last, after the service calls have succeeded.
                        // CheckContinuousMeasurement polls this flag on the main thread.
                        if (shared->root) shared->root->isAnalyticsInitialized = true;
                    }
                } catch (const std::exception& e) {
                    Log.Enqueue(std::string("@App analytics set-up error 1: ") + e.what());
                }
            } catch (const std::exception& e) {
                Log.Enqueue(std::string("@App analytics set-up error 2: ") + e.what());
            } catch (...) {
                Log.Enqueue("@App analytics set-up error 2: unknown exception");
            }
        });
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("App analytics set-up error 2: ") + e.what());
    }
}

// Created on first use; the reference stays valid until ResetStatics drops the object.
QM::User& MainManager::User() {
    if (!user_) user_ = std::make_unique<QM::User>();
    return *user_;
}

void MainManager::ShowLogGenerateID() {
    platform::Log::Info("<color=#00ff7f>【GenerateID】 " +
                        QM3::Mvc::Core::WebRequestExtensions::Masked(SaveData::GenerateId()) + "</color>");
}

// The result is ignored on purpose of flow: success or failure, the player ends up at the title.
// The start-up, the retry button and the account move all come through here.
void MainManager::ResisterAndLogin() {
    UserCheck([](bool) {
        Loading(false, SignInLoadingSeconds);
        if (SaveData::GenerateId().empty()) platform::Log::Error("GenerateIDが空");
        SceneChange::FadeInOut(SceneName::Title);
    });
}

// The daily reset is static and runs even without a root; only the clock update needs the
// instance.
void MainManager::TakeServerTime(platform::DateTime serverTime) {
    LoginTimeCheck(serverTime.ToText());
    if (instance_) instance_->ServerTimeCheck(serverTime);
}

void MainManager::UserCheck(std::function<void(bool)> checkEndAction) {
    // Wraps the action so that the callbacks below can call it without checking whether it is
    // empty.
    const auto end = [checkEndAction](bool success) {
        if (checkEndAction) checkEndAction(success);
    };
    QM::User& user = User();
    // An empty id means this player was never registered. Registration has to wait for its reply
    // before the referrer and analytics can start, because the id comes with it.
    if (user.GenerateId().empty()) {
        user.Register(
            [end](std::shared_ptr<QM::UserJson> reply) {
                // Register stores the id itself; a reply without a user record never gets here.
                const std::string id = reply->user->generateId.value_or("");
                QM::InstallReferrer::Initialize(id);
                if (instance_) instance_->InitializeAnalytics(id);
                bool success = false;
                // A reply whose id is empty counts as a failure: nothing is stored, and
                // checkEndAction gets false.
                if (!id.empty()) {
                    SaveData::SetGenerateId(id);
                    platform::Services::Store().Save();
                    success = true;
                }
                ShowLogGenerateID();
                end(success);
                TakeServerTime(reply->user->serverDateTime);
            },
            [end] { end(false); });
        return;
    }
    user.Login(
        [end](std::shared_ptr<QM::UserJson> reply) {
            ShowLogGenerateID();
            platform::Log::Info("【ユーザーログイン】 成功");
            end(true);
            // A login reply may come without a user record. The login still counts as successful,
            // but the daily reset and the server clock are skipped.
            if (reply->user) TakeServerTime(reply->user->serverDateTime);
        },
        [end] {
            ShowLogGenerateID();
            platform::Log::Info("<color=yellow>【ユーザーログイン】 失敗 : 接続環境とtbl_userに該当IDがあるかを確認する</color>");
            end(false);
        });
    // The id is already known on the login path, so these steps follow the request directly and do
    // not depend on whether the login succeeds.
    const std::string id = user.GenerateId();
    QM::InstallReferrer::Initialize(id);
    InitializeAnalytics(id);
    if (!id.empty()) SaveData::SetGenerateId(id);
}

void MainManager::Update() {
    // Play time follows scaled game time, while the server clock below uses unscaled time and so
    // keeps real pace when the game is slowed or stopped.
    playTime += platform::Time::DeltaTime();
    LastTimeFixCount += platform::Time::UnscaledDeltaTime();
    // Comes before the startedUp_ check so that a root without the start-up also prints its queue.
    Log.Drain();
    if (!startedUp_) return;
    UpdateAdMobBidding();
    CheckContinuousMeasurement();
}

void MainManager::UpdateAdMobBidding() {
    if (isBannerInitialized) return;
    initTimer += platform::Time::DeltaTime();
    // Waits while no adapter is ready and the time is not up. With an adapter ready at 1.2 s the
    // banner starts on the next frame; with none, it starts on the first frame where initTimer
    // reaches 5.
    if (initCount.load() <= 0 && initTimer < BannerTimeoutSeconds) return;
    isBannerInitialized = true;
    if (adBanner) adBanner->SetActive(true);
    platform::Log::Info(std::string("バナー起動: ") +
                        (initTimer >= BannerTimeoutSeconds ? "Timeoutで起動" : "Adapter読み込み成功"));
}

void MainManager::CheckContinuousMeasurement() {
    if (!isAnalyticsInitialized.load() || isMeasurementFinished) return;
    // Once per run, also when it fails.
    isMeasurementFinished = true;
    try {
        ContinuousMeasurement measurement(MeasurementNextHours, MeasurementPeriodHours, MeasurementEventName);
        measurement.Measure();
        platform::Log::Info("ContinuousMeasurement Check End");
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("ContinuousMeasurement Error: ") + e.what());
    }
}

void MainManager::OnSceneLoaded(const platform::SceneInfo& scene) {
    AdBanner* banner = AdBanner::Instance();
    if (!banner) {
        platform::Log::Info("バナー未初期化");
        return;
    }
    // The banner closes only in the game scene, and there for an online match or when the server
    // setting is not 1. With the setting at 0 it is closed in an offline match but still shown on
    // the title.
    if ((OnlineManager::OnlineFlg || ServerSave::AdBannerActive() != 1) && scene.name == ToString(SceneName::Game)) {
        banner->Close();
        return;
    }
    banner->Show();
}

// Raises the overlay before signing in again; the end of ResisterAndLogin drops it.
void MainManager::RetryCommunicationButton() {
    if (communicationFailureDialog) communicationFailureDialog->SetActive(false);
    Loading(true, SignInLoadingSeconds);
    ResisterAndLogin();
}

void MainManager::GameEndButton() { platform::Application::Quit(); }

void MainManager::OnApplicationPause(bool paused) {
    // Nothing happens on resume.
    if (!paused || instance_ != this) return;
    // Compared with the last stored value: with 100 s stored, a pause at 104 s reports nothing and
    // one at 105 s does. Storing moves the base to 105, so quick repeated pauses do not send
    // repeated reports. Stamina and the room id are saved at every pause regardless.
    if (playTime - SaveData::PlayTime() >= PauseReportSeconds) {
        StorePlayTime();
        HistoryCheck();
    }
    LocalDataSave();
    SaveData::RecordRoomdIdSave();
}

// Unlike a pause, quitting stores and reports without the 5-second minimum.
void MainManager::OnApplicationQuit() {
    if (instance_ != this) return;
    StorePlayTime();
    LocalDataSave();
    HistoryCheck();
    SaveData::RecordRoomdIdSave();
}

void MainManager::OnDestroy() {
    {
        // Waits for an SDK callback that is just writing to the root; later ones find null and
        // leave it alone.
        std::lock_guard lock(sdkLink_->mutex);
        sdkLink_->root = nullptr;
    }
    if (sceneLoadedListener_) platform::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
    if (instance_ == this) {
        instance_ = nullptr;
        // Replaces the hook with an empty one, and only if this root had installed it.
        if (startedUp_) UsedTakeover::SetResisterAndLogin({});
    }
}

void MainManager::StorePlayTime() { SaveData::SetPlayTime(static_cast<float>(playTime)); }

void MainManager::HistoryCheck() {
    // An empty day means that no server time has been taken yet, so there is no day to report for.
    if (SaveData::NewPlayDaily().empty()) return;
    const int racketId = MstData::RacketIdFromMstNumber(SaveData::SelectRacketNumber());
    // Joined as id, level and skill level: racket 3 at level 5 with skill level 2 gives "3_5_2".
    const std::string racket = std::to_string(racketId) + "_" + std::to_string(SaveData::GetRacketLevel(racketId)) + "_" +
                               std::to_string(SaveData::GetRacketSkillLevel(racketId));
    // Without any board experience the level is reported as 0, whatever level is stored.
    const int boardLevel = SaveData::BattleBoardPlayerExp() != 0 ? SaveData::BattleBoardPlayerLevel() : 0;
    QM::RedezorivUser::UpdateUserData(racket, boardLevel);
    QM::GameHistory::DailyUserData();
    // Needs a finished tutorial with a status of at least 11 that has not been reported. The
    // status is raised to 100 before sending, which still passes this test, so a report whose
    // callback never ran is sent again at the next check.
    if (SaveData::TutorialEndHistorySend() == 0 && SaveData::TutorialEnd() == 1 && SaveData::TutorialStatusNum() >= 11) {
        if (SaveData::TutorialStatusNum() <= 99) SaveData::SetTutorialStatusNum(100);
        QM::GameHistory::SendHstTutorial([](auto) { SaveData::SetTutorialEndHistorySend(1); });
    }
}

// Both values must change together: keeping the old count would add seconds to the new time that
// it already contains.
void MainManager::ServerTimeCheck(platform::DateTime serverTime) {
    LastGetTime = serverTime;
    LastTimeFixCount = 0.0;
}

// A server time of 12:00:00 received 90 seconds ago gives 12:01:30.
platform::DateTime MainManager::GetNowDateTime() const {
    return LastGetTime.AddSeconds(LastTimeFixCount);
}

platform::DateTime MainManager::GetNowDateTime(bool& success) const {
    // The unset clock starts in year 1, and the seconds of a run cannot carry it past year 100.
    // The time is returned even when success is false, so callers must check the flag first.
    success = LastGetTime.Year() > 100;
    return GetNowDateTime();
}

void MainManager::Loading(bool active, float timeOut) {
    if (!instance_) {
        platform::Log::Error("MainManagerのInstanceが空");
        return;
    }
    instance_->LoadingSet(active, timeOut);
}

void MainManager::LoadingSet(bool active, float timeOut) {
    // Stops the earlier sequence so its timer cannot drop a newer overlay. Raised at 0 s and again
    // at 20 s with a 30 s time-out, the cover would otherwise fall at 30.5 s instead of 50.5 s.
    if (lodaingRoutine) {
        StopCoroutine(lodaingRoutine);
        lodaingRoutine = {};
    }
    if (!active) {
        if (loadingObjectParent) loadingObjectParent->SetActive(false);
        return;
    }
    lodaingRoutine = StartCoroutine(LoadtingRoutine(timeOut));
}

platform::Coroutine MainManager::LoadtingRoutine(float timeOut) {
    // The spinner may still be active from the previous time, so it is hidden before the cover
    // appears. A wait shorter than half a second then never shows it.
    if (loadingImage) loadingImage->SetActive(false);
    if (loadingObjectParent) loadingObjectParent->SetActive(true);
    co_await platform::WaitForSeconds{SpinnerDelaySeconds};
    if (loadingImage) loadingImage->SetActive(true);
    co_await platform::WaitForSeconds{timeOut};
    if (loadingObjectParent) loadingObjectParent->SetActive(false);
}

void MainManager::LoginTimeCheck(std::string_view nowDate) {
    const std::string stored = SaveData::NewPlayDaily();
    // The first date ever received is only stored; the daily counters are left as they are.
    if (stored.empty()) {
        SaveData::SetNewPlayDaily(std::string(nowDate));
        return;
    }
    auto now = platform::DateTime::Parse(nowDate);
    // An unreadable server date changes nothing, so the stored day and the counters survive a bad
    // reply.
    if (!now) {
        platform::Log::Error("日付確認失敗");
        return;
    }
    // The stored text includes the time, but only year, month and day are compared. From
    // 2024/01/31 to 2024/02/01 the month test fails (1 is less than 2), so the counters are reset;
    // a second login on the same day passes all three tests and returns.
    auto last = platform::DateTime::Parse(stored);
    if (!last) {
        // A stored day that cannot be read would block every later reset: take it as a new day.
        platform::Log::Error("日付確認失敗");
    } else if (last->Year() >= now->Year() && last->Month() >= now->Month() && last->Day() >= now->Day()) {
        return;
    }
    // Stores the new day along with the reset, so further replies on that day leave the counters
    // alone.
    SaveData::SetNewPlayDaily(std::string(nowDate));
    SaveData::SetDailyFreeBattleCount(0);
    SaveData::SetDailyBattleBoardCount(0);
    SaveData::SetDailyRacketLevelUpCount(0);
    SaveData::SetDailyGachaCount(0);
    SaveData::SetDailyGetDiamond(0);
    SaveData::SetDailyUseDiamond(0);
    SaveData::SetDailyGetCoin(0);
    SaveData::SetDailyUseCoin(0);
    SaveData::SetOnlineLifeVideoDailyCount(0);
}
