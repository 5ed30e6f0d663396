/*
 * Fills a gacha result and plays its reveal. GachaPlaySet looks up the racket's rarity, sets the
 * icon and status, then calls Present, which locks the buttons and starts the animation. The event
 * at the end of that animation comes back through OnAnimationEvent and unlocks them, so the
 * buttons depend on the reveal running to its end.
 */
#include "app/shop/GachaPlayAnimation.h"

#include <memory>

#include "app/rackets/RacketStatusCheck.h"
#include "app/shop/ShopUi.h"
#include "data/ModelInfomation.h"
#include "data/MstData.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/ui/RectTransform.h"

using ShopUi::ShowAll;

namespace {

std::shared_ptr<const platform::AnimatorController> RevealClip() {
    // Built on the first call and shared by every result after that, which is why it is handed out
    // as const.
    static const auto clip = [] {
        auto c = std::make_shared<platform::AnimatorController>();
        c->name = "GachaReveal";
        platform::AnimatorLayerSpec layer;
        platform::AnimatorStateSpec state;
        state.name = GachaResultBase::RevealState;
        state.length = GachaResultBase::RevealSeconds;
        state.events.push_back({1.0f, "ButtonOn"});
        layer.states.push_back(state);
        c->layers.push_back(layer);
        return std::shared_ptr<const platform::AnimatorController>(c);
    }();
    return clip;
}

}  // namespace

void GachaResultBase::ButtonOn() {
    if (auto* b = closeButton.Get()) b->SetInteractable(true);
    if (auto* b = oneMorePlayButton.Get()) b->SetInteractable(true);
}

void GachaResultBase::OnAnimationEvent(std::string_view functionName) {
    // The name has to match the event text in RevealClip, or the buttons stay locked.
    if (functionName == "ButtonOn") ButtonOn();
}

void GachaResultBase::Present(int rarity, bool oneMore) {
    // A rarity outside 0 to 2 matches none of the three calls, so all three groups are hidden.
    ShowAll(rarityObjes0, rarity == 0);
    ShowAll(rarityObjes1, rarity == 1);
    ShowAll(rarityObjes2, rarity == 2);
    if (auto* b = closeButton.Get()) {
        b->SetInteractable(false);
        // Alone, the close button takes the middle; beside the offer, the left.
        if (auto* rect = b->GetComponent<platform::ui::RectTransform>())
            rect->SetAnchoredPosition({oneMore ? -190.0f : 0.0f, rect->AnchoredPosition().y});
    }
    if (auto* b = oneMorePlayButton.Get()) {
        b->SetInteractable(false);
        b->GetGameObject().SetActive(oneMore);
    }
    GetGameObject().SetActive(true);
    platform::Animator* animator = GetComponent<platform::Animator>();
    if (!animator) animator = GetGameObject().AddComponent<platform::Animator>();
    // RevealClip returns the same controller each time. Clearing it first makes the next
    // assignment a real change even when one-more shows a second result on the same object, and
    // Play then starts from time zero.
    animator->SetRuntimeAnimatorController(nullptr);
    animator->SetRuntimeAnimatorController(RevealClip());
    animator->Play(RevealState, 0, 0.0f);
}

void GachaPlayAnimation::GachaPlaySet(int racketId, bool oneMore) {
    const int number = MstData::RacketMstNumberFromId(racketId);
    const auto& rows = MstData::RacketMsts();
    // An id that is not in the table is shown with rarity 0 instead of indexing out of range.
    const int rarity = number >= 0 && number < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(number)].rarity : 0;
    if (auto* icon = resultRacketIcon.Get()) {
        if (const ModelInfomation* catalogue = ModelInfomation::Instance()) icon->SetSprite(catalogue->GetRacketSprite(racketId));
    }
    if (auto* check = racketStatusCheck.Get()) check->Initialize(racketId);
    Present(rarity, oneMore);
}
