#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

// Lays its shown children out in rows of `columns` cells from the top left, in sibling order,
// each cell the given size, centred in the object's rectangle across.
class GridLayout : public platform::CopyableComponent<GridLayout> {
public:
    int columns = 5;
    platform::Vector2 cellSize{180.0f, 150.0f};
    platform::Vector2 spacing{12.0f, 12.0f};
    void Arrange();

protected:
    // A list shown again is in place before its first press.
    void OnEnable() override { Arrange(); }
    void Update() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};
