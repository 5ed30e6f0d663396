#pragma once

#include <string>

#include "platform/Component.h"

// Reminds the player to come back while the app is away: the login bonus at the next server
// midnight, a come-back call after two days, and online life full again. Schedules them when
// the app pauses or quits, cancels them all when it starts or resumes, and counts the login
// bonus's countdown down every frame.
class LocalNotificationController : public platform::Component {
public:
    struct NotificationMaster {
        bool isUse = false;
        int timeSeconds = 0;
        std::string titleJP, titleEN, titleCN;
        std::string messageJP, messageEN, messageCN;
    };

    static constexpr const char* ChannelName = "Netlark3D Channel 1";
    static constexpr const char* ChannelDescription = "Netlark3D Channel Number 1";
    static constexpr const char* SmallIcon = "icon_0";
    static constexpr const char* LargeIcon = "icon_1";

    // Test mode: notices after 10, 20 and 30 s (kept only while the debug switch is on).
    bool check = false;
    std::string ChannelId = "channelId";

    bool Use1() const { return true; }
    int Time1() const;
    bool Use2() const { return true; }
    int Time2() const;
    bool Use3() const;
    int Time3() const;

    void ReserveNotification(const std::string& title, const std::string& body, int afterSec, int badgeCount);
    void InitializeIfNeed();
    void SetNotification();
    void NotificationAllCancel();

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool _isInitialized = false;
};
