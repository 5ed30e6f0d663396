#pragma once

#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Vector.h"
#include "platform/ui/Canvas.h"

// A small scene for the desktop host (tests and the frame benchmark): a camera behind and above
// a grey floor looking at three solids, a canvas with a label and a button.
struct DesktopTestScene {
    static constexpr platform::Color Sky{0.45f, 0.7f, 0.95f, 1.0f};
    static constexpr platform::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr platform::Color Green{0.0f, 0.9f, 0.0f, 1.0f};
    static constexpr platform::Color Blue{0.1f, 0.2f, 1.0f, 1.0f};
    static constexpr platform::Color ButtonBlue{0.2f, 0.3f, 0.8f, 1.0f};

    platform::Camera* camera = nullptr;
    platform::GameObject* redBox = nullptr;
    platform::GameObject* greenBox = nullptr;
    platform::GameObject* blueBall = nullptr;
    platform::GameObject* floor = nullptr;
    platform::ui::Canvas* canvas = nullptr;
    platform::GameObject* label = nullptr;
    platform::GameObject* button = nullptr;
    int clicks = 0;

    // Builds into the running host.
    void Build();
};

// A solid of the shape's name, at the position, in the colour.
platform::GameObject* MakeSolid(const char* name, const char* shape, platform::Vector3 position, platform::Vector3 scale,
                                platform::Color color);
// A UI object with a rectangle of the size, anchored at the position, under the parent.
platform::GameObject* MakeUi(const char* name, platform::Transform& parent, platform::Vector2 position, platform::Vector2 size);
// A main camera that shows nothing but the sky, for pictures of the UI alone.
void MakeSkyCamera();
// A canvas over the whole screen, drawn in its sorting order.
platform::GameObject* MakeCanvas(int sortingOrder = 0);
