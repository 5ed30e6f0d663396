#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// Switches labels between the game's own font and a fallback font that covers Chinese: in
// Chinese every label in either of the two fonts shows the fallback font, in the other
// languages the game's own font. A label in any third font is never touched. Fonts are names
// the renderer resolves.
class FontManager : public platform::CopyableComponent<FontManager> {
public:
    // The font built into the host, taken as the fallback when the scene sets none; the
    // desktop renderer draws it with a face that covers Chinese.
    static constexpr const char* BuiltinFontName = "Arial.ttf";

    // The one that woke last; never cleared, so it reads as gone once its scene ends.
    static platform::Handle<FontManager> Incetance;

    std::string customFont;  // the game's own font, set by the scene

    const std::string& DefaultFont() const { return defaultFont; }
    void SetDefaultFont(std::string font) { defaultFont = std::move(font); }
    const std::string& CustomFont() const { return customFont; }

    // Gives the label the font of the current language when it is in one of the two fonts.
    // Nothing without a FontManager.
    static void ChinieseSet(platform::ui::Label* label);
    // At the end of this frame, applies the switch to every label that exists, active or not.
    // The instance runs it after each scene load; the settings screen after a language change.
    static void ForceChangeAllFont();
    // Redraws a label's text: one ideographic space for a frame, then the text again.
    // Nothing starts it.
    platform::Coroutine ChineseTextRefresh(platform::Handle<platform::ui::Label> label);

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Coroutine ChangeAllFontAtEndOfFrame();
    void ApplyToAllLabels() const;

    std::string defaultFont;
    int sceneLoadedListener = 0;
};
