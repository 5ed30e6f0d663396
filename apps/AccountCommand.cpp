/*
 * Runs one account operation without a window, through the same dialogs a player would use. Parse
 * splits the command line into a verb and its values, and Run then sets up the device, the store,
 * the server address and a host before RunVerb opens a dialog. Driver does the player's part: it
 * moves the pointer, fills fields, steps frames and prints label texts as they change. Results are
 * read from which dialog objects are active, so each step has to let frames and requests finish
 * before the next one looks. The host must be gone before the store is saved and the services are
 * cleared.
 */
#include "AccountCommand.h"

#include <filesystem>
#include <chrono>
#include <functional>
#include <thread>
#include <map>
#include <memory>

#include "PrintText.h"
#include "app/GameBoot.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "platform/DeviceInfo.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "server/MessagePackInitialize.h"
#include "server/RequestRunner.h"
#include "server/SecretText.h"
#include "server/Url.h"
#include "server/User.h"
#include "server/account/AccountDialogPrefabs.h"
#include "server/account/ChackUidReturn.h"
#include "server/account/TakeoverCustom.h"
#include "server/account/UsedTakeover.h"

namespace {

using platform::GameObject;
// Game time passed in each step. It is not tied to the wall clock, so Until, which sleeps about a
// millisecond between steps, can run game time faster than real time.
constexpr double FrameTime = 1.0 / 60.0;
// Every answer of a local server comes well within this.
constexpr int MaxWaitSeconds = 10;

// With no default case, a compiler that checks switches can point out an enumerator added later;
// "?" is reached only by a value outside the four.
const char* StateName(UsedTakeover::UidState state) {
    switch (state) {
        case UsedTakeover::UidState::NoUid: return "NoUid";
        case UsedTakeover::UidState::UidExists: return "UidExists";
        case UsedTakeover::UidState::UidMismatch: return "UidMismatch";
        case UsedTakeover::UidState::None: return "None";
    }
    return "?";
}

// One headless run of the dialogs: a host, a canvas, and the pointer moved as a player would.
class Driver {
public:
    // Keeps a reference to the host, so the host must outlive the driver. The canvas is made here
    // because Open hangs each dialog under it and PrintMessages walks down from it.
    Driver(platform::Host& host, std::FILE* out) : host_(host), out_(out) {
        canvas_ = GameObject::Create("AccountCanvas");
        canvas_->AddComponent<platform::ui::Canvas>();
        canvas_->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    }

    // Returns null when there is no such template. The one frame lets the new objects take a step,
    // and prints their first texts, before the caller looks up children.
    GameObject* Open(const char* prefab) {
        const platform::Prefab* p = platform::Resources::LoadTemplate(prefab);
        GameObject* root = p ? p->Instantiate(&canvas_->GetTransform()) : nullptr;
        Frames(1);
        return root;
    }

    // Frames until the condition holds and no request is in flight (at most MaxWaitSeconds
    // of real time: the answers come from another process).
    bool Until(const std::function<bool()>& done) {
        // A steady clock keeps the deadline fixed even if the system time is changed during the
        // wait.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(MaxWaitSeconds);
        while (std::chrono::steady_clock::now() < until) {
            // Both must hold in the same pass, so a condition that is met while a request is still
            // running does not end the wait.
            if (done() && QM3::Mvc::Core::RequestRunner::Instance().Running() == 0) {
                // Two more frames let the dialog act on the outcome and get its texts printed
                // before the caller reads its state.
                Frames(2);
                return true;
            }
            Frames(1);
            // Gives the processor to the answering process instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The dialog verbs don't test this result; they read the dialog afterwards, so one that
        // never finished is reported as "open".
        return false;
    }

    // Prints after every single step, not once at the end, so a message that is up for just one
    // frame still reaches the output.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            host_.Step(FrameTime);
            PrintMessages();
        }
    }

    // Works through the pointer rather than by calling the object. Press and release fall in
    // separate frames so that both states are seen, and the centre is read once so that both
    // happen at the same point. A null object, or one without a rect, is skipped without running a
    // frame.
    void Tap(GameObject* object) {
        if (!object) return;
        auto* rect = object->GetComponent<platform::ui::RectTransform>();
        if (!rect) return;
        const auto centre = rect->ScreenRect().Center();
        host_.GetInput().SetPointer(centre, true);
        Frames(1);
        host_.GetInput().SetPointer(centre, false);
        Frames(1);
    }

