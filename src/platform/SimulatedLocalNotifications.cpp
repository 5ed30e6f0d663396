/*
 * Keeps scheduled notices in memory and moves them from the pending to the delivered list by
 * comparing their fire times with a clock. Nothing moves on its own: a due notice stays pending
 * until Deliver is called. Calls to register, schedule and cancel also leave a journal line.
 */
#include "platform/SimulatedLocalNotifications.h"

#include <algorithm>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace platform {

const LocalClock& SimulatedLocalNotifications::Clock() const { return clock_ ? *clock_ : Services::Clock(); }

void SimulatedLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    journal_.push_back("RegisterChannel:" + channel.id);
    // A known id is overwritten in its old position, so registering a channel twice doesn't
    // duplicate it.
    for (auto& c : channels_) {
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    }
    channels_.push_back(channel);
}

void SimulatedLocalNotifications::Schedule(const LocalNotification& notification) {
    journal_.push_back("Schedule:" + notification.title + "@" + notification.fireTime.ToText());
    pending_.push_back(notification);
}

void SimulatedLocalNotifications::CancelAll() {
    journal_.push_back("CancelAll");
    pending_.clear();
}

void SimulatedLocalNotifications::Deliver() {
    const DateTime now = Clock().Now();
    // Notices still in the future go to the front and due ones to the back, both in scheduling
    // order. At 10:00, notices for 9:00, 12:00 and 10:00 leave 12:00 pending and deliver 9:00,
    // then 10:00; an equal time counts as due.
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [&](const LocalNotification& n) { return n.fireTime > now; });
    delivered_.insert(delivered_.end(), due, pending_.end());
    pending_.erase(due, pending_.end());
}

std::vector<std::string> SimulatedLocalNotifications::PendingSummary() const {
    std::vector<std::string> lines;
    for (const auto& n : pending_) lines.push_back(n.fireTime.ToText() + " " + n.title);
    return lines;
}

void SimulatedLocalNotifications::LogPending() const {
    Log::Info("Local notifications pending: " + std::to_string(pending_.size()));
    for (const std::string& line : PendingSummary()) Log::Info("  " + line);
}

void SimulatedLocalNotifications::Reset() {
    channels_.clear();
    pending_.clear();
    delivered_.clear();
    journal_.clear();
}

}  // namespace platform
