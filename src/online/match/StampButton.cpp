/*
 * Handles one button's pictures and passes its press to the StampManager given in Initialize,
 * which decides whether the stamp goes out and calls back to replay it. Before Initialize a press
 * does nothing.
 */
#include "online/match/StampButton.h"

#include "online/match/StampManager.h"

void StampButton::Initialize(StampManager* manager, int stampId, const std::string& sprite) {
    manager_ = manager;
    id_ = stampId;
    if (buttonImage) buttonImage->SetSprite(sprite);
    if (sendStampImage) sendStampImage->SetSprite(sprite);
    HideSendStamp();
    ShowCoolDown(0.0f);
}

void StampButton::SendButton() {
    if (manager_) manager_->Send(*this);
}

void StampButton::ReplaySendStamp() {
    if (!sendStamp) return;
    // Activating an already active object changes nothing, so it is switched off first.
    sendStamp->SetActive(false);
    sendStamp->SetActive(true);
}

void StampButton::HideSendStamp() {
    if (sendStamp) sendStamp->SetActive(false);
}

void StampButton::ShowCoolDown(float fill) {
    if (coolDownImage) coolDownImage->SetFillAmount(fill);
    if (buttonImage) {
        platform::Color white = platform::Color::White();
        white.a = fill > 0.0f ? 0.5f : 1.0f;
        buttonImage->SetColor(white);
    }
}
