#include "desktop/DropdownList.h"

#include "desktop/SceneWalk.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"

namespace desktop {
namespace {

platform::Rect OwnRect(const platform::ui::Dropdown& dropdown) {
    const auto* rect = dropdown.GetComponent<platform::ui::RectTransform>();
    return rect ? rect->ScreenRect() : platform::Rect{};
}

}  // namespace

platform::Rect DropdownList::ListRect(const platform::ui::Dropdown& dropdown) {
    const platform::Rect own = OwnRect(dropdown);
    const float height = own.height * static_cast<float>(dropdown.Options().size());
    const bool roomBelow = own.y - height >= 0.0f;
    const bool roomAbove = own.YMax() + height <= static_cast<float>(dropdown.GetGameObject().GetHost().ScreenHeight());
    const float y = !roomBelow && roomAbove ? own.YMax() : own.y - height;
    return {own.x, y, own.width, height};
}

platform::Rect DropdownList::EntryRect(const platform::ui::Dropdown& dropdown, int index) {
    const platform::Rect list = ListRect(dropdown);
    const float h = OwnRect(dropdown).height;
    return {list.x, list.YMax() - h * static_cast<float>(index + 1), list.width, h};
}

int DropdownList::EntryAt(const platform::ui::Dropdown& dropdown, platform::Vector2 point) {
    const int count = static_cast<int>(dropdown.Options().size());
    for (int i = 0; i < count; ++i) {
        if (EntryRect(dropdown, i).Contains(point)) return i;
    }
    return -1;
}

platform::ui::Dropdown* DropdownList::FindOpen(platform::Host& host) {
    platform::GameObject* found = WalkActiveObjects(host, [](platform::GameObject& o) {
        auto* d = o.GetComponent<platform::ui::Dropdown>();
        return d && d->IsActiveAndEnabled() && d->IsExpanded();
    });
    return found ? found->GetComponent<platform::ui::Dropdown>() : nullptr;
}

}  // namespace desktop
