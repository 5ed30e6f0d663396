/*
 * Lets the player type a name, checks it on the device, stores it, and then registers it over the
 * network. NameChange runs the checks in order and stops at the first refusal; a name that passes
 * goes to NameChangeSend. That saves the new name before the request and puts the old one back if
 * the request fails. The change time is written only on success, so a failed attempt does not
 * start the waiting period.
 */
#include "online/lobby/NameDialog.h"

#include <memory>
#include <optional>
#include <utility>

#include "app/MainManager.h"
#include "app/menus/MenuScreenKit.h"
#include "data/Localization.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/TextFormat.h"
#include "data/TimeCheck.h"
#include "data/Utf16Length.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "server/RankingCommunication.h"

namespace {

namespace kit = MenuScreenKit;

constexpr float LoadingSeconds = 30.0f;

// The override lives in a function-local static, so it is constructed on first use, whatever the
// order in which static objects are initialized.
NameDialog::Register& CurrentRegister() {
    static NameDialog::Register send;
    return send;
}

// The reset clears the override, so registration goes back to the default ranking post.
const bool g_registered = platform::StaticState::Register([] { CurrentRegister() = nullptr; });

void RegisterName(std::function<void()> success, std::function<void()> failure) {
    if (const NameDialog::Register& send = CurrentRegister()) {
        send(std::move(success), std::move(failure));
        return;
    }
    // The default posts 0 points and drops the reply object, because callers only need to know
    // that the call succeeded.
    RankingCommunication::RankingPointAd(
        0, [success = std::move(success)](std::shared_ptr<QM3::Mvc::Core::MessagePackObjectBase>) { success(); },
        std::move(failure));
}

// Takes the time from the main manager while one exists, otherwise from the platform clock
// service.
platform::DateTime ServerNow() {
    if (MainManager* root = MainManager::Instance()) return root->GetNowDateTime();
    return platform::Services::Clock().Now();
}

}  // namespace

void NameDialog::SetRegister(Register send) { CurrentRegister() = std::move(send); }

NameDialog* NameDialog::Build(platform::GameObject& screen) {
    kit::Dialog d = kit::MakeDialog("NameDialog", screen, {900.0f, 760.0f}, "10250", kit::DialogSortingOrder + 2);
    auto* dialog = d.root->AddComponent<NameDialog>();
    kit::Caption("Rule", *d.frame, {0.0f, 170.0f}, {820.0f, 100.0f}, 30, kit::Ink, "10251");
    platform::GameObject* box = kit::Panel("NameInputField", *d.frame, {0.0f, 40.0f}, {680.0f, 100.0f}, kit::White);
    auto* field = box->AddComponent<platform::ui::InputField>();
    dialog->nameInputField = field;
    platform::ui::Label* error = kit::Text("NameErrorText", *d.frame, {0.0f, -70.0f}, {820.0f, 90.0f}, 30,
                                           {0.85f, 0.20f, 0.20f, 1.0f});
    error->GetGameObject().SetActive(false);
    dialog->nameErrorText = error;
    // The buttons capture a handle instead of the raw pointer, so a press after the dialog is
    // destroyed finds null and does nothing.
    platform::Handle<NameDialog> self(dialog);
    kit::Button("CancelButton", *d.frame, {-200.0f, -280.0f}, {320.0f, 110.0f}, kit::ButtonGrey, "9633", [self] {
        if (NameDialog* x = self.Get()) x->Close();
    });
    kit::Button("OkButton", *d.frame, {200.0f, -280.0f}, {320.0f, 110.0f}, kit::ButtonBlue, "10252", [self] {
        if (NameDialog* x = self.Get()) x->NameChange();
    });
    // Sorted one step above the name dialog (+3 against +2), because a failed send shows it while
    // the name dialog is still open.
    dialog->communicationFailureDialog =
        kit::MessageDialog("NameCommunicationFailure", screen, nullptr, "240", "9633", {}, nullptr, {},
                           kit::DialogSortingOrder + 3)
            .root;
    return dialog;
}

