#pragma once

#include <string>

#include "platform/Component.h"

// Keeps the player's online life: the count, the countdown to the next regained point and the
// anchor from which the server counts. One lives on the root object for the whole run.
class LifeManager : public platform::Component {
public:
    static LifeManager* Instance() { return instance_; }

    // True once the last online data check reached the server.
    bool lastServerCheckSuccess = false;
    bool initializeEnd = false;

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

private:
    static inline LifeManager* instance_ = nullptr;
};
