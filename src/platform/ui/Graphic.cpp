#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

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
    // A list draws its rows only inside its viewport, so a row scrolled out of it must not take
    // a press meant for what is drawn there (a header above the list, say).
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        const ScrollView* view = t->GetGameObject().GetComponent<ScrollView>();
        if (!view || !view->IsActiveAndEnabled()) continue;
        if (const RectTransform* viewport = view->Viewport(); viewport && !viewport->ScreenRect().Contains(screenPoint))
            return false;
    }
    return CanvasGroup::BlocksRaycastsAt(GetGameObject());
}

}  // namespace platform::ui
