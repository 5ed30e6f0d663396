/*
 * Puts the account-move calls behind nine buttons, so that each can be tried by hand and its
 * callbacks seen in the log. RegisterScene hands Build to the scene manager; Build makes the
 * canvas, the component and the buttons, each tied to one member function. Start then makes the
 * client and signs the user in. The press handlers, except UidCheck, go through that client, so
 * Start has to run before the first press.
 */
#include "server/account/TakeoverSample.h"

#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "server/account/TakeoverCustom.h"

namespace {

using platform::Log;

void Build() {
    using platform::GameObject;
    GameObject* root = GameObject::Create("TakeoverSampleCanvas");
    auto* canvas = root->AddComponent<platform::ui::Canvas>();
    // Scales by width: positions and sizes below are in units of a 1080-wide screen. A 1440-wide
    // one gives 1440 / 1080 = 1.33, so a 480-unit button becomes 640 pixels. The cast keeps the
    // division from being an integer one.
    if (platform::Host* host = platform::Host::Current()) canvas->SetScaleFactor(static_cast<float>(host->ScreenWidth()) / 1080.0f);
    root->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    auto* sample = root->AddComponent<TakeoverSample>();
    platform::Handle<TakeoverSample> self(sample);
    // One row makes one button: the text is both the object's name and its caption, the member
    // pointer is the call it makes.
    const std::vector<std::pair<const char*, void (TakeoverSample::*)()>> buttons = {
        {"CheckName", &TakeoverSample::CheckName},         {"InsertData", &TakeoverSample::InsertData},
        {"LoadData", &TakeoverSample::LoadData},           {"TransferData", &TakeoverSample::TransferData},
        {"CheckPassword", &TakeoverSample::CheckPassword}, {"UpdateData", &TakeoverSample::UpdateData},
        {"UpdateName", &TakeoverSample::UpdateName},       {"UpdatePassword", &TakeoverSample::UpdatePassword},
        {"UidCheck", &TakeoverSample::UidCheck},
    };
    // Buttons go down from 720 in steps of 160, the ninth at 720 - 8 * 160 = -560. At a height of
    // 110 this leaves gaps of 50.
    float y = 720.0f;
    for (const auto& [name, press] : buttons) {
        GameObject* o = GameObject::Create(name, &root->GetTransform());
        auto* rect = o->AddComponent<platform::ui::RectTransform>();
        rect->SetSizeDelta({480.0f, 110.0f});
        rect->SetAnchoredPosition({0.0f, y});
        o->AddComponent<platform::ui::Picture>()->SetColor({0.20f, 0.50f, 0.90f, 1.0f});
        GameObject* caption = GameObject::Create("Caption", &o->GetTransform());
        caption->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({480.0f, 110.0f});
        auto* label = caption->AddComponent<platform::ui::Label>();
        label->SetText(name);
        label->SetFontSize(40);
        // The listener outlives the loop and the local table, so it holds its own copies of the
        // handle and the member pointer. The handle is tested on each press, and an empty one
        // makes the press do nothing.
        o->AddComponent<platform::ui::Button>()->OnClick().AddListener([self, press = press] {
            if (self) (self.Get()->*press)();
        });
        y -= 160.0f;
    }
}

}  // namespace

void TakeoverSample::RegisterScene(int buildIndex) {
    // A repeated call is harmless: the first registration stays and the later build index is
    // ignored.
    if (!platform::SceneManager::IsRegistered(SceneName)) platform::SceneManager::Register(SceneName, buildIndex, Build);
}

void TakeoverSample::Start() {
    // These handlers only log. A mismatch here does not wipe local data, unlike the handlers of
    // UsedTakeover.
    takeover = std::make_unique<QM::Takeover>([] { Log::Info("NoUid"); }, [](auto) { Log::Info("UidExists"); },
                                              [](auto) { Log::Info("UidMismatch"); }, [] { Log::Info("TakeoverFailure"); });
    const auto success = [](auto) { Log::Info("RegisterAndLoginSuccess"); };
    // An empty generated id means that this device has no player yet, so one is registered first.
    // No failure callback is passed to either call.
    if (user.GenerateId().empty())
        user.Register(success);
    else
        user.Login(success);
}

void TakeoverSample::CheckName() {
    takeover->CheckName(
        id, [](bool taken) { Log::Info(std::string("CheckNameSuccess : ") + (taken ? "True" : "False")); },
        [] { Log::Info("CheckNameFailure"); });
}

void TakeoverSample::InsertData() {
    takeover->InsertData(
        user.GenerateId(), id, password, saveText,
        [](const QM::Takeover::Reply& reply) {
            // The uid is the key to the account: shown masked.
            const std::string uid = reply->takeover ? reply->takeover->uid.value_or("") : std::string();
            // Shows at most the first four characters: "abcdefgh" is logged as "abcd***". A reply
            // without a record or uid logs just "***".
            Log::Info("InsertDataSuccess : " + uid.substr(0, 4) + "***");
        },
        [] { Log::Info("InsertDataFailure"); }, [](auto) { Log::Info("InsertDataExists"); });
}

void TakeoverSample::LoadData() {
    takeover->LoadData([](auto) { Log::Info("LoadDataSuccess"); }, [] { Log::Info("LoadDataFailure"); });
}

void TakeoverSample::TransferData() {
    takeover->TransferData(user.GenerateId(), id, password, [](auto) { Log::Info("TransferDataSuccess"); },
                           [] { Log::Info("TransferDataFailure"); });
}

void TakeoverSample::CheckPassword() {
    // A completed check arrives through the first callback with its verdict as a bool, so "False"
    // there is an answer and not a failed call.
    takeover->CheckPassword(
        password, [](bool ok) { Log::Info(std::string("CheckPasswordSuccess : ") + (ok ? "True" : "False")); },
        [] { Log::Info("CheckPasswordFailure"); });
}

void TakeoverSample::UpdateData() {
    takeover->UpdateData(saveText, [](auto) { Log::Info("UpdateDataSuccess"); }, [] { Log::Info("UpdateDataFailure"); });
}

void TakeoverSample::UpdateName() {
    takeover->UpdateName(
        password, newId,
        [](const QM::Takeover::Reply& reply) {
            // A reply without a record or a name still counts as success and logs the bare prefix.
            Log::Info("UpdateNameSuccess : " + (reply->takeover ? reply->takeover->name.value_or("") : std::string()));
        },
        [] { Log::Info("UpdateNameFailure"); });
}

void TakeoverSample::UpdatePassword() {
    takeover->UpdatePassword(password, newPassword, [](auto) { Log::Info("UpdatePasswordSuccess"); },
                             [] { Log::Info("UpdatePasswordFailure"); });
}

void TakeoverSample::UidCheck() {
    // Logs only whether a uid is present, which keeps its value out of the log.
    Log::Info(std::string("Uid : ") + (QM::TakeoverCustom::Uid() ? "stored" : "none"));
}
