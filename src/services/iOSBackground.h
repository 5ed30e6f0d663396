#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

// Shows a background filler only while the watched camera fills the screen's height or width,
// once the title or consent scene has been seen.
class iOSBackground : public platform::Component {
public:
    platform::Handle<platform::Camera> activeCheckCamera;
    platform::Handle<platform::GameObject> activeCheckObject;
    bool titleOkFlag = false;

protected:
    void Update() override;
};
