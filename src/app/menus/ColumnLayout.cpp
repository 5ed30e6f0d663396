/*
 * Works in two passes over the shown children: the first adds up the height, the second places
 * them, because the top edge they hang from depends on that height and the pivot.
 */
#include "app/menus/ColumnLayout.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"

void ColumnLayout::Arrange() {
    auto* rect = GetComponent<platform::ui::RectTransform>();
    if (!rect) return;
    platform::Transform& t = GetTransform();
    float height = padding;
    for (int i = 0; i < t.ChildCount(); ++i) {
        platform::GameObject& child = t.GetChild(i)->GetGameObject();
        auto* r = child.GetComponent<platform::ui::RectTransform>();
        if (!child.ActiveSelf() || !r) continue;
        height += r->SizeDelta().y + spacing;
    }
    // Every child added a spacing after itself, so the last is taken back: two children 100 high
    // give 16 + 116 + 116 - 16 + 16 = 248.
    height = std::max(height - spacing + padding, 0.0f);
    rect->SetSizeDelta({rect->SizeDelta().x, height});
    // Children are placed from the content's top edge, wherever its pivot is.
    float y = (1.0f - rect->Pivot().y) * height - padding;
    for (int i = 0; i < t.ChildCount(); ++i) {
        platform::GameObject& child = t.GetChild(i)->GetGameObject();
        auto* r = child.GetComponent<platform::ui::RectTransform>();
        if (!child.ActiveSelf() || !r) continue;
        r->SetAnchoredPosition({0.0f, y - 0.5f * r->SizeDelta().y});
        y -= r->SizeDelta().y + spacing;
    }
}
