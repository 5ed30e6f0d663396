#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/DateTime.h"

namespace platform {
class GameObject;
}

// The application root: made in the main scene, kept across every scene load, one per run.
// It counts the play time and the server clock every frame, hosts the loading overlay and
// prints the log lines other threads queue. (Start-up, sign-in and the daily reset's caller
// come with the screens that need them.)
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
    void StorePlayTime();
    static inline MainManager* instance_ = nullptr;
};
