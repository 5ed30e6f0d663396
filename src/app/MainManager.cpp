#include "app/MainManager.h"

#include <cmath>

#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "data/SceneName.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "platform/Time.h"
#include "server/InstallReferrer.h"
#include "server/User.h"
#include "server/WebRequestExtensions.h"

MainManager::LogQueue MainManager::Log;
std::unique_ptr<QM::User> MainManager::user_;

namespace {

const bool g_registered = platform::StaticState::Register([] { MainManager::ResetStatics(); });

// The frame rate the game asks of the display.
constexpr int TargetFrameRate = 60;
// The overlay shows its cover alone this long before the spinner appears.
constexpr float SpinnerDelaySeconds = 0.5f;
// The overlay's time-out passed when the start-up check drops it.
constexpr float SignInLoadingSeconds = 30.0f;

}  // namespace

void MainManager::LogQueue::Enqueue(std::string line) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(line));
}

std::size_t MainManager::LogQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        pending_.swap(draining_);
    }
    for (std::string& line : draining_) {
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

void MainManager::LogQueue::Clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
}

void MainManager::ResetStatics() {
    (void)g_registered;
    instance_ = nullptr;
    user_.reset();
    LastGetTime = platform::DateTime{};
    LastTimeFixCount = 0.0;
    Log.Clear();
}

void MainManager::Awake() {
    if (instance_ && instance_ != this) {
        // A second root (the main scene loaded again): the first one stays.
        platform::Object::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
    platform::Object::DontDestroyOnLoad(&GetGameObject());
    playTime = SaveData::PlayTime();
    platform::Time::SetTargetFrameRate(TargetFrameRate);
    platform::Application::SetRunInBackground(true);
    if (loadingObjectParent) loadingObjectParent->SetActive(false);
}

void MainManager::Start() {
    if (signInAtStart && instance_ == this) ResisterAndLogin();
}

QM::User& MainManager::User() {
    if (!user_) user_ = std::make_unique<QM::User>();
    return *user_;
}

void MainManager::ShowLogGenerateID() {
    platform::Log::Info("<color=#00ff7f>【GenerateID】 " +
                        QM3::Mvc::Core::WebRequestExtensions::Masked(SaveData::GenerateId()) + "</color>");
}

void MainManager::ResisterAndLogin() {
    UserCheck([](bool) {
        Loading(false, SignInLoadingSeconds);
        if (SaveData::GenerateId().empty()) platform::Log::Error("GenerateIDが空");
        SceneChange::FadeInOut(SceneName::Title);
    });
}

void MainManager::TakeServerTime(platform::DateTime serverTime) {
    LoginTimeCheck(serverTime.ToText());
    if (instance_) instance_->ServerTimeCheck(serverTime);
}

void MainManager::UserCheck(std::function<void(bool)> checkEndAction) {
    const auto end = [checkEndAction](bool success) {
        if (checkEndAction) checkEndAction(success);
    };
    QM::User& user = User();
    if (user.GenerateId().empty()) {
        user.Register(
            [end](std::shared_ptr<QM::UserJson> reply) {
                // Register stores the id itself; a reply without a user record never gets here.
                const std::string id = reply->user->generateId.value_or("");
                QM::InstallReferrer::Initialize(id);
                bool success = false;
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
            if (reply->user) TakeServerTime(reply->user->serverDateTime);
        },
        [end] {
            ShowLogGenerateID();
            platform::Log::Info("<color=yellow>【ユーザーログイン】 失敗 : 接続環境とtbl_userに該当IDがあるかを確認する</color>");
            end(false);
        });
    const std::string id = user.GenerateId();
    QM::InstallReferrer::Initialize(id);
    if (!id.empty()) SaveData::SetGenerateId(id);
}

void MainManager::Update() {
    playTime += platform::Time::DeltaTime();
    LastTimeFixCount += platform::Time::UnscaledDeltaTime();
    Log.Drain();
}

void MainManager::OnApplicationPause(bool paused) {
    if (paused) StorePlayTime();
}

void MainManager::OnApplicationQuit() { StorePlayTime(); }

void MainManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void MainManager::StorePlayTime() {
    if (instance_ != this) return;
    SaveData::SetPlayTime(static_cast<float>(playTime));
    platform::Services::Store().Save();
}

void MainManager::ServerTimeCheck(platform::DateTime serverTime) {
    LastGetTime = serverTime;
    LastTimeFixCount = 0.0;
}

platform::DateTime MainManager::GetNowDateTime() const {
    return LastGetTime.AddTicks(static_cast<std::int64_t>(std::trunc(LastTimeFixCount)) * platform::DateTime::TicksPerSecond);
}

platform::DateTime MainManager::GetNowDateTime(bool& success) const {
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
    if (loadingImage) loadingImage->SetActive(false);
    if (loadingObjectParent) loadingObjectParent->SetActive(true);
    co_await platform::WaitForSeconds{SpinnerDelaySeconds};
    if (loadingImage) loadingImage->SetActive(true);
    co_await platform::WaitForSeconds{timeOut};
    if (loadingObjectParent) loadingObjectParent->SetActive(false);
}

void MainManager::LoginTimeCheck(std::string_view nowDate) {
    const std::string stored = SaveData::NewPlayDaily();
    if (stored.empty()) {
        SaveData::SetNewPlayDaily(std::string(nowDate));
        return;
    }
    auto now = platform::DateTime::Parse(nowDate);
    if (!now) {
        platform::Log::Error("日付確認失敗");
        return;
    }
    auto last = platform::DateTime::Parse(stored);
    if (!last) {
        // A stored day that cannot be read would block every later reset: take it as a new day.
        platform::Log::Error("日付確認失敗");
    } else if (last->Year() >= now->Year() && last->Month() >= now->Month() && last->Day() >= now->Day()) {
        return;
    }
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
