#include "app/MainScene.h"

#include "app/MainManager.h"
#include "app/menus/PictureCatalogue.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "services/GoogleAnalyticsManager.h"
#include "services/LocalNotificationController.h"

namespace {

// The overlay draws over every screen (and so takes every press while it shows).
constexpr int LoadingSortingOrder = 1000;

}  // namespace

MainManager* MainScene::Build(StartUp startUp) {
    namespace ui = platform::ui;
    // Complete before anything wakes, also when built outside a scene load.
    platform::Host* host = platform::Host::Current();
    if (!host) return nullptr;
    host->BeginBuild();
    platform::GameObject* root = platform::GameObject::Create("MainManager");
    auto* manager = root->AddComponent<MainManager>();
    root->AddComponent<GoogleAnalyticsManager>();
    root->AddComponent<LocalNotificationController>();
    manager->signInAtStart = startUp == StartUp::SignIn;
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
    host->EndBuild();
    return manager;
}
