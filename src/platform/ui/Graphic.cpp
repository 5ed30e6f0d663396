#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

Graphic::Graphic() : host_(Host::Current()) {
    if (host_) host_->Ui().Add(this);
}

Graphic::Graphic(const Graphic& other)
    : Component(other), host_(Host::Current()), color_(other.color_), raycastTarget_(other.raycastTarget_) {
    if (host_) host_->Ui().Add(this);
}

Graphic::~Graphic() {
    if (host_ && Host::Current() == host_) host_->Ui().Remove(this);
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

bool Graphic::Hits(Vector2 screenPoint) const {
    if (!raycastTarget_ || !IsActiveAndEnabled()) return false;
    const RectTransform* rect = GetRectTransform();
    if (!rect || !GetCanvas()) return false;
    if (!rect->ScreenRect().Contains(screenPoint)) return false;
    return CanvasGroup::BlocksRaycastsAt(GetGameObject());
}

}  // namespace platform::ui
