/*
 * Switches a calendar tile between its looks by activating one of three child objects. The look is
 * not stored anywhere else, so CurrentLook reads it back from those objects.
 */
#include "app/title/LoginBonusIcon.h"

#include "app/title/ShowObject.h"
#include "platform/GameObject.h"

using TitleParts::Show;

namespace {

// ActiveSelf ignores the parents, so the look can be read while the dialog is hidden.
bool Shown(const platform::Handle<platform::GameObject>& object) { return object && object->ActiveSelf(); }

}  // namespace

void LoginBonusIcon::SetLook(Look look) {
    Show(objectNext, look == Look::Next);
    Show(objectToday, look == Look::Today);
    Show(objectReceived, look == Look::Received);
}

LoginBonusIcon::Look LoginBonusIcon::CurrentLook() const {
    if (Shown(objectToday)) return Look::Today;
    if (Shown(objectReceived)) return Look::Received;
    return Look::Next;
}

// The parts must already exist under these names. A part that is not found clears its reference,
// so a copy cannot go on changing the template.
void LoginBonusIcon::Rebind() {
    platform::Transform& self = GetGameObject().GetTransform();
    const auto part = [&self](const char* name) -> platform::GameObject* {
        platform::Transform* t = self.Find(name);
        return t ? &t->GetGameObject() : nullptr;
    };
    objectNext = part(NextName);
    objectToday = part(TodayName);
    objectReceived = part(ReceivedName);
    coinParent = part(CoinParentName);
    platform::GameObject* num = part(NumTextName);
    numText = num ? num->GetComponent<platform::ui::Label>() : nullptr;
    platform::GameObject* gift = part(GiftImageName);
    giftImage = gift ? gift->GetComponent<platform::ui::Picture>() : nullptr;
}
