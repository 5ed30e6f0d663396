#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// The two connection notices of an online match: the reconnect notice while the room
// connection is being restored, which freezes the match, and the comeback notice when play
// resumes, which releases it. At most one notice runs; a new one replaces the old at once.
class ConnectionNotice : public platform::Component {
public:
    static constexpr const char* ReconnectText = "再接続しています...\n通信環境の良い場所でお待ち下さい";
    static constexpr int ReconnectSeconds = 180;

    // The notice of the running match scene, null without one.
    static ConnectionNotice* Instance() { return instance_; }

    platform::Handle<platform::ui::Label> connectionText;
    platform::Handle<platform::ui::Label> comebackText;
    // Whether the match has ended, and the match's freeze (true) and release (false); set by
    // the coordinator that owns the notices.
    std::function<bool()> matchEnded;
    std::function<void(bool)> setFreeze;

    // Shows a notice for seconds of game time: the comeback kind releases the match, the
    // reconnect kind freezes it until a comeback notice, its own end or the room's end.
    static void SetConnectionText(bool comeback, std::string text, float seconds);
    // The room has ended: nothing will come back, so a freeze ends here.
    void RoomEnded();
    bool Frozen() const { return frozen_; }
    bool Showing() const;

    static void ResetStatics() { instance_ = nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Coroutine NoticeRoutine(bool comeback, std::string text, float seconds);
    void Freeze(bool on);
    void HideBoth();

    static inline ConnectionNotice* instance_ = nullptr;
    platform::CoroutineHandle routine_;
    bool frozen_ = false;
};
