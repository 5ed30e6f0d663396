/*
 * Offers the current time in local and UTC form behind one interface, with a system-backed clock
 * and one set by hand.
 */
#pragma once

#include "platform/DateTime.h"

namespace platform {

// The device's local wall-clock time. Tests use FakeLocalClock.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual DateTime Now() const = 0;
    virtual DateTime UtcNow() const = 0;
};

class SystemLocalClock : public LocalClock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
};

class FakeLocalClock : public LocalClock {
public:
    explicit FakeLocalClock(DateTime now = *DateTime::FromParts(2026, 1, 1, 12, 0, 0), double utcOffsetHours = 9.0);
    DateTime Now() const override { return now_; }
    DateTime UtcNow() const override;
    void Set(DateTime now) { now_ = now; }
    // Moves UTC by the same amount, since UtcNow() is worked out from now_.
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
    // Hours that local time is ahead of UTC: with 9.0, local noon is 03:00 UTC.
    double utcOffsetHours_;
};

}  // namespace platform
