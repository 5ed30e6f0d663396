/*
 * Lets tests drive the online code without a network or real scene changes and read afterwards
 * what was asked for. The room answers through IOnlineRoom: each coroutine writes its name and
 * arguments as text and finishes without waiting, while public fields choose the answers. Count
 * and Starting search those texts by prefix, so the spelling and the spaces are part of what tests
 * rely on. The manager does the same for scene changes and notices.
 */
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "online/IOnlineRoom.h"
#include "online/OnlineManager.h"
#include "platform/Component.h"

// A scripted room connection: every call is written to `calls` as text and answers at once.
class FakeRoom : public platform::Component, public IOnlineRoom {
public:
    std::vector<std::string> calls;
    bool setUpOk = true;
    bool friendServer = true;  // SetIsFriend with a kind of match
    bool returnServer = false;  // SetIsFriend without one
    bool autoReconnecting = false;
    bool reconnecting = false;
    // SetLastCheckAliveNow resets this to 0 only if it holds a value; an empty one stays empty.
    std::optional<double> silence;
    ServiceDefinition::RoomMember own = ServiceDefinition::RoomMember::Create();

    // A room that goes first unbinds itself, as the game's binding does.
    ~FakeRoom() override {
        // The comparison matters when another room has been bound since: destroying this one must
        // not unbind its successor.
        if (OnlineManager::Room() == this) OnlineManager::SetRoom(nullptr);
    }

    // The coroutine runs on this component, so it depends on the room's object.
    void Start(platform::Coroutine step) override { StartCoroutine(std::move(step)); }
    platform::Coroutine SetUp(std::shared_ptr<bool> ok) override {
        calls.push_back("SetUp");
        // The result is written before the coroutine ends, so the awaiting code can read it at
        // once. A null pointer is accepted.
        if (ok) *ok = setUpOk;
        co_return;
    }
    platform::Coroutine RunJoin(bool comeback, int tryCount) override {
        calls.push_back("RunJoin " + std::to_string(comeback) + " " + std::to_string(tryCount));
        co_return;
    }
    platform::Coroutine Ready(bool requestInit, int spot) override {
        calls.push_back("Ready " + std::to_string(requestInit) + " " + std::to_string(spot));
        co_return;
    }
    platform::Coroutine Act(std::string sendData) override {
        calls.push_back("Act " + sendData);
        co_return;
    }
    platform::Coroutine RunLeave(std::function<void()> finish) override {
        calls.push_back("RunLeave");
        // finish runs inside the coroutine, before it completes; an empty function is skipped.
        if (finish) finish();
        co_return;
    }
    platform::Coroutine Shutdown(int spot) override {
        calls.push_back("Shutdown " + std::to_string(spot));
        co_return;
    }
    platform::Coroutine ForceReconnect(int spot, float minimumInterval, std::string info) override {
        // The cast keeps the text short, "20" instead of "20.000000", and drops any fraction.
        calls.push_back("ForceReconnect " + std::to_string(spot) + " " + std::to_string(static_cast<int>(minimumInterval)) +
                        " " + info);
        co_return;
    }
    void ContextDisposeUser() override { calls.push_back("ContextDispose"); }
    bool SetIsFriend(std::optional<bool> isFriend) override {
        calls.push_back(isFriend ? "SetIsFriend " + std::to_string(*isFriend) : std::string("SetIsFriend -"));
        // The choice depends on whether a kind was given, not on which: true and false both return
        // friendServer.
        return isFriend ? friendServer : returnServer;
    }
    const ServiceDefinition::RoomMember& OwnMember() const override { return own; }
    bool AutoReconnecting() const override { return autoReconnecting; }
    void SetAutoReconnecting(bool on) override { autoReconnecting = on; }
    bool Reconnecting() const override { return reconnecting; }
    std::optional<double> SecondsSinceCheckAlive() const override { return silence; }
    void SetLastCheckAliveNow() override {
        calls.push_back("CheckAliveNow");
        if (silence) silence = 0.0;
    }
    int Network() const override { return 2; }

    int Count(std::string_view prefix) const {
        int n = 0;
        // rfind from position 0 matches only at the start. A prefix can match more than it seems:
        // "Ready 0 1" would also count "Ready 0 10".
        for (const auto& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    std::vector<std::string> Starting(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        }
        return out;
    }
};

// The manager with its scene changes and notices written down; a scene change can be made to
// fail to show that a failing handler stays alone.
class RecordingOnlineManager : public OnlineManager {
public:
    std::vector<std::string> scenes;
    std::vector<std::string> notices;
    bool failSceneChange = false;

protected:
    void ChangeScene(std::string_view sceneName, bool fade) override {
        // Thrown before the recording, so a failed change leaves no entry in scenes.
        if (failSceneChange) throw std::runtime_error("scene change failed");
        scenes.push_back(std::string(sceneName) + (fade ? " fade" : " at once"));
    }
    void ShowNotice(const std::string& message) override {
        // The message is still stored in NoticeMessage, so code that reads it there finds it.
        NoticeMessage = message;
        notices.push_back(message);
    }
};
