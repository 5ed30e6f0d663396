/*
 * Gives back one life per recovery period up to the maximum, using a stored count, counter and
 * anchor time. AwakeLifeCheck works out from a server time what was regained since the anchor and
 * sets the counter to the rest of the period. Update then counts that down frame by frame, and
 * does nothing before the first usable server time. UseLife starts a period when none is running,
 * and LifeAdd stops it at the maximum.
 */
#include "online/lobby/LifeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/MainManager.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/controller/GameController.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace {

// A stored anchor that does not parse counts from the minimum date-time, so the next server
// check fills the life instead of the countdown stopping.
platform::DateTime StoredAnchor() {
    const std::string text = SaveData::OnlineLifeMoveTime();
    if (std::optional<platform::DateTime> anchor = platform::DateTime::Parse(text)) return *anchor;
    if (!text.empty()) platform::Log::Error("LifeManager: stored life anchor does not parse");
    return platform::DateTime{};
}

}  // namespace

bool LifeManager::LifeCheck(int useCount) { return SaveData::OnlineLifeCount() - useCount >= 0; }

platform::DateTime LifeManager::AnchorNow() {
    bool valid = false;
    platform::DateTime now;
    if (MainManager* root = MainManager::Instance()) now = root->GetNowDateTime(valid);
    return valid ? now : platform::Services::Clock().Now();
}

// Both copies must change together: Update counts down from checkTimeCount and would overwrite a
// stored value set alone in the next frame.
void LifeManager::StoreCounter(float counter) {
    SaveData::SetOnlineLifeCounter(counter);
    checkTimeCount = counter;
}

void LifeManager::StartPeriod() {
    StoreCounter(static_cast<float>(ServerSave::OnlineLifeRecoveryTime()));
    SaveData::SetOnlineLifeMoveTime(AnchorNow().ToText());
}

void LifeManager::UseLife(int useCount) {
    int life = SaveData::OnlineLifeCount() - useCount;
    // Outside the debug switch the count may go below 0 here: the server's count replaces it
    // at the next check, and the lobby refuses a match long before.
    if (GameController::IsDebug && life < 0) life = 0;
    SaveData::SetOnlineLifeCount(life);
    // A countdown already running is left alone, so spending a second life does not lose the time
    // waited for the first.
    if (life < ServerSave::OnlineLifeMax() && SaveData::OnlineLifeCounter() <= 0.0f) {
        StartPeriod();
        platform::Log::Info("時間計測開始");
    }
}

// The count may pass the maximum here; from the maximum up there is nothing to wait for, and the
// countdown stops.
void LifeManager::LifeAdd(int addLife) {
    const int life = SaveData::OnlineLifeCount() + addLife;
    SaveData::SetOnlineLifeCount(life);
    if (life >= ServerSave::OnlineLifeMax()) StoreCounter(0.0f);
}

std::string LifeManager::RecoveryTimeCheck() const {
    if (SaveData::OnlineLifeCount() >= ServerSave::OnlineLifeMax()) return {};
    // The added second makes the text round up: 59.5 seconds left shows "01:00", and 0.3 shows
    // "00:01" instead of zero.
    const double t = static_cast<double>(SaveData::OnlineLifeCounter()) + 1.0;
    const long long minutes = static_cast<long long>(t / 60.0);
    const long long seconds = static_cast<long long>(std::fmod(t, 60.0));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
    return text;
}

void LifeManager::AwakeLifeCheck(const std::string& nowTimeSt) {
    const std::optional<platform::DateTime> parsed = platform::DateTime::Parse(nowTimeSt);
    if (!parsed) {
        platform::Log::Error("LifeManager: server time does not parse");
        return;
    }
    // The default date-time is taken as no time at all and does not start the countdown.
    if (*parsed == platform::DateTime{}) return;
    // Set even when life is full, so that a life spent later counts down.
    initializeEnd = true;
    const int max = ServerSave::OnlineLifeMax();
    int life = SaveData::OnlineLifeCount();
    if (life >= max) return;
    updateNonCheck = true;
    const int period = ServerSave::OnlineLifeRecoveryTime();
    const platform::DateTime anchor = StoredAnchor();
    const double elapsed = parsed->SecondsSince(anchor);
    float counter = 0.0f;
    // With a maximum of 5, life 2, a period of 600 and 1500 seconds elapsed, the 1800 for a full
    // refill are not reached. Two whole periods raise life to 4, the anchor moves on by 1200
    // seconds, and the counter becomes 600 - 300 = 300.
    if (period <= 0 || elapsed >= static_cast<double>(static_cast<float>(max - life) * static_cast<float>(period))) {
        // A period of 0 or less would regain everything at once; the server's count stands.
        life = max;
    } else {
        // The lower bound matters when the anchor is later than the server's time: no life is
        // taken away.
        const long long whole = std::clamp<long long>(static_cast<long long>(elapsed / period), 0, max - life);
        life += static_cast<int>(whole);
        if (whole >= 1)
            SaveData::SetOnlineLifeMoveTime(anchor.AddTicks(whole * period * platform::DateTime::TicksPerSecond).ToText());
        const float remainder = std::fmod(static_cast<float>(elapsed), static_cast<float>(period));
        counter = static_cast<float>(period) - remainder;
    }
    SaveData::SetOnlineLifeCount(life);
    StoreCounter(counter);
}

void LifeManager::Update() {
    if (!initializeEnd) return;
    if (updateNonCheck) {
        updateNonCheck = false;
        return;
    }
    const int max = ServerSave::OnlineLifeMax();
    int life = SaveData::OnlineLifeCount();
    if (life >= max) return;
    // Stored every frame, so a restart resumes from this frame's value.
    checkTimeCount -= platform::Time::UnscaledDeltaTime();
    SaveData::SetOnlineLifeCounter(checkTimeCount);
    if (checkTimeCount > 0.0f) return;
    // One point per frame at most; the overshoot below 0 is dropped.
    life += 1;
    SaveData::SetOnlineLifeCount(life);
    if (life < max) {
        StartPeriod();
    } else {
        StoreCounter(0.0f);
    }
}

// Acts on the return to the front, and only while a video reward is still marked as not received.
void LifeManager::OnApplicationPause(bool paused) {
    if (paused || SaveData::OnlineLifeVideoReceive() != 1) return;
    platform::Log::Info("復帰でのライフ確認");
    if (MainManager* root = MainManager::Instance()) root->OnlineDataCheck(nullptr);
}

void LifeManager::Awake() { instance_ = this; }

void LifeManager::OnDestroy() {
    // A newer instance may have taken the place already, and it must stay registered.
    if (instance_ == this) instance_ = nullptr;
}
