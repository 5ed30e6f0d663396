/*
 * Places a list's live, active children by writing their anchored positions, from their own sizes
 * in a column or from one fixed cell size in a grid. Both layouts start from the same filtered
 * list, so a hidden child takes no room. The column also writes its own object's height, while the
 * grid leaves its object's size alone. Nothing is remembered between calls, so repeating one with
 * unchanged children gives the same result.
 */
#include "app/player/ChildLayouts.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"

namespace {

namespace ui = platform::ui;

std::vector<ui::RectTransform*> ShownChildren(platform::Transform& t) {
    std::vector<ui::RectTransform*> shown;
    for (int i = 0; i < t.ChildCount(); ++i) {
        platform::GameObject& child = t.GetChild(i)->GetGameObject();
        auto* r = child.GetComponent<ui::RectTransform>();
        if (child.IsAlive() && child.ActiveSelf() && r) shown.push_back(r);
    }
    return shown;
}

}  // namespace

void ColumnLayout::Arrange() {
    auto* rect = GetComponent<ui::RectTransform>();
    if (!rect) return;
    const std::vector<ui::RectTransform*> shown = ShownChildren(GetTransform());
    float height = padding;
    for (const auto* r : shown) height += r->SizeDelta().y + spacing;
    // The loop adds one spacing too many, taken off here: two rows of 100 with the default 12s
    // give 12 + 112 + 112 - 12 + 12 = 236. The floor at zero matters for an empty list whose
    // spacing exceeds twice its padding.
    height = std::max(height - spacing + padding, 0.0f);
    rect->SetSizeDelta({rect->SizeDelta().x, height});
    // Children are placed from the content's top edge, wherever its pivot is.
    float y = (1.0f - rect->Pivot().y) * height - padding;
    for (auto* r : shown) {
        // y is the row's top edge, so half the row's height leads to the middle, which suits a row
        // with a centred pivot.
        r->SetAnchoredPosition({0.0f, y - 0.5f * r->SizeDelta().y});
        y -= r->SizeDelta().y + spacing;
    }
}

void GridLayout::Arrange() {
    const std::vector<ui::RectTransform*> shown = ShownChildren(GetTransform());
    const int perRow = std::max(columns, 1);
    // Rounds up, so 9 children in 4 columns make (9 + 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(shown.size()) + perRow - 1) / perRow;
    const float width = static_cast<float>(perRow) * cellWidth + static_cast<float>(perRow - 1) * spacing;
    const float height = static_cast<float>(rows) * cellHeight + static_cast<float>(std::max(rows - 1, 0)) * spacing;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int column = static_cast<int>(i) % perRow;
        const int row = static_cast<int>(i) / perRow;
        // The width counts a full row even when fewer children are shown, so a short last row
        // stays at the left. The defaults give a width of 712 and columns at -276, -92, 92 and
        // 276.
        const float x = -0.5f * width + 0.5f * cellWidth + static_cast<float>(column) * (cellWidth + spacing);
        const float y = 0.5f * height - 0.5f * cellHeight - static_cast<float>(row) * (cellHeight + spacing);
        shown[i]->SetAnchoredPosition({x, y});
    }
}
