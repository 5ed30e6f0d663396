/*
 * Logs an analytics event once if Measure is called inside a time window counted from its first
 * call. That first time is stored; the window opens Next seconds after it and stays open for
 * Period seconds. First time and finished mark live in the key-value store under SaveKey, so they
 * outlast the object, and measurements with the same SaveKey share them.
 */
#include "services/ContinuousMeasurement.h"

#include <stdexcept>

#include "platform/OutsideServices.h"
#include "platform/Services.h"

// Hours become seconds: 24 and 48 give 86400.0 and 172800.0. The factor must stay a double, as it
// selects the other constructor; with int arguments this one would call itself.
ContinuousMeasurement::ContinuousMeasurement(int nextHours, int periodHours, std::string eventName, std::string saveKey)
    : ContinuousMeasurement(nextHours * 3600.0, periodHours * 3600.0, std::move(eventName), std::move(saveKey)) {}

ContinuousMeasurement::ContinuousMeasurement(double nextSeconds, double periodSeconds, std::string eventName,
                                             std::string saveKey)
    : Next(nextSeconds), Period(periodSeconds), EventName(std::move(eventName)), SaveKey(std::move(saveKey)) {
    // Measurements of the same event without a key of their own therefore share one stored state.
    if (SaveKey.empty()) SaveKey = EventName;
}

platform::DateTime ContinuousMeasurement::FirstTime() const {
    const std::string text = platform::Services::Store().GetString(SaveKey + FirstTimeSaveKey);
    // The default DateTime stands for "not measured yet"; Measure tests for it. A stored text that
    // is no date throws instead, and Measure passes the exception on.
    if (text.empty()) return platform::DateTime{};
    auto parsed = platform::DateTime::Parse(text);
    if (!parsed) throw std::runtime_error("the first launch time \"" + text + "\" is not a date");
    return *parsed;
}

void ContinuousMeasurement::SetFirstTime(platform::DateTime value) {
    auto& store = platform::Services::Store();
    store.SetString(SaveKey + FirstTimeSaveKey, value.ToText());
    store.Save();
}

bool ContinuousMeasurement::IsFinish() const {
    return platform::Services::Store().GetInt(SaveKey + IsFinishSaveKey, 0) == 1;
}

void ContinuousMeasurement::SetIsFinish(bool value) {
    auto& store = platform::Services::Store();
    store.SetInt(SaveKey + IsFinishSaveKey, value ? 1 : 0);
    store.Save();
}

bool ContinuousMeasurement::IsBetween(platform::DateTime moment, platform::DateTime start, platform::DateTime end) {
    // Both ends belong to the window.
    return start <= moment && moment <= end;
}

void ContinuousMeasurement::Measure() {
    if (IsFinish()) return;
    platform::DateTime first = FirstTime();
    if (first == platform::DateTime{}) {
        // The first call goes on to the window test as well, so with a Next of 0 the event is
        // logged at once.
        first = platform::Services::Clock().Now();
        SetFirstTime(first);
    }
    // With Next and Period of 24 hours and a first call on Monday at 10:00, the window runs from
    // Tuesday 10:00 to Wednesday 10:00. A call on Thursday logs nothing and does not mark the
    // measurement finished.
    const platform::DateTime start = first.AddSeconds(Next);
    const platform::DateTime end = start.AddSeconds(Period);
    if (IsBetween(platform::Services::Clock().Now(), start, end)) {
        platform::OutsideServices::Analytics().LogEvent(EventName);
        SetIsFinish(true);
    }
}

// Forgets both values, so the next Measure takes its own time as the first and can log the event
// again.
void ContinuousMeasurement::Delete() {
    auto& store = platform::Services::Store();
    store.DeleteKey(SaveKey + FirstTimeSaveKey);
    store.DeleteKey(SaveKey + IsFinishSaveKey);
}
