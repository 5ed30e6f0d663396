/*
 * Builds the sample screen in code: a canvas with a log label, then one row per entry of the spot
 * table. Each row gets its own launcher object and its own AdMainSample on the canvas, and its
 * three buttons call that sample. The framework is started first, and the objects are created
 * between BeginBuild and EndBuild.
 */
#include "services/ads/AdMainSampleScene.h"

#include "match/look/UiLookParts.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/AdLauncher.h"
#include "services/ads/AdMainSample.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdSpotTable.h"
#include "services/ads/AdViews.h"
#include "services/ads/AdmobMediationTest.h"

namespace {

namespace ui = platform::ui;

constexpr platform::Color Ink{0.1f, 0.1f, 0.1f, 1.0f};
constexpr platform::Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Color ButtonBlue{0.25f, 0.45f, 0.85f, 1.0f};

// The name serves both as the object's name and as the caption. The caption is a child look placed
// at the button's centre, slightly narrower than the button's 0.2 width.
template <typename Fn>
void AddButton(platform::GameObject& parent, UiLookParts::Screen s, const char* name, float x, float y, Fn onClick) {
    platform::GameObject* object = platform::GameObject::Create(name, &parent.GetTransform());
    UiLookParts::Place(*object, s, x, y, 0.2f, 0.05f);
    UiLookParts::Panel(*object, ButtonBlue);
    object->AddComponent<ui::Button>()->OnClick().AddListener(std::move(onClick));
    UiLookParts::Caption(*object, s, 0.0f, 0.0f, 0.19f, 0.025f, White)->SetText(name);
}

}  // namespace

void AdMainSampleScene::Build() {
    platform::Host* host = platform::Host::Current();
    // Without a host nothing is built, and the framework is not started either.
    if (!host) return;
    QM::Ad::AdManager::Initialize();
    host->BeginBuild();
    const UiLookParts::Screen s = UiLookParts::CurrentScreen();
    platform::GameObject* canvas = platform::GameObject::Create("AdMainSample");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::RectTransform>()->SetStretch(true);
    UiLookParts::Panel(*canvas, {0.93f, 0.93f, 0.9f, 1.0f});
    canvas->AddComponent<QM::Ad::AdmobMediationTest>();

    platform::GameObject* text = platform::GameObject::Create("Log", &canvas->GetTransform());
    auto* logText = text->AddComponent<ui::Label>();
    UiLookParts::Place(*text, s, 0.0f, -0.2f, 0.92f, 0.5f);
    UiLookParts::DressLabel(*logText, s, 0.018f, Ink);

    // Rows step down by 0.1: the first has its buttons at 0.4 and its title at 0.445, the second
    // at 0.3 and 0.345.
    float y = 0.4f;
    for (const QM::Ad::AdSpotTable::SpotRow& row : QM::Ad::AdSpotTable::Spots) {
        platform::GameObject* title = platform::GameObject::Create(row.name, &canvas->GetTransform());
        UiLookParts::Place(*title, s, -0.3f, y + 0.045f, 0.3f, 0.03f);
        UiLookParts::DressLabel(*title->AddComponent<ui::Label>(), s, 0.022f, Ink);
        title->GetComponent<ui::Label>()->SetText(std::string(row.name) + " (spot " + std::to_string(row.spot) + ")");

        // Created without the canvas as parent, so switching it off through the toggle leaves the
        // row's buttons and text in place.
        platform::GameObject* launcherObject = platform::GameObject::Create(std::string(row.name) + "Launcher");
        QM::Ad::AdLauncher* launcher = QM::Ad::AdViews::AddLauncher(*launcherObject, row.spot, nullptr);

        platform::GameObject* spinner = platform::GameObject::Create("Spinner", &canvas->GetTransform());
        UiLookParts::Place(*spinner, s, -0.4f, y, 0.06f, 0.034f);
        UiLookParts::Panel(*spinner, ButtonBlue);

        // The sample sits on the canvas and not on the launcher's object, so it stays active to
        // handle the next toggle while the launcher is off.
        auto* sample = canvas->AddComponent<QM::Ad::AdMainSample>();
        sample->adLauncher = launcher;
        sample->title = row.name;
        sample->logText = logText;
        sample->loadingImage = spinner;
        sample->toggleObjects = {launcherObject};
        // The listeners capture this handle by value and test it on each click, so a click does
        // nothing once the handle is empty.
        platform::Handle<QM::Ad::AdMainSample> self = sample;
        AddButton(*canvas, s, "Load", -0.2f, y, [self] { if (self) self->LoadButton(); });
        AddButton(*canvas, s, "Show", 0.05f, y, [self] { if (self) self->ShowButton(); });
        AddButton(*canvas, s, "On/Off", 0.3f, y, [self] { if (self) self->ToggleButton(); });
        y -= 0.1f;
    }
    host->EndBuild();
}
