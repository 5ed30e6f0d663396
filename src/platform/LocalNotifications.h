#pragma once

#include <string>

#include "platform/DateTime.h"

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    // 0 (none) to 4 (high), the scheduler's scale.
    int importance = 4;
};

struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    // Device local time.
    DateTime fireTime;
};

// The device's local notification scheduler: notices shown while the app is away.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace platform