    // Taps the field, types the text and ends the editing, as the keyboard's done key does.
    void Type(GameObject* object, const std::string& text) {
        // An object that is null or has no input field is left alone, with no tap and no frame.
        auto* field = object ? object->GetComponent<platform::ui::InputField>() : nullptr;
        if (!field) return;
        Tap(object);
        field->SetText(text);
        field->EndEdit();
        Frames(1);
    }

    // Every label named "Message" or "Text" under the canvas: printed when its text changes.
    void PrintMessages() { PrintMessages(canvas_->GetTransform()); }

    // Walks the tree depth first, parent before children, comparing each label with the text it
    // had on the previous walk.
    void PrintMessages(platform::Transform& t) {
        GameObject* o = &t.GetGameObject();
        auto* label = o->GetComponent<platform::ui::Label>();
        if (label && (o->Name() == "Message" || o->Name() == "Text")) {
            // The first lookup creates an empty entry, so a label first seen with text is printed
            // at once and one that starts empty prints nothing.
            std::string& last = shown_[o];
            // A hidden label counts as empty. A message that is shown, hidden and shown again is
            // therefore printed twice, even with the same words.
            const std::string now = o->ActiveInHierarchy() ? label->Text() : std::string();
            if (now != last && !now.empty()) {
                std::fputs("message: ", out_);
                PrintText(out_, now + "\n");
            }
            last = now;
        }
        for (int i = 0; i < t.ChildCount(); ++i) PrintMessages(*t.GetChild(i));
    }

    // Accepts a null root and passes null on, so lookups can be chained without a test at each
    // step. The path may go several levels down, as in "Panel/Entry/EntryButton".
    static GameObject* Child(GameObject* root, const char* path) {
        if (!root) return nullptr;
        platform::Transform* t = root->GetTransform().Find(path);
        return t ? &t->GetGameObject() : nullptr;
    }
    // Reads the object's own active flag, not that of its parents; a path that isn't found counts
    // as not shown.
    static bool Shown(GameObject* root, const char* path) {
        GameObject* o = Child(root, path);
        return o && o->ActiveSelf();
    }

private:
    platform::Host& host_;
    std::FILE* out_;
    GameObject* canvas_;
    // The text each label had on the last walk, empty while it was hidden.
    std::map<GameObject*, std::string> shown_;
};

// Called after the verb, so the values are those the dialog left behind. The uid and the generated
// id are printed masked, the account ID in full.
void PrintAccount(std::FILE* out) {
    const auto uid = QM::TakeoverCustom::Uid();
    const auto name = QM::TakeoverCustom::Name();
    const std::string id = SaveData::GenerateId();
    std::fprintf(out, "uid: %s\n", uid ? QM3::Mvc::Core::MaskedSecret(*uid).c_str() : "none");
    std::fprintf(out, "id: %s\n", name ? name->c_str() : "none");
    std::fprintf(out, "generated id: %s\n", id.empty() ? "none" : QM3::Mvc::Core::MaskedSecret(id).c_str());
    std::fprintf(out, "wallet: %d coins, %d diamonds\n", SaveData::Coin(), SaveData::Diamond());
}

// "complete", "failure" or "open": how a dialog template ended.
const char* Ending(GameObject* root) {
    // The result dialogs are direct children of the template's root, so callers pass the root and
    // not the inner dialog. A null root ends up as "open".
    if (Driver::Shown(root, "CompleteDialog")) return "complete";
    if (Driver::Shown(root, "FailureDialog")) return "failure";
    return "open";
}

