/*
 * Adds up frame time since enabling and deactivates its own object.
 */
#include "online/match/StampBalloonTimer.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

void StampBalloonTimer::Update() {
    shownFor_ += platform::Time::DeltaTime();
    if (shownFor_ >= seconds) GetGameObject().SetActive(false);
}
