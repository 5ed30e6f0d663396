#pragma once

#include <string>
#include <vector>

#include "platform/LocalNotifications.h"

namespace platform {

class LocalClock;

// The scheduler for machines without one: notices wait in a pending list until the given
// clock passes their time, then count as delivered, once. Every call is journaled.
class SimulatedLocalNotifications : public LocalNotifications {
public:
    // Null: the platform's clock (Services::Clock) at each look.
    explicit SimulatedLocalNotifications(const LocalClock* clock = nullptr) : clock_(clock) {}

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const LocalNotification& notification) override;
    void CancelAll() override;

    // Moves notices whose time has come to the delivered list.
    void Deliver();
    const std::vector<LocalNotification>& Pending() const { return pending_; }
    const std::vector<LocalNotification>& Delivered() const { return delivered_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::vector<std::string>& Journal() const { return journal_; }
    // One line per pending notice: "<fire time> <title>".
    std::vector<std::string> PendingSummary() const;
    // One log line with the pending count, then one per pending notice.
    void LogPending() const;
    void Reset();

private:
    const LocalClock& Clock() const;

    const LocalClock* clock_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
    std::vector<LocalNotification> delivered_;
    std::vector<std::string> journal_;
};

}  // namespace platform
