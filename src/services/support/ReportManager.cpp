/*
 * Runs the match report from the open button to the outcome dialog. Initialize must come first: it
 * stores the room that SendButton posts and decides whether the button shows. SendButton raises
 * the loading overlay and posts the comment; the success or failure callback then lowers the
 * overlay and shows its dialog.
 */
#include "services/support/ReportManager.h"

#include "app/MainManager.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "online/OnlineManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/ui/InputField.h"
#include "server/Url.h"
#include "server/WebRequestExtensions.h"

namespace {

void SetShown(platform::GameObject* object, bool shown) {
    // Null is accepted, so a part that was not placed is skipped.
    if (object) object->SetActive(shown);
}

// The server's switch for reports: 1 always, 2 only while online play is in its beta period.
bool ReportsOffered() {
    // Any other value, such as 0, offers no reports, and IsBeta is asked only when the value is 2.
    const int report = ServerSave::OnlineReport();
    return report == 1 || (report == 2 && OnlineManager::IsBeta());
}

}  // namespace

void ReportManager::Send(const std::string& generate_id, int type, const std::string& room_id,
                         const std::string& comment, const std::string& app_ver, SuccessAction success,
                         FailureAction failure) {
    using QM3::Mvc::Core::MessagePackObjectBase;
    QM3::Mvc::Core::WebRequestExtensions::SendWebRequest<MessagePackObjectBase>(
        QM::Url::Report("Send"),
        {{"generate_id", generate_id},
         {"type", std::to_string(type)},
         {"room_id", room_id},
         {"comment", comment},
         {"app_ver", app_ver}},
        [success = std::move(success)](std::shared_ptr<MessagePackObjectBase> reply) {
            if (success) success(std::move(reply));
        },
        [failure = std::move(failure)](const platform::HttpResponse*) {
            if (failure) failure();
        },
        0);
}

void ReportManager::Initialize(const std::string& room_id, const std::string& play_log) {
    roomId_ = room_id;
    playLog_ = play_log;
    // A form left open from an earlier result is closed here too.
    SetShown(reportDialog.Get(), false);
    // An empty room id hides the button even when the switch is 1, since the report could not name
    // its match.
    SetShown(reportOpenButton.Get(), !room_id.empty() && ReportsOffered());
}

void ReportManager::OpenButton() { SetShown(reportDialog.Get(), true); }

void ReportManager::SendButton() {
    platform::ui::InputField* input = inputField.Get();
    // A missing input counts as an empty comment, so nothing is sent.
    const std::string comment = input ? input->Text() : std::string();
    if (comment.empty()) {
        platform::Log::Info(EmptyCommentLog);
        return;
    }
    // Raised only after the empty check, so the early return cannot leave the overlay up.
    MainManager::Loading(true, LoadingTimeOut);
    // The reply may come after the result is gone: the handle then reads as empty.
    platform::Handle<ReportManager> self(this);
    Send(
        SaveData::GenerateId(), 0, roomId_, comment, platform::Services::Device().appVersion,
        [self](std::shared_ptr<QM3::Mvc::Core::MessagePackObjectBase>) {
            platform::Log::Info(SuccessLog);
            // Lowered before the handle is tested, so the overlay goes even when this component no
            // longer exists.
            MainManager::Loading(false, 0.0f);
            ReportManager* report = self.Get();
            if (!report) return;
            SetShown(report->reportDialog.Get(), false);
            // With the button hidden, the form cannot be reopened for this match until Initialize
            // runs again.
            SetShown(report->reportOpenButton.Get(), false);
            SetShown(report->successDialog.Get(), true);
        },
        [self] {
            platform::Log::Error(FailureLog);
            MainManager::Loading(false, 0.0f);
            // The form and its text stay, so the player can send again.
            if (ReportManager* report = self.Get()) SetShown(report->failureDialog.Get(), true);
        });
}
