#include "match/court/StageEffect.h"

#include <initializer_list>

#include "data/WaitForAnimation.h"
#include "platform/Log.h"

namespace {

void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Shows the chosen marker of a group and hides the others.
void ShowOnly(const platform::Handle<PointEffect>& chosen, std::initializer_list<const platform::Handle<PointEffect>*> group) {
    for (const platform::Handle<PointEffect>* marker : group)
        if (*marker) (*marker)->GetGameObject().SetActive(*marker == chosen);
}

}  // namespace

void StageEffect::ServeEffect(bool serveIsRight, bool serveIsPlayer1) {
    if (tutorialMode && !serveIsPlayer1) return;
    if (serveEffeEnd) StopCoroutine(serveEffeEnd);
    serveEffeEnd = {};
    if (!changeServe) {
        platform::Log::Error("StageEffect: the scene has no serve marker");
        return;
    }
    changeServe->GetTransform().SetLocalEulerAngles({0.0f, serveIsPlayer1 ? 0.0f : 180.0f, 0.0f});
    Show(singleRServe, serveIsRight);
    Show(singleLServe, !serveIsRight);
    changeServe->SetActive(true);
    serveHit = false;
    serveEffeEnd = StartCoroutine(ServeEffectEnd());
}

platform::Coroutine StageEffect::ServeEffectEnd() {
    // A named wait: this compiler mishandles the lifetime of a temporary awaitable with captures.
    platform::WaitUntil served([this] { return serveHit; });
    co_await served;
    Show(changeServe, false);
    serveEffeEnd = {};
}

void StageEffect::PointAddeEffect(bool inCheck, bool netCheck, bool pointIsPlayer1) {
    if (pointEffectEnd && pointEffectShown) {
        StopCoroutine(pointEffectEnd);
        Show(pointEffectShown, false);
    }
    pointEffectEnd = {};
    pointEffectShown = nullptr;

    // A player's shot in the net is the opponent's point and shows the player's net marker;
    // the markers named "Enemy" belong to the opponent's shots.
    const platform::Handle<PointEffect>* chosen;
    if (netCheck)
        chosen = pointIsPlayer1 ? &shuttleEnemyNet : &shuttleNet;
    else if (inCheck)
        chosen = pointIsPlayer1 ? &shuttleIn : &shuttleEnemyIn;
    else
        chosen = pointIsPlayer1 ? &shuttleEnemyOut : &shuttleOut;
    if (netCheck || inCheck)
        ShowOnly(*chosen, {&shuttleIn, &shuttleEnemyIn, &shuttleNet, &shuttleEnemyNet});
    else
        ShowOnly(*chosen, {&shuttleOut, &shuttleEnemyOut});

    PointEffect* marker = chosen->Get();
    if (!marker) {
        platform::Log::Error("StageEffect: the scene lacks a landing marker");
        return;
    }
    platform::Handle<platform::GameObject> shown = &marker->GetGameObject();
    if (ObjectFollow* follow = marker->GetFollowTarget()) {
        follow->SetEnabled(false);
        follow->PositionSet();
        shown = &follow->GetGameObject();
    }
    pointEffectShown = shown;
    pointEffectEnd = StartCoroutine(PointEffectEnd(marker->pointAnimator));
    // A marker without an animation to play is hidden again at once.
    if (!pointEffectEnd.IsRunning()) pointEffectEnd = {};
}

platform::Coroutine StageEffect::PointEffectEnd(platform::Handle<platform::Animator> animator) {
    co_await WaitForAnimation(animator.Get(), 0);
    if (pointEffectShown) Show(pointEffectShown, false);
    pointEffectEnd = {};
    pointEffectShown = nullptr;
}
