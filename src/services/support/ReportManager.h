#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "server/MessagePackObjectBase.h"

namespace platform {
class GameObject;
namespace ui {
class InputField;
}
}  // namespace platform

// The match report of an online result: a comment form that names the match's room and is
// posted to the game's server. The online result places it and calls Initialize; the report
// button shows only when a room is known and the server's switch offers reports.
class ReportManager : public platform::Component {
public:
    using SuccessAction = std::function<void(std::shared_ptr<QM3::Mvc::Core::MessagePackObjectBase>)>;
    using FailureAction = std::function<void()>;

    static constexpr const char* EmptyCommentLog = "コメントが空";
    static constexpr const char* SuccessLog = "送信成功";
    static constexpr const char* FailureLog = "送信失敗";
    // How long the loading overlay may cover the screen while the report is on its way.
    static constexpr float LoadingTimeOut = 30.0f;

    // The form, the button that opens it, the comment input, and the outcome dialogs (either
    // may be missing).
    platform::Handle<platform::GameObject> reportDialog;
    platform::Handle<platform::GameObject> reportOpenButton;
    platform::Handle<platform::ui::InputField> inputField;
    platform::Handle<platform::GameObject> successDialog;
    platform::Handle<platform::GameObject> failureDialog;

    const std::string& RoomId() const { return roomId_; }
    const std::string& PlayLog() const { return playLog_; }

    // Posts "generate_id", "type", "room_id", "comment" and "app_ver" to Report/Send.
    static void Send(const std::string& generate_id, int type, const std::string& room_id, const std::string& comment,
                     const std::string& app_ver, SuccessAction success = {}, FailureAction failure = {});

    // Keeps the room and the match's rally log, hides the form and shows the report button
    // when a room is known and the server offers reports (always, or only in the beta period).
    void Initialize(const std::string& room_id, const std::string& play_log);
    // The form's send button: an empty comment sends nothing.
    void SendButton();
    // The report button: opens the form.
    void OpenButton();

private:
    std::string roomId_;
    std::string playLog_;
};