// Each opening replaces both actions and hides the error left by an earlier refusal.
void NameDialog::NameDialogActive(std::function<void()> firstNameSetSuccess, std::function<void()> nameChangeEnd) {
    firstNameSetSuccessAction = std::move(firstNameSetSuccess);
    nameChangeEndAction = std::move(nameChangeEnd);
    if (platform::ui::Label* error = nameErrorText.Get()) error->GetGameObject().SetActive(false);
    GetGameObject().SetActive(true);
    if (platform::ui::InputField* field = nameInputField.Get()) field->SetText(SaveData::UserName());
}

void NameDialog::ShowError(const std::string& text) {
    if (platform::ui::Label* error = nameErrorText.Get()) {
        error->SetText(text);
        error->GetGameObject().SetActive(true);
    }
}

void NameDialog::Close() { kit::CloseDialog(&GetGameObject()); }

void NameDialog::NameChange() {
    platform::ui::InputField* field = nameInputField.Get();
    const std::string name = field ? field->Text() : std::string();
    const platform::DateTime now = ServerNow();
    const std::string changed = SaveData::UserNameChangeTime();
    // An empty stamp means no change time is stored, so the wait is skipped.
    if (!changed.empty()) {
        const std::optional<platform::DateTime> last = platform::DateTime::Parse(changed);
        if (!last) {
            // A damaged stamp must not lock the player out of changing the name.
            platform::Log::Error("NameDialog: stored name change time does not parse");
        } else if (last->AddSeconds(ChangeIntervalSeconds) >= now) {
            ShowError(TextFormat::Format(Localization::GetText("266"),
                                         {TimeCheck::GetDifferenceTime(ChangeIntervalSeconds)}));
            return;
        }
    }
    // The length is in UTF-16 units, so a character outside the basic plane, such as many emoji,
    // uses two of the ten.
    if (Utf16Length::Of(name) > MaxNameLength) {
        ShowError(Localization::GetText("267"));
        return;
    }
    // A missing input field also ends here, since its name was read as empty.
    if (name.empty()) {
        ShowError(Localization::GetText("268"));
        return;
    }
    if (MstData::BanStCheck(name)) {
        ShowError(Localization::GetText("269"));
        return;
    }
    // An unchanged name closes the dialog without a request, so neither action runs and the change
    // time stays as it was.
    if (name == SaveData::UserName()) {
        Close();
        return;
    }
    NameChangeSend(name, now);
}

void NameDialog::NameChangeSend(const std::string& nameCheck, platform::DateTime nowTime) {
    MainManager::Loading(true, LoadingSeconds);
    // Must be read before the new name is stored, since the failure callback restores it.
    const std::string oldName = SaveData::UserName();
    SaveData::SetUserName(nameCheck);
    platform::Services::Store().Save();
    platform::Handle<NameDialog> self(this);
    // Copies, so the callbacks still have their actions if the dialog is destroyed or reopened
    // with other ones before the reply.
    std::function<void()> first = firstNameSetSuccessAction;
    std::function<void()> end = nameChangeEndAction;
    RegisterName(
        [self, first, end, nowTime] {
            if (first) first();
            MainManager::Loading(false, LoadingSeconds);
            if (NameDialog* dialog = self.Get()) dialog->Close();
            if (end) end();
            SaveData::SetUserNameSendCheck(1);
            // Stamps the moment the player confirmed, not the moment the reply came.
            SaveData::SetUserNameChangeTime(nowTime.ToText());
            platform::Services::Store().Save();
        },
        [self, oldName] {
            // The name dialog stays open under the failure message, so the player can try again.
            MainManager::Loading(false, LoadingSeconds);
            SaveData::SetUserName(oldName);
            platform::Services::Store().Save();
            if (NameDialog* dialog = self.Get())
                if (platform::GameObject* failed = dialog->communicationFailureDialog.Get()) failed->SetActive(true);
        });
}
