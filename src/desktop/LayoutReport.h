#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Rect.h"

namespace platform {
class GameObject;
class Host;
}  // namespace platform

namespace desktop {

class UiRenderer;

// What a drawn frame shows that a finished screen must not, each finding by the name of what it
// concerns: texts that do not fit their box, texts drawn below the smallest readable size,
// controls a player cannot press because the ad banner or another control lies over them (or
// they lie off the screen), and pictures drawn as placeholders instead of art. Controls behind
// an open dialog's dim layer are the dialog's to cover and are left out.
struct LayoutReport {
    // The smallest readable text: about 12 pixels in the default 540 x 960 window, in
    // proportion at other sizes; half a pixel under it still reads alike.
    static constexpr float MinimumTextPixels = 11.5f;
    static constexpr float ReferenceWidth = 540.0f;
    static constexpr float ReferenceHeight = 960.0f;

    std::vector<std::string> overflowingTexts;
    std::vector<std::string> smallTexts;
    std::vector<std::string> coveredControls;
    std::vector<std::string> picturesWithoutArt;

    // Reads the frame the renderer drew last on the host; banner is the ad banner's screen
    // rectangle while it shows.
    static LayoutReport Of(platform::Host& host, const UiRenderer& renderer, std::optional<platform::Rect> banner);
    // The smallest readable size in pixels on the host's screen.
    static float MinimumPixels(const platform::Host& host);
    // The names from the screen's root (left out) down to the object.
    static std::string PathOf(const platform::GameObject& object);

    std::size_t Total() const;
    // One count line per kind, each followed by its findings, indented.
    std::string Text() const;
};

}  // namespace desktop
