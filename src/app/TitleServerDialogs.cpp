/*
 * Builds two hidden dialogs, the update prompt and the promotion, and gives them to a screen
 * together with a settings fetcher. Each builder turns a bare root into a full-screen dialog: the
 * component sits on the root, the visible parts sit in a child that starts switched off, and the
 * component's fields are pointed at the parts it needs later. RegisterTemplates ties the builders
 * to their paths, so it has to run before Place asks for those paths. Place only creates and
 * wires, while Open also makes the two start calls.
 */
#include "app/TitleServerDialogs.h"

#include <string>

#include "app/DialogParts.h"
#include "data/Language.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "server/content/IncentiveManager.h"
#include "server/settings/GeneralController.h"
#include "server/settings/MarketInduction.h"

namespace TitleServerDialogs {
namespace {

using platform::GameObject;
using platform::Vector2;

using namespace DialogParts;

// The scene texts of the prompt, in the game's three languages.
std::string ByLanguage(const char* japanese, const char* english, const char* chinese) {
    // The language is read once, while the dialog is built, so a dialog already placed keeps its
    // words if the language changes later. Any value other than English or Chinese gives the
    // Japanese text.
    if (Language::NowLanguage == Language::LANGUAGE::English) return english;
    if (Language::NowLanguage == Language::LANGUAGE::Chinese) return chinese;
    return japanese;
}

// The dimmed screen that keeps the screen behind from taking presses, and the dialog's frame.
GameObject& DialogFrame(GameObject& root, const char* name, Vector2 frameSize, GameObject*& dialog) {
    // The parameter refers to the caller's own pointer, so this assignment fills the component's
    // field directly and gives the component the one object that shows or hides the filter and the
    // frame together.
    dialog = Node(name, root, {0.0f, 0.0f}, {0.0f, 0.0f});
    dialog->GetComponent<platform::ui::RectTransform>()->SetStretch(true);
    Node("Filter", *dialog, {0.0f, 0.0f}, {2400.0f, 4000.0f})->AddComponent<platform::ui::Picture>()->SetColor(Filter);
    GameObject* frame = Node("Frame", *dialog, {0.0f, 0.0f}, frameSize);
    frame->AddComponent<platform::ui::Picture>()->SetColor(Frame);
    // Only this child is switched off. The root stays as it was, so the component on it can still
    // work while nothing is on screen.
    dialog->SetActive(false);
    return *frame;
}

void BuildMarketInduction(GameObject& root) {
    root.AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    auto* prompt = root.AddComponent<MarketInduction>();
    GameObject& frame = DialogFrame(root, "Dialog", {900.0f, 760.0f}, prompt->dialogObject);
    Text("Heading", frame, {0.0f, 270.0f}, {800.0f, 90.0f}, 52, Heading, ByLanguage("アップデート", "Update", "更新"));
    prompt->titleSubText = Text("TitleSubText", frame, {0.0f, 60.0f}, {800.0f, 280.0f}, 40, Body);
    auto* yes = PanelButton("YesButton", frame, {0.0f, -250.0f}, {560.0f, 120.0f}, Accept);
    prompt->yesButtonText = Text("YesButtonText", yes->GetGameObject(), {0.0f, 0.0f}, {560.0f, 120.0f}, 44,
                                 platform::Color::White(), ByLanguage("ストアへ", "Go to the store", "前往商店"));
    // The handler holds a plain pointer. The button and the component belong to the same object
    // tree under root, so neither is meant to outlive the other.
    yes->OnClick().AddListener([prompt] { prompt->YesButton(); });
    auto* close = PanelButton("CloseButton", frame, {390.0f, 320.0f}, {100.0f, 100.0f}, Close);
    Text("Caption", close->GetGameObject(), {0.0f, 0.0f}, {100.0f, 100.0f}, 48, platform::Color::White(), "X");
    close->OnClick().AddListener([prompt] { prompt->NoButton(); });
    // The prompt keeps the button's object rather than the button, so switching it also switches
    // the caption below it.
    prompt->closeButton = &close->GetGameObject();
}

void BuildIncentiveDialog(GameObject& root) {
    root.AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    // The title screen's one promotion spot; it judges only when its fetch answers.
    auto* manager = root.AddComponent<IncentiveManager>();
    manager->_spot = 1;
    manager->_onEnable = false;
    GameObject& frame = DialogFrame(root, "IncentiveDialog", {900.0f, 900.0f}, manager->incentiveDialog);
    manager->titleText = Text("TitleText", frame, {0.0f, 330.0f}, {760.0f, 100.0f}, 52, Heading);
    manager->messageText = Text("MessageText", frame, {0.0f, 60.0f}, {800.0f, 380.0f}, 40, Body);
    auto* yes = PanelButton("YesButton", frame, {0.0f, -320.0f}, {560.0f, 120.0f}, Accept);
    manager->yesButtonText =
        Text("YesButtonText", yes->GetGameObject(), {0.0f, 0.0f}, {560.0f, 120.0f}, 44, platform::Color::White());
    yes->OnClick().AddListener([manager] { manager->Yes(); });
    auto* no = PanelButton("NoButton", frame, {390.0f, 390.0f}, {100.0f, 100.0f}, Close);
    Text("Caption", no->GetGameObject(), {0.0f, 0.0f}, {100.0f, 100.0f}, 48, platform::Color::White(), "X");
    no->OnClick().AddListener([manager] { manager->No(); });
}

}  // namespace

void RegisterTemplates() {
    platform::Resources::RegisterTemplate(MarketInductionPath, BuildMarketInduction);
    platform::Resources::RegisterTemplate(IncentiveDialogPath, BuildIncentiveDialog);
}

// The prompt is not part of the result; it is reached through general's marketInduction.
Visit Place(GameObject& parent) {
    Visit visit;
    auto* prompt = DialogParts::Place<MarketInduction>(MarketInductionPath, parent);
    visit.incentive = DialogParts::Place<IncentiveManager>(IncentiveDialogPath, parent);
    GameObject* general = GameObject::Create("GeneralController", &parent.GetTransform());
    visit.general = general->AddComponent<GeneralController>();
    // This link has to be set before GeneralGet is called, because the fetcher has no other
    // reference to the prompt from here.
    visit.general->marketInduction = prompt;
    return visit;
}

Visit Open(GameObject& parent) {
    Visit visit = Place(parent);
    visit.general->GeneralGet();
    // A missing promotion dialog skips only its own start; the settings fetch has already been
    // asked for.
    if (visit.incentive) visit.incentive->Initialize();
    return visit;
}

}  // namespace TitleServerDialogs
