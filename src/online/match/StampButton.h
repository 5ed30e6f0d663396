#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Picture.h"

class StampManager;

// One stamp button of the online match: its picture, the sent-stamp display that replays its
// animation when shown again, and the cool-down picture whose fill shows the time left.
class StampButton : public platform::Component {
public:
    platform::Handle<platform::ui::Picture> buttonImage;
    platform::Handle<platform::GameObject> sendStamp;
    platform::Handle<platform::ui::Picture> sendStampImage;
    platform::Handle<platform::ui::Picture> coolDownImage;

    int id() const { return id_; }
    void Setid(int value) { id_ = value; }
    StampManager* Manager() const { return manager_; }

    // Both pictures take the stamp picture, the sent stamp is hidden, the cool-down is empty.
    void Initialize(StampManager* manager, int stampId, const std::string& sprite);
    // The button's press.
    void SendButton();
    // Hides and shows the sent stamp so that its animation plays again.
    void ReplaySendStamp();
    void HideSendStamp();
    // Shows the cool-down: fill = seconds left / 10; half transparent while it is above 0.
    void ShowCoolDown(float fill);

private:
    StampManager* manager_ = nullptr;
    int id_ = 0;
};
