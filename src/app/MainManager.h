#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "data/SceneName.h"
#include "platform/AnimatorController.h"
#include "platform/Component.h"
#include "data/SceneName.h"
#include "platform/DateTime.h"

namespace platform {
class GameObject;
struct SceneInfo;
}
namespace QM {
class User;
}

// The application root: made in the main scene, kept across every scene load, one per run.
// When it starts in the main scene it starts the ad mediation, signs the player in
// (registration or login), sets up the run and hands over to the title screen. Every frame it
// counts the play time and the server clock, prints the log lines other threads queue, starts
// the banner once and runs the retention event once. At a pause (5 s of new play) and at quit
// it stores the play time and reports the player's summary and daily counts.
class MainManager : public platform::Component {
public:
    // Lines queued from any thread, printed on the main thread once per frame; a line with "@"
    // is an error line and is printed without the "@".
    class LogQueue {
    public:
        void Enqueue(std::string line);
        // Main thread.
        std::size_t Drain();
        void Clear();

    private:
        std::mutex mutex_;
        std::vector<std::string> pending_;
        std::vector<std::string> draining_;
    };

    // The single instance, null before the main scene wakes it and after it is gone.
    static MainManager* Instance() { return instance_; }

    // Server clock: the last server time received (year 1 until then) and the real seconds
    // counted since. Kept in double: a float counter stops advancing after about 145 hours.
    static inline platform::DateTime LastGetTime{};
    static inline double LastTimeFixCount = 0.0;
    static LogQueue Log;

    // The user object that registers and logs in; its id is read from the store on each access.
    static QM::User& User();

    // The four dialog animations every dialog plays (set by the scene).
    struct DialogAnim {
        std::shared_ptr<const platform::AnimatorController> dialogFrameOpenAnim;
        std::shared_ptr<const platform::AnimatorController> dialogFrameCloseAnim;
        std::shared_ptr<const platform::AnimatorController> dialogFilterOpenAnim;
        std::shared_ptr<const platform::AnimatorController> dialogFilterCloseAnim;
    };

    // Set by the main scene: run the game's start-up when the root starts (ad mediation,
    // sign-in, the first-start gift, the banner and the retention event). A root made for a
    // scene run on its own (a scripted match, a test) leaves it off and only keeps the clocks,
    // the overlay, the log queue and the pause and quit reports.
    bool runStartUp = false;

    DialogAnim dialogAnim;
    // Scene objects: the iOS-only object (off on every platform), the communication failure
    // dialog (its retry button runs RetryCommunicationButton), the debug console (only with the
    // debug switch on) and the banner's object (inactive until the banner starts).
    platform::GameObject* iOSManager = nullptr;
    platform::GameObject* communicationFailureDialog = nullptr;
    platform::GameObject* ingameDebugConsole = nullptr;
    platform::GameObject* adBanner = nullptr;

    // Seconds of play, restored from the stored value at start and advanced by game time.
    // Double in memory for the same reason as the clock counter.
    double playTime = 0.0;
    double PlayTime() const { return playTime; }
    // Set by the title screen once the server-set settings have arrived.
    bool generalGetEnd = false;
    // The scene that screens opened from several places go back to.
    SceneName backSceneName = SceneName::Title;
    // Written by the SDKs' own threads, read by the frame step.
    std::atomic<bool> isAnalyticsInitialized{false};
    bool isMeasurementFinished = false;
    std::atomic<int> initCount{0};
    // Game seconds counted until the banner starts.
    float initTimer = 0.0f;
    bool isBannerInitialized = false;
    // The loading overlay: a full-screen cover over every screen, its spinner, and the running
    // overlay sequence (empty when none).
    platform::GameObject* loadingObjectParent = nullptr;
    platform::GameObject* loadingImage = nullptr;
    platform::CoroutineHandle lodaingRoutine;

    // Sets the server clock to a time the server sent.
    void ServerTimeCheck(platform::DateTime serverTime);
    // The server's now: the last server time plus the whole seconds counted since.
    platform::DateTime GetNowDateTime() const;
    // success: a server time has been received.
    platform::DateTime GetNowDateTime(bool& success) const;

    // Raises (active) or drops the overlay; the cover drops by itself 0.5 s + timeOut after
    // being raised. Logs "MainManagerのInstanceが空" when there is no application root.
    static void Loading(bool active, float timeOut);
    void LoadingSet(bool active, float timeOut);
    platform::Coroutine LoadtingRoutine(float timeOut);

    // The start-up user check; when it ends, successful or not, the overlay drops, a missing id
    // is logged and the title fades in. Also the retry after a communication failure.
    void ResisterAndLogin();
    // Registers (no stored id) or logs in; checkEndAction gets whether it succeeded. On a
    // reply the daily reset and the server clock follow, right after checkEndAction.
    void UserCheck(std::function<void(bool)> checkEndAction);
    // Logs the stored generated id, masked as every log shows it.
    static void ShowLogGenerateID();
    // Starts the app analytics service for the player; its answer comes on another thread.
    void InitializeAnalytics(const std::string& userId);
    // Sets the play time to 0 (the title's game reset).
    void PlayTimeReset() { playTime = 0.0; }
    // Button handlers of the communication failure dialog.
    void RetryCommunicationButton();
    void GameEndButton();
    // The reports of the player's summary and daily counts (and the tutorial's end, once).
    static void HistoryCheck();
    // Refreshes life, the play bar and the league table from the server; endAction may be empty.
    void OnlineDataCheck(std::function<void()> endAction);
    // Each scene load shows or hides the banner.
    void OnSceneLoaded(const platform::SceneInfo& scene);

    // The daily reset against a server date ("yyyy/MM/dd HH:mm:ss").
    static void LoginTimeCheck(std::string_view nowDate);

    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // What the SDKs' threads reach of the root: null once the root is gone.
    struct SdkLink {
        std::mutex mutex;
        MainManager* root = nullptr;
    };

    void InitializeAdMobBidding();
    void Initialize();
    void SetDialogAnimationData();
    void LocalDataLoad();
    static void LocalDataSave();
    void UpdateAdMobBidding();
    void CheckContinuousMeasurement();
    void StorePlayTime();
    void OnAnalyticsReady(int status, const std::string& userId);

    std::shared_ptr<SdkLink> sdkLink_ = std::make_shared<SdkLink>();
    int sceneLoadedListener_ = 0;
    bool startedUp_ = false;
    // A reply's server time: the daily reset, then the server clock.
    static void TakeServerTime(platform::DateTime serverTime);
    static inline MainManager* instance_ = nullptr;
    static std::unique_ptr<QM::User> user_;
};
