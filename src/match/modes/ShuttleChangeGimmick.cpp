/*
 * Draws at set-up whether a target speeds the shuttle up or slows it down, shows the matching
 * look, and on a pass reports that direction to the manager and removes the same look.
 */
#include "match/modes/ShuttleChangeGimmick.h"

#include "match/modes/GimmickManager.h"
#include "platform/Services.h"

namespace {

void ShowLook(const platform::Handle<platform::Animator>& look, bool shown) {
    if (look) look->GetGameObject().SetActive(shown);
}

}  // namespace

void ShuttleChangeGimmick::Awake() {
    TakeOwnPart(speedUp);
    TakeOwnPart(speedDown);
}

void ShuttleChangeGimmick::ShuttleChangeGimmickSet(GimmickManager* manager, Shuttle* targetShuttle) {
    GimmickSet(manager, targetShuttle);
    isSpeedUp = true;
    // The draw runs from 0 to 99, so a downPercent of 10 makes 0 to 9 slow the shuttle down.
    if (platform::Services::Random().Range(0, 100) < downPercent) isSpeedUp = false;
    ShowLook(speedUp, isSpeedUp);
    ShowLook(speedDown, !isSpeedUp);
    sizeWidth = defaultSizeWidth;
    sizeHeight = defaultSizeHeight;
    GetTransform().SetLocalScale(platform::Vector3::One());
    PositionSet();
}

void ShuttleChangeGimmick::GimmickUpdate() {
    if (ShuttlePassCheck(hitCheck)) ShuttleHitAction();
}

void ShuttleChangeGimmick::ShuttleHitAction() {
    if (GimmickManager* manager = gimmickManager.Get()) manager->ShuttleSpeedChange(isSpeedUp);
    DeleteAction(isSpeedUp ? speedUp.Get() : speedDown.Get());
}
