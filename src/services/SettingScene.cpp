/*
 * Builds the settings scene in code and wires it to one SettingManager on the root object. The
 * helpers create a child, place it and return its Button, and SwitchRow also fills the manager's
 * handles, through which the manager later redraws the row. Most clicks pass through OnClick,
 * which calls a method of the manager. The colours and knob positions set here are only starting
 * values: SettingManager::Initialize draws the stored settings over them and needs the handles
 * filled by then.
 */
#include "services/SettingScene.h"

#include <string>

#include "app/DialogParts.h"
#include "app/menus/BackKey.h"
#include "app/TitleContentScreens.h"
#include "data/Localization.h"
#include "data/SceneChange.h"
#include "data/SceneName.h"
#include "data/UiLookParts.h"
#include "server/content/NewsManager.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "services/SettingManager.h"
#include "online/lobby/NameDialog.h"
#include "services/support/ContactManager.h"
#include "services/support/ContactPanel.h"

namespace {

using platform::GameObject;
using UiLookParts::Screen;
namespace ui = platform::ui;

constexpr platform::Color Backdrop{0.10f, 0.16f, 0.24f, 1.0f};
constexpr platform::Color Row{0.92f, 0.94f, 0.97f, 1.0f};
constexpr platform::Color Ink{0.10f, 0.12f, 0.16f, 1.0f};
constexpr platform::Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Color ButtonBlue{0.20f, 0.50f, 0.90f, 1.0f};
constexpr platform::Color SwitchOff{0.55f, 0.57f, 0.60f, 1.0f};
constexpr platform::Color SwitchOn{0.25f, 0.70f, 0.35f, 1.0f};
// The knob's distance from the switch's centre, in canvas pixels.
constexpr float KnobOffset = 30.0f;

GameObject* Child(const char* name, GameObject& parent) { return GameObject::Create(name, &parent.GetTransform()); }

// A caption from the text table, bound so it follows a language change.
void Caption(GameObject& parent, Screen s, float x, float y, float width, const char* key, platform::Color color) {
    Localization::SetLocalizationText(key, UiLookParts::Caption(parent, s, x, y, width, 0.028f, color));
}

ui::Button* Button(const char* name, GameObject& parent, Screen s, float x, float y, float width, const char* key) {
    GameObject* o = Child(name, parent);
    UiLookParts::Place(*o, s, x, y, width, 0.06f);
    UiLookParts::Panel(*o, ButtonBlue);
    // The caption gets 95% of the button's width, which leaves a narrow margin at the sides: a
    // button 0.6 wide has a caption 0.57 wide.
    Caption(*o, s, 0.0f, 0.0f, width * 0.95f, key, White);
    return o->AddComponent<ui::Button>();
}

// One switch row: its caption on the left, the switch (a coloured back with a knob) on the
// right; the whole switch is the button.
ui::Button* SwitchRow(const char* name, GameObject& parent, Screen s, float y, const char* key,
                      platform::Handle<ui::Picture>& back, platform::Handle<ui::RectTransform>& knob) {
    // back and knob refer to the manager's own fields. Filling them here is what connects this row
    // to SEUiSet, BGMUiSet or NotificationUiSet.
    GameObject* row = Child(name, parent);
    UiLookParts::Place(*row, s, 0.0f, y, 0.8f, 0.075f);
    UiLookParts::Panel(*row, Row);
    Caption(*row, s, -0.15f, 0.0f, 0.45f, key, Ink);
    GameObject* sw = Child("Switch", *row);
    UiLookParts::Place(*sw, s, 0.25f, 0.0f, 0.16f, 0.045f);
    UiLookParts::Panel(*sw, SwitchOff);
    // GetComponent finds only what is already on the object, so this line has to stay after Place
    // and Panel. The same holds for the knob's RectTransform below, which is used without a null
    // test.
    back = sw->GetComponent<ui::Picture>();
    GameObject* circle = Child("Circle", *sw);
    UiLookParts::Place(*circle, s, 0.0f, 0.0f, 0.06f, 0.04f);
    UiLookParts::Panel(*circle, White);
    auto* rect = circle->GetComponent<ui::RectTransform>();
    // What counts here is the distance, not the side. Initialize reads 30 from the sound effect
    // knob and then puts each knob at 30 for on or -30 for off, so the starting position need not
    // match the stored setting.
    rect->SetAnchoredPosition({KnobOffset, 0.0f});
    knob = rect;
    return sw->AddComponent<ui::Button>();
}

template <typename F>
void OnClick(ui::Button* button, SettingManager* manager, F action) {
    // The listener holds a handle instead of the bare pointer, so a click that comes after the
    // manager is gone finds null and does nothing. action is copied into the listener and must own
    // what it uses.
    platform::Handle<SettingManager> self = manager;
    button->OnClick().AddListener([self, action] {
        if (SettingManager* m = self.Get()) action(*m);
    });
}

void BuildTutorialPicker(GameObject& root, Screen s, SettingManager* manager) {
    GameObject* picker = Child("TutorialDialog", root);
    // The picker has a canvas of its own with a raised sorting order, so that it is drawn over the
    // settings rows.
    picker->AddComponent<ui::Canvas>()->SetSortingOrder(10);
    picker->AddComponent<ui::RectTransform>()->SetStretch(true);
    Child("Back Filter", *picker);
    Child("Frame", *picker);
    GameObject* frame = UiLookParts::DialogFrame(*picker, s, 0.8f, 0.6f, Row, {0.0f, 0.0f, 0.0f, 0.6f});
    Caption(*frame, s, 0.0f, 0.24f, 0.7f, "9625", Ink);
    // The position in this list is the step number handed to TutorialSelect and cast there to
    // TutorialType, so the order must match that enum. The loop's 5 is written separately and has
    // to change together with the list.
    const char* steps[] = {"9628", "9629", "9630", "9631", "9632"};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Step" + std::to_string(i);
        // The buttons are 0.06 high and 0.085 apart, which leaves gaps of 0.025. Step 0 sits at
        // 0.15, step 1 at 0.065 and step 4 at -0.19, above the close button at -0.25.
        ui::Button* step = Button(name.c_str(), *frame, s, 0.0f, 0.15f - 0.085f * static_cast<float>(i), 0.6f, steps[i]);
        // i is captured by value, because the click comes long after the loop has ended.
        OnClick(step, manager, [i](SettingManager& m) { m.TutorialSelect(i); });
    }
    OnClick(Button("CloseButton", *frame, s, 0.0f, -0.25f, 0.4f, "9633"), manager,
            [](SettingManager& m) { m.TutorialDialogActive(false); });
    // The picker is not hidden here. Initialize passes tutorialSet to TutorialDialogActive, which
    // shows or hides it through this handle.
    manager->tutorialDialog = picker;
}

}  // namespace