// Relies on Parse having checked the verb and the number of values, since v[0] and v[1] are read
// without a test. "status" and "receive" return from their own blocks; the other three verbs share
// the save-data dialog and its entry button.
int RunVerb(const AccountCommand& command, Driver& driver, std::FILE* out) {
    const auto& v = command.values;
    if (command.verb == "status") {
        UsedTakeover::Instance();
        ChackUidReturn::CheckUID();
        // The condition is always true, so this waits only for the running requests to end.
        driver.Until([] { return true; });
        // A wipe ends with a new registration: wait for it.
        driver.Until([] { return !UsedTakeover::WipedThisRun() || !SaveData::GenerateId().empty(); });
        std::fprintf(out, "state: %s\n", StateName(UsedTakeover::State()));
        // The state is a report, not a verdict: "UidMismatch" also exits with 0.
        return 0;
    }
    if (command.verb == "receive") {
        GameObject* root = driver.Open(AccountDialogPrefabs::SaveDataReceptionDialog);
        GameObject* dialog = Driver::Child(root, "ReceptionDialog");
        driver.Type(Driver::Child(dialog, "IdField"), v[0]);
        driver.Type(Driver::Child(dialog, "PassField"), v[1]);
        driver.Tap(Driver::Child(dialog, "OkButton"));
        auto* ok = Driver::Child(dialog, "OkButton")->GetComponent<platform::ui::Button>();
        // There are two ways out: the dialog closes, or it stays open with its OK button usable
        // again. Without the second, a refusal that leaves the dialog up would use the whole
        // waiting time.
        driver.Until([&] { return !dialog->ActiveSelf() || ok->Interactable(); });
        for (const char* label : {"Version", "ReceivedVersion"}) {
            const std::string text = Driver::Child(dialog, label)->GetComponent<platform::ui::Label>()->Text();
            // The first letter tells the two labels apart: "Version" starts with V and prints as
            // "version", "ReceivedVersion" starts with R and prints as "received version". An
            // empty label is left out.
            if (!text.empty()) std::fprintf(out, "%s: %s\n", label[0] == 'V' ? "version" : "received version", text.c_str());
        }
        const char* ending = Ending(root);
        std::fprintf(out, "dialog: %s\n", ending);
        // Wrapped in a string so that the characters are compared, not the pointers.
        return std::string(ending) == "complete" ? 0 : 1;
    }
    GameObject* root = driver.Open(AccountDialogPrefabs::SaveDataDialog);
    std::fprintf(out, "entry: %s\n",
                 Driver::Child(root, "Panel/Entry/EntryButton/Caption")->GetComponent<platform::ui::Label>()->Text().c_str());
    // The same button leads to the register dialog or the change dialog; the branches below check
    // which one became active and stop with 1 if it isn't the one the verb needs.
    driver.Tap(Driver::Child(root, "Panel/Entry/EntryButton"));
    if (command.verb == "register") {
        GameObject* dialog = Driver::Child(root, "RegisterDialog");
        if (!dialog->ActiveSelf()) {
            std::fprintf(out, "dialog: this device already has an account\n");
            return 1;
        }
        driver.Type(Driver::Child(dialog, "IdInput/Field"), v[0]);
        // The password waits until the ID field can be used again and no request is in flight, so
        // whatever ending the ID's editing started is over.
        driver.Until([&] { return Driver::Child(dialog, "IdInput/Field")->GetComponent<platform::ui::InputField>()->Interactable(); });
        driver.Type(Driver::Child(dialog, "PassInput/Field"), v[1]);
        driver.Frames(3);
        // While the cover is up the form can't be sent. Stopping here avoids a tap without effect
        // and a wait for a dialog that would not close.
        if (Driver::Shown(dialog, "SendCover")) {
            std::fprintf(out, "dialog: open\n");
            return 1;
        }
        driver.Tap(Driver::Child(dialog, "SendButton"));
        driver.Until([&] { return !dialog->ActiveSelf(); });
    } else {
        GameObject* change = Driver::Child(root, "ChangeDialog");
        if (!change->ActiveSelf()) {
            std::fprintf(out, "dialog: this device has no account\n");
            return 1;
        }
        // Both change verbs take the same path and differ only in the button and the dialog. The
        // values go in as typed: new ID and password, or old and new password.
        const bool id = command.verb == "change-id";
        driver.Tap(Driver::Child(change, id ? "ChangeIdButton" : "ChangePasswordButton"));
        GameObject* dialog = Driver::Child(root, id ? "IDDialog" : "PassDialog");
        driver.Type(Driver::Child(dialog, "Field0"), v[0]);
        driver.Type(Driver::Child(dialog, "Field1"), v[1]);
        // The Loading object marks a check in progress, so the cover is read only after it has
        // gone.
        driver.Until([&] { return !Driver::Shown(dialog, "Loading"); });
        if (Driver::Shown(dialog, "UpdateCover")) {
            std::fprintf(out, "dialog: open\n");
            return 1;
        }
        driver.Tap(Driver::Child(dialog, "UpdateButton"));
        driver.Until([&] { return !dialog->ActiveSelf(); });
    }
    const char* ending = Ending(root);
    std::fprintf(out, "dialog: %s\n", ending);
    return std::string(ending) == "complete" ? 0 : 1;
}

}  // namespace

// Looks at every argument because the options stand before the word.
bool AccountCommand::Requested(const std::vector<std::string_view>& args) {
    for (std::string_view arg : args)
        if (arg == "account") return true;
    return false;
}

