/*
 * Numbers the shown children as it meets them and turns each number into a cell, so a hidden child
 * leaves no gap. Only positions are written; sizes stay as they are.
 */
#include "app/menus/GridLayout.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"

void GridLayout::Arrange() {
    auto* rect = GetComponent<platform::ui::RectTransform>();
    // With zero columns the remainder and division below would divide by zero.
    if (!rect || columns <= 0) return;
    platform::Transform& t = GetTransform();
    const platform::Vector2 size = rect->SizeDelta();
    const platform::Vector2 pivot = rect->Pivot();
    const float rowWidth = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    // By default a row is 5 * 180 + 4 * 12 = 948 wide, so with a centred pivot it starts at -474.
    const float left = (0.5f - pivot.x) * size.x - 0.5f * rowWidth;
    const float top = (1.0f - pivot.y) * size.y;
    int placed = 0;
    for (int i = 0; i < t.ChildCount(); ++i) {
        platform::GameObject& child = t.GetChild(i)->GetGameObject();
        auto* r = child.GetComponent<platform::ui::RectTransform>();
        if (!child.ActiveSelf() || !r) continue;
        const int column = placed % columns;
        const int row = placed / columns;
        r->SetAnchoredPosition({left + (cellSize.x + spacing.x) * static_cast<float>(column) + 0.5f * cellSize.x,
                                top - (cellSize.y + spacing.y) * static_cast<float>(row) - 0.5f * cellSize.y});
        ++placed;
    }
}
