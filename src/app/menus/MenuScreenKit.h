#pragma once

#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Vector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

// What every menu screen is built from: a 1080 x 1920 portrait canvas that keeps its layout
// whole in any window, a header with the way back and the wallet, list rows, buttons and
// labels with captions from the text table, and modal dialogs that open and close through
// DialogOpenClose. Positions are canvas units from the parent's centre, x right and y up.
namespace MenuScreenKit {

inline constexpr float Width = 1080.0f;
inline constexpr float Height = 1920.0f;
inline constexpr float HeaderHeight = 160.0f;
// Dialogs draw over the screen; a dialog opened from a dialog draws over that one.
inline constexpr int DialogSortingOrder = 20;

inline constexpr platform::Color Backdrop{0.10f, 0.16f, 0.24f, 1.0f};
inline constexpr platform::Color HeaderColor{0.06f, 0.10f, 0.16f, 1.0f};
inline constexpr platform::Color RowColor{0.92f, 0.94f, 0.97f, 1.0f};
inline constexpr platform::Color Ink{0.10f, 0.12f, 0.16f, 1.0f};
inline constexpr platform::Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr platform::Color ButtonBlue{0.20f, 0.50f, 0.90f, 1.0f};
inline constexpr platform::Color ButtonGreen{0.22f, 0.66f, 0.34f, 1.0f};
inline constexpr platform::Color ButtonGrey{0.50f, 0.53f, 0.57f, 1.0f};
inline constexpr platform::Color Gold{0.98f, 0.78f, 0.20f, 1.0f};
inline constexpr platform::Color FilterColor{0.0f, 0.0f, 0.0f, 0.6f};

// Scales its canvas to the largest 9:16 box that fits the screen, centred (and, with the canvas's
// own shrink, in the screen less an ad banner's strip).
class PortraitFit : public platform::Component {
protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

// Lays its shown children out in a row from the left, spacing apart, and makes itself as wide
// as the row (a scroll list's content).
class RowLayout : public platform::CopyableComponent<RowLayout> {
public:
    float spacing = 20.0f;
    float padding = 20.0f;
    void Arrange();

protected:
    // Before the frame's timed steps too, so a scroll to a new item sees it in place.
    void Update() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};

// Shows the stored wallet, kept current every frame.
class WalletView : public platform::Component {
public:
    platform::Handle<platform::ui::Label> coinText;
    platform::Handle<platform::ui::Label> diamondText;
    void Refresh();

protected:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
};

// A screen's root: the canvas with its backdrop.
platform::GameObject* Screen(const char* name);
// An object with a rectangle at the position and size.
platform::GameObject* Ui(const char* name, platform::GameObject& parent, platform::Vector2 position, platform::Vector2 size);
// The same with a coloured picture.
platform::GameObject* Panel(const char* name, platform::GameObject& parent, platform::Vector2 position,
                            platform::Vector2 size, platform::Color color);
// A label the game writes.
platform::ui::Label* Text(const char* name, platform::GameObject& parent, platform::Vector2 position, platform::Vector2 size,
                          int fontSize, platform::Color color, std::string text = {});
// A label showing the text of a key, following language changes.
platform::ui::Label* Caption(const char* name, platform::GameObject& parent, platform::Vector2 position,
                             platform::Vector2 size, int fontSize, platform::Color color, const char* key);
// A button with a caption from the text table; the action runs on each accepted press.
platform::ui::Button* Button(const char* name, platform::GameObject& parent, platform::Vector2 position,
                             platform::Vector2 size, platform::Color color, const char* key, std::function<void()> action);
// A gauge: a dark bar with a filled picture over it; returns the fill.
platform::ui::Picture* Meter(const char* name, platform::GameObject& parent, platform::Vector2 position, platform::Vector2 size,
                             platform::Color color);
// A list row across the screen.
platform::GameObject* Row(const char* name, platform::GameObject& parent, float y, float height);
// The header at the top: the title's key, the back button (which the back key presses too) and
// the wallet.
void Header(platform::GameObject& screen, const char* titleKey, std::function<void()> back);

// A modal dialog: its own canvas over the screen, a filter that takes every press under the
// panel, a "Frame" panel in the middle; it starts hidden and opens when shown.
struct Dialog {
    platform::GameObject* root = nullptr;
    platform::GameObject* frame = nullptr;
    platform::ui::Label* title = nullptr;
    platform::ui::Label* message = nullptr;
};
Dialog MakeDialog(const char* name, platform::GameObject& screen, platform::Vector2 size, const char* titleKey,
                  int sortingOrder = DialogSortingOrder);
// Closes a dialog through its opening and closing (at once when it has none).
void CloseDialog(platform::GameObject* dialog);
// A message dialog with OK and, when cancelKey is given, cancel; both close it after their action.
Dialog MessageDialog(const char* name, platform::GameObject& screen, const char* titleKey, const char* messageKey,
                     const char* okKey, std::function<void()> ok, const char* cancelKey = nullptr,
                     std::function<void()> cancel = {}, int sortingOrder = DialogSortingOrder);
// The not-enough dialog: its message label (the caller writes it), a shop button and close.
Dialog NotEnoughDialog(const char* name, platform::GameObject& screen, std::function<void()> shop,
                       int sortingOrder = DialogSortingOrder);

}  // namespace MenuScreenKit