SettingManager* SettingScene::Build() {
    platform::Host* host = platform::Host::Current();
    // Returns before BeginBuild, so a missing host leaves no build open. The caller has to expect
    // null in that case.
    if (!host) return nullptr;
    host->BeginBuild();
    const Screen s = UiLookParts::CurrentScreen();
    GameObject* root = GameObject::Create("SettingCanvas");
    root->AddComponent<ui::Canvas>();
    root->AddComponent<ui::RectTransform>()->SetStretch(true);
    GameObject* back = Child("Backdrop", *root);
    back->AddComponent<ui::RectTransform>()->SetStretch(true);
    back->AddComponent<ui::Picture>()->SetColor(Backdrop);
    auto* manager = root->AddComponent<SettingManager>();
    // The order matters: SwitchUiSet takes index 0 for off and index 1 for on.
    manager->switchChangeColor = {SwitchOff, SwitchOn};
    Caption(*root, s, 0.0f, 0.40f, 0.8f, "9620", White);

    // The four rows, language included, sit 0.10 apart at 0.28, 0.18, 0.08 and -0.02. Each is
    // 0.075 high, which leaves 0.025 between them; a further row would need the buttons below to
    // move.
    OnClick(SwitchRow("SeRow", *root, s, 0.28f, "9621", manager->seSwitchChange, manager->seSwitchCircle), manager,
            [](SettingManager& m) { m.SEChange(); });
    OnClick(SwitchRow("BgmRow", *root, s, 0.18f, "9622", manager->bgmSwitchChange, manager->bgmSwitchCircle), manager,
            [](SettingManager& m) { m.BGMChange(); });
    OnClick(SwitchRow("NotificationRow", *root, s, 0.08f, "9623", manager->notificationSwitchChange,
                      manager->notificationSwitchCircle),
            manager, [](SettingManager& m) { m.NotificationChange(); });

    GameObject* language = Child("LanguageRow", *root);
    UiLookParts::Place(*language, s, 0.0f, -0.02f, 0.8f, 0.075f);
    UiLookParts::Panel(*language, Row);
    Caption(*language, s, -0.15f, 0.0f, 0.45f, "9624", Ink);
    GameObject* languageButton = Child("LanguageButton", *language);
    UiLookParts::Place(*languageButton, s, 0.22f, 0.0f, 0.3f, 0.055f);
    UiLookParts::Panel(*languageButton, ButtonBlue);
    // The button's own panel doubles as the language icon, so LanguageUiSet changes the look of
    // the button itself.
    manager->languageIcon = languageButton->GetComponent<ui::Picture>();
    // Indexed by the language number, so the order must stay 0 Japanese, 1 English, 2 Chinese, as
    // in LanguageUiSet.
    manager->languageSprites = {"Language_JP", "Language_EN", "Language_CN"};
    GameObject* languageText = Child("LanguageText", *languageButton);
    // A plain label, not one bound to the text table like the captions: LanguageUiSet writes the
    // language's name into it directly.
    auto* languageLabel = languageText->AddComponent<ui::Label>();
    UiLookParts::PlaceLabel(languageLabel, s, 0.0f, 0.0f, 0.28f, 0.028f, White);
    manager->languageText = languageLabel;
    OnClick(languageButton->AddComponent<ui::Button>(), manager, [](SettingManager& m) { m.LanguageChange(); });

    // From here the five buttons step down by 0.08, from -0.13 to -0.45. At a height of 0.06 that
    // leaves 0.02 between neighbours.
    OnClick(Button("TutorialButton", *root, s, 0.0f, -0.13f, 0.6f, "9625"), manager,
            [](SettingManager& m) { m.TutorialDialogActive(true); });
    OnClick(Button("NameButton", *root, s, 0.0f, -0.21f, 0.6f, "9626"), manager,
            [](SettingManager& m) { m.NameChangeDialogActive(); });
    manager->nameDialog = &NameDialog::Build(*root)->GetGameObject();
    // The contact panel: write to support by mail.
    GameObject* contact = &ContactPanel::Build<ContactManager>(*root)->GetGameObject();
    // Unlike OnClick, this listener keeps a plain pointer, so it relies on the contact panel
    // living as long as the button. Both are built from the same root.
    Button("ContactButton", *root, s, 0.0f, -0.29f, 0.6f, "9800")->OnClick().AddListener([contact] {
        contact->SetActive(true);
    });
    // newsManager is filled only further down. The listener reads the handle at the click, not
    // now, so the button can be made first, and it does nothing if the list could not be placed.
    OnClick(Button("NewsButton", *root, s, 0.0f, -0.37f, 0.6f, "9900"), manager, [](SettingManager& m) {
        if (NewsManager* news = m.newsManager.Get()) news->OpenNewsListDialog();
    });
    platform::ui::Button* backButton = Button("BackButton", *root, s, 0.0f, -0.45f, 0.4f, "9627");
    backButton->OnClick().AddListener([] { SceneChange::FadeInOut(SceneName::Title); });
    backButton->GetGameObject().AddComponent<BackKey>();
    BuildTutorialPicker(*root, s, manager);
    // The screen's own news list, over the rest: fetched on every visit, opened only from its
    // button.
    if (auto* news = DialogParts::Place<NewsManager>(TitleContentScreens::NewsPath, *root)) {
        // The flag and the handle must both be set before SettingManager::Initialize, which calls
        // the list's own Initialize through that handle.
        news->isTitle = false;
        manager->newsManager = news;
    }
    host->EndBuild();
    return manager;
}
