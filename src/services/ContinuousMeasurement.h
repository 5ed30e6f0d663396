#pragma once

#include <optional>
#include <string>

#include "platform/DateTime.h"

// The retention event: one named analytics event, sent once per install when the app is
// opened inside a window that opens `Next` seconds after the first launch and lasts `Period`.
class ContinuousMeasurement {
public:
    static constexpr const char* FirstTimeSaveKey = ".FirstTime";
    static constexpr const char* IsFinishSaveKey = ".IsFinish";

    // Next and period in whole hours.
    ContinuousMeasurement(int nextHours, int periodHours, std::string eventName, std::string saveKey = {});
    // Next and period in seconds.
    ContinuousMeasurement(double nextSeconds, double periodSeconds, std::string eventName, std::string saveKey = {});

    double Next;
    double Period;
    std::string EventName;
    std::string SaveKey;

    // Throws std::runtime_error when the stored first-launch text cannot be read; the caller
    // logs it and does not try again in that run.
    void Measure();
    void Delete();

    // The earliest date when nothing is stored.
    platform::DateTime FirstTime() const;
    void SetFirstTime(platform::DateTime value);
    bool IsFinish() const;
    void SetIsFinish(bool value);

    static bool IsBetween(platform::DateTime moment, platform::DateTime start, platform::DateTime end);
};
