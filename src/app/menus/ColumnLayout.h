#pragma once

#include "platform/Component.h"

// Lays its shown children out in a column from the top, spacing apart, in sibling order, and
// makes itself as tall as the column (a vertical scroll list's content). Moving a child to
// another sibling place moves it in the list.
class ColumnLayout : public platform::CopyableComponent<ColumnLayout> {
public:
    float spacing = 16.0f;
    float padding = 16.0f;
    void Arrange();

protected:
    // A list shown again is in place before its first press.
    void OnEnable() override { Arrange(); }
    // Before the frame's timed steps too, so a row moved this frame is in place for them.
    void Update() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};
