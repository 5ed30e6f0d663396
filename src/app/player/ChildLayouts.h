#pragma once

#include "platform/Component.h"

// Layouts of a list's shown children, kept current every frame, so rows hidden or shown by the
// screen close up at once.
//
// ColumnLayout: children one under the other from the top, spacing apart; the object becomes
// as tall as the column (a vertical scroll list's content).
class ColumnLayout : public platform::CopyableComponent<ColumnLayout> {
public:
    float spacing = 12.0f;
    float padding = 12.0f;
    void Arrange();

protected:
    void Update() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};

// GridLayout: children in rows of `columns` cells of one size, left to right and top to
// bottom, centred on the object.
class GridLayout : public platform::CopyableComponent<GridLayout> {
public:
    int columns = 4;
    float cellWidth = 160.0f;
    float cellHeight = 160.0f;
    float spacing = 24.0f;
    void Arrange();

protected:
    void Update() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};
