// The title with one of its dialogs open, for looking at them (--scene NAME, the screenshots).
#include <functional>
#include <utility>

#include "app/LoginBonusManager.h"
#include "app/TitleContentScreens.h"
#include "app/TitleManager.h"
#include "app/title/BonusModeManager.h"
#include "app/title/ButtonTutorialManager.h"
#include "app/title/LoginBonusIcon.h"
#include "app/title/TitleScene.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "server/account/AccountDialogPrefabs.h"
#include "server/content/NewsManager.h"

namespace TitleScene {
namespace {

using platform::GameObject;

// Opens the dialog once the title's opening has run (it closes what it does not need).
class SampleOpener : public platform::Component {
public:
    std::function<void(TitleManager&)> open;

protected:
    void Start() override { StartCoroutine(Open()); }

private:
    platform::Coroutine Open() {
        co_await platform::NextFrame{};
        co_await platform::NextFrame{};
        TitleManager* title = TitleManager::Instance();
        if (!title || !open) co_return;
        // Only the dialog looked at: a new player's tutorial offer goes (its own sample shows it).
        if (GameObject* offer = title->tutorialDialog.Get()) offer->SetActive(false);
        open(*title);
    }
};

void Sample(std::function<void(TitleManager&)> open) {
    TitleManager* title = Build();
    if (!title) return;
    title->GetGameObject().AddComponent<SampleOpener>()->open = std::move(open);
}

void Show(const platform::Handle<GameObject>& object) {
    if (GameObject* o = object.Get()) o->SetActive(true);
}

void LoginBonusOpen(TitleManager& title) {
    LoginBonusManager* bonus = title.loginBonusManager.Get();
    if (!bonus) return;
    // Three days taken and the fourth today, as on a player's fourth day.
    for (std::size_t i = 0; i < bonus->loginBonusIconArray.size(); ++i) {
        if (LoginBonusIcon* tile = bonus->loginBonusIconArray[i].Get())
            tile->SetLook(i < 3 ? LoginBonusIcon::Look::Received : i == 3 ? LoginBonusIcon::Look::Today : LoginBonusIcon::Look::Next);
    }
    Show(bonus->loginBonusDialog);
}

void AccountDialog(const char* prefab) {
    Sample([prefab](TitleManager& title) {
        AccountDialogPrefabs::Register();
        if (const platform::Prefab* template_ = platform::Resources::LoadTemplate(prefab))
            template_->Instantiate(&title.GetGameObject().GetTransform());
    });
}

void NewsOpen(TitleManager& title) {
    NewsManager* news = title.newsManager.Get();
    if (!news) return;
    // Fetched as the settings screen does, on every visit, whatever the title has seen.
    news->isTitle = false;
    news->Initialize();
    news->OpenNewsListDialog();
}

}  // namespace

void RegisterSamples() {
    platform::SceneManager::Register(TutorialOfferSampleName, 180, [] { Sample([](TitleManager& t) { Show(t.tutorialDialog); }); });
    platform::SceneManager::Register(LoginBonusSampleName, 181, [] { Sample(LoginBonusOpen); });
    platform::SceneManager::Register(WalkthroughSampleName, 182, [] {
        Sample([](TitleManager& t) {
            if (ButtonTutorialManager* w = t.buttonTutorialManager.Get()) w->Initialize();
        });
    });
    platform::SceneManager::Register(HelpSampleName, 183, [] { Sample([](TitleManager& t) { t.HelpCheck(); }); });
    platform::SceneManager::Register(ExitSampleName, 184, [] { Sample([](TitleManager& t) { t.BackEndDialog(); }); });
    platform::SceneManager::Register(BonusClosedSampleName, 185, [] {
        Sample([](TitleManager& t) {
            if (BonusModeManager* gate = t.bonusModeManager.Get()) {
                gate->bonusStageTimeCount = 5025.0f;
                gate->NotBonusModePlay();
            }
        });
    });
    platform::SceneManager::Register(SaveDataSampleName, 186, [] { AccountDialog(AccountDialogPrefabs::SaveDataDialog); });
    platform::SceneManager::Register(SaveDataReceptionSampleName, 187,
                                     [] { AccountDialog(AccountDialogPrefabs::SaveDataReceptionDialog); });
    platform::SceneManager::Register(NewsSampleName, 188, [] { Sample(NewsOpen); });
    platform::SceneManager::Register(PresentSampleName, 189, [] {
        Sample([](TitleManager& title) { TitleContentScreens::OpenPresentBox(title.GetGameObject()); });
    });
}

}  // namespace TitleScene
