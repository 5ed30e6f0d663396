#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "data/SceneName.h"
#include "platform/DateTime.h"

namespace platform {
class GameObject;
}
namespace QM {
class User;
}

// The application root: made in the main scene, kept across every scene load, one per run.
// When it starts in the main scene it signs the player in (registration or login) and hands
// over to the title screen. It counts the play time and the server clock every frame, hosts
// the loading overlay and prints the log lines other threads queue.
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

    // Set by the main scene: sign in when the root starts. A root made for a scene run on its
    // own (a scripted match, a test) leaves it off.
    bool signInAtStart = false;

    // The screen a menu goes back to, set by the screen that opened the menu.
    SceneName backSceneName = SceneName::Title;

    // Seconds of play, restored from the stored value at start and advanced by game time.
    // Double in memory for the same reason as the clock counter.
    double playTime = 0.0;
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

    // The daily reset against a server date ("yyyy/MM/dd HH:mm:ss").
    static void LoginTimeCheck(std::string_view nowDate);

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void StorePlayTime();
    // A reply's server time: the daily reset, then the server clock.
    static void TakeServerTime(platform::DateTime serverTime);
    static inline MainManager* instance_ = nullptr;
    static std::unique_ptr<QM::User> user_;
};
