#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/DateTime.h"

// Keeps the player's online life: the count, the countdown to the next regained point and the
// anchor from which the server counts. One lives on the root object for the whole run.
class LifeManager : public platform::Component {
public:
    static LifeManager* Instance() { return instance_; }

    // True once a server time has been applied; the countdown runs only after that.
    bool initializeEnd = false;
    // Skips the countdown for one frame (the frame after a server time was applied).
    bool updateNonCheck = true;
    // Seconds left to the next point, mirrored in the stored counter.
    float checkTimeCount = 0.0f;
    // True once the last online data check reached the server.
    bool lastServerCheckSuccess = true;

    // True when the stored life covers useCount.
    static bool LifeCheck(int useCount);
    void UseLife(int useCount);
    void LifeAdd(int addLife);
    // "mm:ss" to the next point; empty at or above the maximum.
    std::string RecoveryTimeCheck() const;
    // Applies the life regained up to the server's present time (date-time text).
    void AwakeLifeCheck(const std::string& nowTimeSt);

    void Awake() override;
    void OnDestroy() override;
    // The per-frame countdown, and the re-check when the app comes back to the front.
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    // The server clock's now, or the device's while the server clock has no time yet.
    static platform::DateTime AnchorNow();
    // Starts a full period from now.
    void StartPeriod();
    void StoreCounter(float counter);

    static inline LifeManager* instance_ = nullptr;
};