void AccountCommand::PrintUsage(std::FILE* out) {
    std::fputs("or:    badminton-headless --data-dir DIR --api URL account status | register ID PASSWORD |\n", out);
    std::fputs("                          change-id NEW_ID PASSWORD | change-password OLD NEW | receive ID PASSWORD\n", out);
    std::fputs("  drives the save-data dialogs against the API server at URL (http://127.0.0.1:PORT), printing\n", out);
    std::fputs("  each message they show, the masked account uid, the account ID and the wallet\n", out);
}

// Options come first, then "account", the verb and its values. For "--data-dir d --api u account
// register me pw" the loop stops at index 4, the verb is at 5 and the values are at 6 and 7.
// Values are appended, so out should start empty.
bool AccountCommand::Parse(const std::vector<std::string_view>& args, AccountCommand& out, std::string& error) {
    std::size_t i = 0;
    for (; i < args.size() && args[i] != "account"; ++i) {
        if (args[i] == "--data-dir" && i + 1 < args.size()) {
            out.dataDir = args[++i];
        } else if (args[i] == "--api" && i + 1 < args.size()) {
            out.api = args[++i];
        } else {
            error = "unknown option " + std::string(args[i]);
            return false;
        }
    }
    // Covers both a line without the word "account" and one that ends with it.
    if (i + 1 >= args.size()) {
        error = "account needs a verb: status, register, change-id, change-password or receive";
        return false;
    }
    out.verb = args[i + 1];
    // Whatever follows the verb is a value, options included: "account status --api u" fails with
    // two values where none are taken.
    for (std::size_t k = i + 2; k < args.size(); ++k) out.values.emplace_back(args[k]);
    // An unknown verb gets 2 here too, but is refused before the count is compared.
    const std::size_t needed = out.verb == "status" ? 0 : 2;
    if (out.verb != "status" && out.verb != "register" && out.verb != "change-id" && out.verb != "change-password" &&
        out.verb != "receive") {
        error = "unknown account verb " + out.verb;
        return false;
    }
    if (out.values.size() != needed) {
        error = "account " + out.verb + " takes " + std::to_string(needed) + " values";
        return false;
    }
    if (out.api.empty()) {
        error = "account needs --api URL";
        return false;
    }
    return true;
}

// The device and the store are locals handed to Services by pointer, so they are set before
// anything uses them and cleared before the function returns.
int AccountCommand::Run(std::FILE* out) const {
    platform::DeviceInfo device = platform::DeviceInfo::FromEnvironment();
    if (!dataDir.empty()) device.dataFolder = dataDir;
    std::error_code ec;
    std::filesystem::create_directories(device.dataFolder, ec);
    platform::Services::SetDevice(&device);
    platform::SqliteKeyValueStore store(
        (std::filesystem::path(device.dataFolder) / platform::SqliteKeyValueStore::DefaultFileName).string());
    platform::Services::SetStore(&store);
    QM::Url url;
    url._mvc._android = api;
    // Done before the host starts, so that the sign-in below already has the given address.
    QM::Url::SetInstance(url);
    platform::HttpClient::SetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    MessagePackInitialize::Initialize();
    // The game's own log goes to the error stream, so the output holds only the dialogs' lines.
    platform::Log::SetSink([](platform::LogLevel level, std::string_view text) {
        std::fprintf(stderr, "%s %.*s\n", level == platform::LogLevel::Error ? "[E]" : "[I]", static_cast<int>(text.size()),
                     text.data());
    });
    Language::NowLanguage = Language::LANGUAGE::English;

    int status = 0;
    {
        // The inner scope destroys the driver and then the host before the store is saved and the
        // services are cleared.
        platform::HostSettings settings;
        settings.assetFolder = GAME_ASSET_DIR;
        platform::Host host(settings);
        GameBoot::AtLoad();
        // Must come before RunVerb, whose Open calls look the dialogs up as templates.
        AccountDialogPrefabs::Register();
        Driver driver(host, out);
        // The start-up sign-in: a device without a generated id registers first.
        if (SaveData::GenerateId().empty()) {
            QM::User user;
            bool ended = false;
            // Both callbacks set the flag, so a failed registration also ends the wait, and the
            // verb then runs either way.
            user.Register([&](auto) { ended = true; }, [&] { ended = true; });
            driver.Until([&] { return ended; });
        }
        status = RunVerb(*this, driver, out);
        PrintAccount(out);
        host.Shutdown();
    }
    // Saved after the shutdown, so that changes made up to the host's end are included.
    store.Save();
    platform::Services::SetStore(nullptr);
    platform::Services::SetDevice(nullptr);
    return status;
}
