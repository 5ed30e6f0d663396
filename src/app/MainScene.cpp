#include "app/MainScene.h"

#include "app/MainManager.h"
#include "app/menus/PictureCatalogue.h"
#include "data/DialogOpenClose.h"
#include "data/Localization.h"
#include "data/UiLookParts.h"
#include "online/lobby/LifeManager.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "services/AdBanner.h"
#include "services/ads/AdRootParts.h"
#include "services/GoogleAnalyticsManager.h"
#include "services/LocalNotificationController.h"

namespace {

// The overlay draws over every screen (and so takes every press while it shows).
constexpr int LoadingSortingOrder = 1000;
// The failure dialog draws over every screen but the overlay.
constexpr int FailureDialogSortingOrder = 950;
// The failure dialog's texts in the text table.
constexpr const char* FailureMessageKey = "9750";
constexpr const char* RetryKey = "9005";
constexpr const char* GameEndKey = "9751";

// A button of the failure dialog with its caption from the text table.
platform::ui::Button* FailureButton(platform::GameObject& frame, UiLookParts::Screen s, const char* name, float x,
                                    const char* key) {
    platform::GameObject* object = platform::GameObject::Create(name, &frame.GetTransform());
    UiLookParts::Place(*object, s, x, -0.06f, 0.3f, 0.07f);
    UiLookParts::Panel(*object, UiLookParts::kButtonColor);
    auto* button = object->AddComponent<platform::ui::Button>();
    auto* caption = UiLookParts::Caption(*object, s, 0.0f, 0.0f, 0.28f, 0.03f, {1.0f, 1.0f, 1.0f, 1.0f});
    Localization::SetLocalizationText(key, caption);
    return button;
}

// The root's communication failure dialog, hidden; the root never shows it itself.
platform::GameObject* BuildFailureDialog(platform::GameObject& root, MainManager* manager) {
    namespace ui = platform::ui;
    const UiLookParts::Screen s = UiLookParts::CurrentScreen();
    platform::GameObject* dialog = platform::GameObject::Create("CommunicationFailureDialog", &root.GetTransform());
    dialog->AddComponent<ui::Canvas>()->SetSortingOrder(FailureDialogSortingOrder);
    dialog->AddComponent<ui::RectTransform>()->SetStretch(true);
    dialog->AddComponent<DialogOpenClose>();
    platform::GameObject::Create("Back Filter", &dialog->GetTransform());
    platform::GameObject::Create("Frame", &dialog->GetTransform());
    platform::GameObject* frame =
        UiLookParts::DialogFrame(*dialog, s, 0.8f, 0.3f, UiLookParts::kPanelColor, UiLookParts::kFilterColor);
    platform::GameObject* parent = frame ? frame : dialog;
    auto* message = platform::GameObject::Create("Message", &parent->GetTransform())->AddComponent<ui::Label>();
    UiLookParts::PlaceLabel(message, s, 0.0f, 0.06f, 0.7f, 0.035f, {0.1f, 0.1f, 0.1f, 1.0f});
    Localization::SetLocalizationText(FailureMessageKey, message);
    platform::Handle<MainManager> self = manager;
    FailureButton(*parent, s, "RetryButton", -0.18f, RetryKey)->OnClick().AddListener([self] {
        if (MainManager* owner = self.Get()) owner->RetryCommunicationButton();
    });
    FailureButton(*parent, s, "GameEndButton", 0.18f, GameEndKey)->OnClick().AddListener([self] {
        if (MainManager* owner = self.Get()) owner->GameEndButton();
    });
    dialog->SetActive(false);
    return dialog;
}

}  // namespace

MainManager* MainScene::Build(StartUp startUp) {
    namespace ui = platform::ui;
    // Complete before anything wakes, also when built outside a scene load.
    platform::Host* host = platform::Host::Current();
    if (!host) return nullptr;
    host->BeginBuild();
    platform::GameObject* root = platform::GameObject::Create("MainManager");
    auto* manager = root->AddComponent<MainManager>();
    // Screen views are the game's own run: a root made for a scripted match reports none.
    if (startUp == StartUp::SignIn) root->AddComponent<GoogleAnalyticsManager>();
    root->AddComponent<LocalNotificationController>();
    // Online life counts down on the root, across every scene.
    root->AddComponent<LifeManager>();
    manager->runStartUp = startUp == StartUp::SignIn;
    PictureCatalogue::Create();

    platform::GameObject* cover = platform::GameObject::Create("Loading", &root->GetTransform());
    cover->AddComponent<ui::Canvas>()->SetSortingOrder(LoadingSortingOrder);
    cover->AddComponent<ui::RectTransform>()->SetStretch(true);
    cover->AddComponent<ui::Picture>()->SetColor({0.0f, 0.0f, 0.0f, 0.5f});

    platform::GameObject* spinner = platform::GameObject::Create("LoadingImage", &cover->GetTransform());
    spinner->AddComponent<ui::RectTransform>()->SetSizeDelta({128.0f, 128.0f});
    auto* picture = spinner->AddComponent<ui::Picture>();
    picture->SetSprite("Loading");
    picture->SetRaycastTarget(false);

    manager->loadingObjectParent = cover;
    manager->loadingImage = spinner;

    // The start-up hands these to every dialog (a root without start-up leaves them be).
    if (manager->runStartUp)
        manager->dialogAnim = {platform::Resources::Load<platform::AnimatorController>(DialogOpenClose::FrameOpenPath),
                           platform::Resources::Load<platform::AnimatorController>(DialogOpenClose::FrameClosePath),
                           platform::Resources::Load<platform::AnimatorController>(DialogOpenClose::FilterOpenPath),
                           platform::Resources::Load<platform::AnimatorController>(DialogOpenClose::FilterClosePath)};
    manager->communicationFailureDialog = BuildFailureDialog(*root, manager);
    // No console in this build: the object only follows the debug switch.
    manager->ingameDebugConsole = platform::GameObject::Create("IngameDebugConsole", &root->GetTransform());
    manager->iOSManager = platform::GameObject::Create("iOSManager", &root->GetTransform());
    // The banner's object (inactive until the root starts it) and, for the game's own start,
    // the second ad network beside it.
    if (startUp == StartUp::SignIn) {
        manager->adBanner = QM::Ad::AttachAdRootParts(*root);
    } else {
        platform::GameObject* banner = platform::GameObject::Create("AdBanner", &root->GetTransform());
        banner->SetActive(false);
        banner->AddComponent<AdBanner>();
        manager->adBanner = banner;
    }
    host->EndBuild();
    return manager;
}
