/*
 * Builds each camera the same way: a named object is created under the given parent, its transform
 * is set, then a camera component is added and configured.
 */
#include "match/court/MatchCameraSetup.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"

platform::Camera* MatchCameraSetup::CreateInterfaceCamera(platform::Transform* parent) {
    auto* object = platform::GameObject::Create("InterfaceCamera", parent);
    object->GetTransform().SetPosition(kInterfaceCameraPosition);
    auto* camera = object->AddComponent<platform::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kInterfaceOrthographicSize);
    camera->SetDepth(kInterfaceCameraDepth);
    return camera;
}

platform::Camera* MatchCameraSetup::CreateMainCamera(platform::Vector3 playerHome, platform::Vector3 cameraFix,
                                                     platform::Transform* parent) {
    auto* object = platform::GameObject::Create("MainCamera", parent);
    object->SetTag("MainCamera");
    // Only x and z of this sum are used; its y is dropped for the fixed rig height. A home of (0,
    // 0, -3) with an offset of (0, 5, -2) puts the camera at (0, 1.9, -5).
    const platform::Vector3 home = playerHome + cameraFix;
    object->GetTransform().SetPosition({home.x, kMainCameraHeight, home.z});
    object->GetTransform().SetRotation(platform::Quaternion::Euler(kMainCameraPitch, 0.0f, 0.0f));
    auto* camera = object->AddComponent<platform::Camera>();
    camera->SetFieldOfView(kMainCameraFieldOfView);
    return camera;
}
