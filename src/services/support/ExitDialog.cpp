/*
 * Prepares the exit dialog's optional link and carries out its two actions, opening the link and
 * quitting. Each enabling runs PickLink, which reads the server's lists, draws one entry and keeps
 * it in static fields; the label and button are set from these, and UrlButtonOpen uses the address
 * later. Being static, the fields outlive the dialog and are emptied through ResetStatics.
 */
#include "services/support/ExitDialog.h"

#include "data/Language.h"
#include "data/ServerSave.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "platform/UrlOpener.h"

namespace {

// The variable exists so that the registration runs during static initialization.
const bool g_registered = platform::StaticState::Register([] { ExitDialog::ResetStatics(); });

// The search goes on after the inserted text, so a replacement that contains from is not replaced
// again. An empty from would match without end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

// The server writes line breaks as the two characters backslash and n.
std::string WithBreaks(std::string text) {
    ReplaceAll(text, "\\n", "\n");
    return text;
}

}  // namespace

void ExitDialog::ResetStatics() {
    (void)g_registered;
    ServerUrlButtonUse = 0;
    ServerButtonTitleString.clear();
    ServerButtonTitleStringEN.clear();
    ServerButtonUrlString.clear();
}

// Empty pieces are kept, so positions in the parallel lists stay aligned: two separators between A
// and B give "A", "" and "B", and a trailing separator gives an empty last piece.
std::vector<std::string> ExitDialog::Split(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    const std::string separator = Separator;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

void ExitDialog::OnEnable() { PickLink(); }

void ExitDialog::PickLink() {
    ServerUrlButtonUse = ServerSave::ServerUrlButtonUse2();
    ServerButtonUrlString = ServerSave::ServerButtonUrlString2();
    const std::vector<std::string> titles = Split(ServerSave::ServerButtonTitleString2());
    const std::vector<std::string> urls = Split(ServerSave::ServerButtonUrlString2());
    const std::vector<std::string> titlesEn = Split(ServerSave::ServerButtonTitleStringEN2());
    // One index serves all three lists, so they must have the same length, above zero. Three
    // titles with two addresses, for example, give no pick and a hidden button.
    const bool valid = !titles.empty() && titles.size() == urls.size() && titles.size() == titlesEn.size();
    if (valid) {
        // Range has to exclude its upper bound here, since titles.size() is one past the last
        // index.
        const auto b = static_cast<std::size_t>(platform::Services::Random().Range(0, static_cast<int>(titles.size())));
        ServerButtonTitleString = WithBreaks(titles[b]);
        ServerButtonTitleStringEN = WithBreaks(titlesEn[b]);
        std::string url = urls[b];
        // This must come before WithBreaks, which would turn the written-out \n of a \r\n pair
        // into a real break and leave the \r behind in the address.
        ReplaceAll(url, "\\r\\n", "");
        ReplaceAll(url, "\r\n", "");
        ServerButtonUrlString = WithBreaks(url);
    }
    if (platform::ui::Label* l = buttonText.Get())
        l->SetText(Language::NowLanguage == Language::LANGUAGE::Japanese ? ServerButtonTitleString : ServerButtonTitleStringEN);
    if (platform::GameObject* button = urlButton.Get())
        button->SetActive(valid && !ServerButtonTitleString.empty() && ServerUrlButtonUse == 1);
}

void ExitDialog::UrlButtonOpen() {
    if (ServerButtonUrlString.empty()) return;
    // The address comes from the server: the opener refuses (and logs) a scheme it does not allow.
    if (!platform::UrlOpener::Current().Open(ServerButtonUrlString)) platform::Log::Info("ExitDialog: the link was not opened");
}

void ExitDialog::GameEscape() { StartCoroutine(EscapeAction()); }

platform::Coroutine ExitDialog::EscapeAction() {
    // Control goes back to the button's handler here; Quit runs when the coroutine resumes.
    co_await platform::NextFrame{};
    platform::Application::Quit();
}
