#include "match/look/ShuttleLook.h"

#include "match/look/CourtLook.h"
#include "match/shuttle/Shuttle.h"
#include "platform/GameObject.h"
#include "platform/LineDisplay.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector3;

constexpr Color kCorkColor{0.93f, 0.88f, 0.78f, 1.0f};
// A shuttle's skirt is about 6.5 cm across and the whole 8.5 cm long; drawn half as large
// again, so it reads at the far baseline on a phone screen.
constexpr float kSkirtLength = 0.12f;
constexpr float kSkirtWidth = 0.1f;
constexpr float kCorkSize = 0.05f;

}  // namespace

ShuttleLook* ShuttleLook::Dress(Shuttle& shuttle) {
    if (!shuttle.shuttleModel) return nullptr;
    GameObject* modelObject = &shuttle.shuttleModel->GetGameObject();
    auto* look = modelObject->AddComponent<ShuttleLook>();
    look->shuttle = &shuttle;
    look->model = modelObject->GetComponent<platform::Renderer>();
    // The model keeps its renderer for the colour the match gives it; its shape is the look's.
    if (look->model) look->model->SetMeshName("");
    GameObject* cock = GameObject::Create("ShuttleCock", &modelObject->GetTransform());
    look->cock = &cock->GetTransform();
    // Local down is the flight's direction: the cork at the bottom, the skirt opening above it.
    CourtLook::Solid("Cork", cock, "Sphere", {0.0f, -kSkirtLength * 0.5f, 0.0f}, {kCorkSize, kCorkSize, kCorkSize}, kCorkColor);
    look->skirt = CourtLook::Solid("Skirt", cock, "Cone", {0.0f, 0.0f, 0.0f}, {kSkirtWidth, kSkirtLength, kSkirtWidth},
                                   Color{1.0f, 1.0f, 1.0f, 1.0f})
                      ->GetComponent<platform::Renderer>();
    GameObject* trail = GameObject::Create("ShuttleTrail");
    look->trail = trail->AddComponent<platform::LineDisplay>();
    look->trail->SetUseWorldSpace(true);
    look->trail->SetWidths(0.05f, 0.005f);
    look->trail->SetColors({1.0f, 1.0f, 1.0f, 0.7f}, {1.0f, 1.0f, 1.0f, 0.0f});
    look->trail->SetPositionCount(0);
    return look;
}

void ShuttleLook::LateUpdate() {
    if (!cock) return;
    const Vector3 now = cock->Parent() ? cock->Parent()->Position() : cock->Position();
    const float dt = platform::Time::DeltaTime();
    const Vector3 moved = now - last_;
    const float speed = started_ && dt > 0.0f ? moved.Magnitude() / dt : 0.0f;
    started_ = true;
    last_ = now;
    // The cork leads: turned along the last real movement, kept while the shuttle rests.
    if (moved.SqrMagnitude() > 1e-8f) heading_ = moved.Normalized();
    cock->SetRotation(CourtLook::DownTo(heading_));
    cock->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (model && skirt) {
        const Color c = model->GetColor();
        skirt->SetColor({c.r, c.g, c.b, 1.0f});
        skirt->SetEnabled(model->IsVisible());
        for (int i = 0; i < cock->ChildCount(); ++i)
            if (auto* r = cock->GetChild(i)->GetGameObject().GetComponent<platform::Renderer>()) r->SetEnabled(model->IsVisible());
    }
    // A match stood still keeps its trail as it was.
    if (!trail || dt <= 0.0f) return;
    // A short trail of the last positions on a fast shot; gone as the shuttle slows.
    if (speed > kTrailSpeed && shuttle && shuttle->GetGameObject().ActiveInHierarchy()) {
        trailCount_ = CourtLook::PushNewest(trailPoints_, trailCount_, now);
    } else {
        trailCount_ = 0;
    }
    trail->SetPositions({trailPoints_.data(), static_cast<std::size_t>(trailCount_)});
}
