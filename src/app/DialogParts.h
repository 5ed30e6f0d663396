#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Vector.h"

namespace platform {
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace platform

// The small pieces the title's dialogs are built from: a placed node, a text and a coloured
// button, each a child of its parent at a position with a size in canvas units.
namespace DialogParts {

// The dialogs' colours: the dimming filter, the frame, headings, body text, the accepting
// button and the closing one.
inline constexpr platform::Color Filter{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr platform::Color Frame{0.96f, 0.97f, 0.99f, 1.0f};
inline constexpr platform::Color Heading{0.13f, 0.22f, 0.36f, 1.0f};
inline constexpr platform::Color Body{0.15f, 0.15f, 0.18f, 1.0f};
inline constexpr platform::Color Accept{0.95f, 0.55f, 0.10f, 1.0f};
inline constexpr platform::Color Close{0.45f, 0.48f, 0.53f, 1.0f};

platform::GameObject* Node(const char* name, platform::GameObject& parent, platform::Vector2 position,
                           platform::Vector2 size);
platform::ui::Label* Text(const char* name, platform::GameObject& parent, platform::Vector2 position,
                          platform::Vector2 size, int fontSize, platform::Color color, std::string text = {});
platform::ui::Button* PanelButton(const char* name, platform::GameObject& parent, platform::Vector2 position,
                                  platform::Vector2 size, platform::Color color);

// A copy of the named template under parent, and its component T; null (logged by the
// resources) when the template is missing.
platform::GameObject* Place(const char* path, platform::GameObject& parent);
template <typename T>
T* Place(const char* path, platform::GameObject& parent) {
    platform::GameObject* copy = Place(path, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace DialogParts
