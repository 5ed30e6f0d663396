/*
 * Builds a small test screen and runs one judgement on it. Start fetches the list; the reply
 * handler keeps the default list and the chosen row in the inherited fields, where YesButton's
 * call to Last finds them. The outcome of the fetch is written to the log.
 */
#include "server/content/IncentiveSample.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

void IncentiveSample::Start() {
    // The reply may come after the screen is gone; the handle then yields nothing and the handler
    // stops before judging.
    platform::Handle<IncentiveSample> self(this);
    QM::Incentive::SetDefaultIncentive(
        [self](std::shared_ptr<QM::IncentiveJson> reply) {
            if (!reply) {
                platform::Log::Info("incentiveJson == null");
                return;
            }
            if (!reply->incentiveList) {
                platform::Log::Info("incentiveJson.incentiveList == null");
                return;
            }
            if (reply->incentiveList->empty()) {
                platform::Log::Info("incentiveJson.incentiveList.Count == null");
                return;
            }
            IncentiveSample* sample = self.Get();
            const auto list = QM::Incentive::DefaultIncentive();
            if (!sample || !list) return;
            // Set by hand because the controller's own Judge is bypassed; without it Last would
            // have no list to work on.
            sample->_incentive = list;
            // This form takes no listeners and no controller, so the spot's listeners are not told
            // and the judgement count stays as it is.
            list->Judge(sample->_spot, sample->_incentiveDto);
            platform::Log::Info(sample->_incentiveDto ? "incentiveDto : id " + std::to_string(sample->_incentiveDto->id)
                                                      : std::string("incentiveDto : null"));
            platform::Log::Info(list->ToStringAll());
        },
        [] { platform::Log::Info("Incentive.SetDefaultIncentive : Failure"); });
}

void IncentiveSample::YesButton() { Last(); }

void IncentiveSample::BuildScene() {
    platform::GameObject* root = platform::GameObject::Create("IncentiveSample");
    root->AddComponent<platform::ui::Canvas>();
    root->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    auto* sample = root->AddComponent<IncentiveSample>();
    platform::GameObject* yes = platform::GameObject::Create("YesButton", &root->GetTransform());
    auto* rect = yes->AddComponent<platform::ui::RectTransform>();
    rect->SetSizeDelta({420.0f, 100.0f});
    yes->AddComponent<platform::ui::Picture>()->SetColor({0.20f, 0.50f, 0.90f, 1.0f});
    // The raw pointer relies on the button being a child of the object that holds the sample.
    yes->AddComponent<platform::ui::Button>()->OnClick().AddListener([sample] { sample->YesButton(); });
    platform::GameObject* caption = platform::GameObject::Create("Caption", &yes->GetTransform());
    caption->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({420.0f, 100.0f});
    caption->AddComponent<platform::ui::Label>()->SetText("Yes");
}
