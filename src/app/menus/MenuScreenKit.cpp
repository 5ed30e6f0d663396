/*
 * Builds screens as trees of objects: Ui makes a placed rectangle, Panel and Text put a picture or
 * a label on it, and the other builders combine those. Components added on the way keep working
 * every frame without the caller: PortraitFit rescales its canvas, and WalletView rewrites the
 * header's amounts from SaveData. Dialogs are built hidden beneath the screen's root; the caller
 * shows one by activating its root, and CloseDialog takes it away again.
 */
#include "app/menus/MenuScreenKit.h"

#include "app/menus/BackKey.h"

#include <algorithm>
#include <utility>

#include "data/DialogOpenClose.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "data/UiLookParts.h"
#include "platform/Host.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace MenuScreenKit {

using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

void PortraitFit::Fit() {
    auto* canvas = GetComponent<ui::Canvas>();
    platform::Host* host = platform::Host::Current();
    if (!canvas || !host) return;
    // For the whole screen: the canvas shrinks it into its safe area itself.
    const float w = static_cast<float>(host->ScreenWidth()) / Width;
    const float h = static_cast<float>(host->ScreenHeight()) / Height;
    // The smaller ratio keeps both sides inside: a 1080 x 2400 screen gives min(1, 1.25) = 1 and
    // leaves the spare height empty.
    canvas->SetScaleFactor(std::min(w, h));
}

void RowLayout::Arrange() {
    auto* rect = GetComponent<ui::RectTransform>();
    if (!rect) return;
    platform::Transform& t = GetTransform();
    float width = padding;
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->GetGameObject();
        auto* r = child.GetComponent<ui::RectTransform>();
        if (!child.ActiveSelf() || !r) continue;
        width += r->SizeDelta().x + spacing;
    }
    // Takes back the spacing after the last child: three items 100 wide give 20 + 3 * 120 - 20 +
    // 20 = 380. With no child shown only one padding is left, 20.
    width = std::max(width - spacing + padding, 0.0f);
    rect->SetSizeDelta({width, rect->SizeDelta().y});
    // Children are placed from the content's left edge, wherever its pivot is.
    float x = -rect->Pivot().x * width + padding;
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->GetGameObject();
        auto* r = child.GetComponent<ui::RectTransform>();
        if (!child.ActiveSelf() || !r) continue;
        r->SetAnchoredPosition({x + 0.5f * r->SizeDelta().x, 0.0f});
        x += r->SizeDelta().x + spacing;
    }
}

// The labels are reached through handles on each call, so one that is unset or already destroyed
// is skipped.
void WalletView::Refresh() {
    if (auto* label = coinText.Get()) label->SetText(std::to_string(SaveData::Coin()));
    if (auto* label = diamondText.Get()) label->SetText(std::to_string(SaveData::Diamond()));
}

GameObject* Screen(const char* name) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<ui::Canvas>();
    root->AddComponent<ui::RectTransform>()->SetStretch(true);
    root->AddComponent<PortraitFit>();
    Panel("Backdrop", *root, {0.0f, 0.0f}, {Width, Height}, Backdrop);
    return root;
}

GameObject* Ui(const char* name, GameObject& parent, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent.GetTransform());
    auto* rect = o->AddComponent<ui::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return o;
}

GameObject* Panel(const char* name, GameObject& parent, Vector2 position, Vector2 size, platform::Color color) {
    GameObject* o = Ui(name, parent, position, size);
    // The look must leave a Picture on the object, since Meter fetches it from its panels without
    // a null check.
    UiLookParts::Panel(*o, color);
    return o;
}

ui::Label* Text(const char* name, GameObject& parent, Vector2 position, Vector2 size, int fontSize, platform::Color color,
                std::string text) {
    auto* label = Ui(name, parent, position, size)->AddComponent<ui::Label>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetText(std::move(text));
    return label;
}

ui::Label* Caption(const char* name, GameObject& parent, Vector2 position, Vector2 size, int fontSize, platform::Color color,
                   const char* key) {
    // The label starts empty and gets its words from the key.
    ui::Label* label = Text(name, parent, position, size, fontSize, color);
    Localization::SetLocalizationText(key, label);
    return label;
}

ui::Button* Button(const char* name, GameObject& parent, Vector2 position, Vector2 size, platform::Color color,
                   const char* key, std::function<void()> action) {
    GameObject* o = Panel(name, parent, position, size, color);
    // The caption takes 45% of the button's height, at most 44: a button 80 high gets 36, one 110
    // high would come to 49 and gets 44. A null key makes a button without a caption.
    if (key) Caption("Caption", *o, {0.0f, 0.0f}, size, static_cast<int>(std::min(size.y * 0.45f, 44.0f)), White, key);
    auto* button = o->AddComponent<ui::Button>();
    // An empty action is not added, because calling an empty std::function throws.
    if (action) button->OnClick().AddListener(std::move(action));
    return button;
}

// The fill has the bar's full size and is cut by its fill amount, which the caller sets on the
// returned picture. Neither picture takes presses, so a meter on top of a button does not block
// it.
ui::Picture* Meter(const char* name, GameObject& parent, Vector2 position, Vector2 size, platform::Color color) {
    GameObject* back = Panel(name, parent, position, size, {0.18f, 0.20f, 0.24f, 1.0f});
    GameObject* fill = Panel("Fill", *back, {0.0f, 0.0f}, size, color);
    auto* picture = fill->GetComponent<ui::Picture>();
    picture->SetKind(ui::Picture::Kind::Filled);
    picture->SetRaycastTarget(false);
    back->GetComponent<ui::Picture>()->SetRaycastTarget(false);
    return picture;
}

GameObject* Row(const char* name, GameObject& parent, float y, float height) {
    // Leaves 40 units free on either side of the screen.
    return Panel(name, parent, {0.0f, y}, {Width - 80.0f, height}, RowColor);
}

void Header(GameObject& screen, const char* titleKey, std::function<void()> back) {
    // The centre lies at 0.5 * (1920 - 160) = 880, which puts the header's upper edge at 960, the
    // top of the canvas.
    GameObject* header = Panel("Header", screen, {0.0f, 0.5f * (Height - HeaderHeight)}, {Width, HeaderHeight}, HeaderColor);
    ui::Button* backButton =
        Button("BackButton", *header, {-0.5f * Width + 110.0f, 0.0f}, {180.0f, 100.0f}, ButtonGrey, "9627", std::move(back));
    // BackKey looks for the Button and the rectangle on its own object, so it has to sit on the
    // button and not on the header.
    backButton->GetGameObject().AddComponent<BackKey>();
    Caption("Title", *header, {-90.0f, 0.0f}, {420.0f, 80.0f}, 52, White, titleKey);
    auto* wallet = header->AddComponent<WalletView>();
    GameObject* coin = Panel("Coin", *header, {300.0f, 35.0f}, {380.0f, 60.0f}, {0.2f, 0.24f, 0.3f, 1.0f});
    Caption("CoinCaption", *coin, {-110.0f, 0.0f}, {150.0f, 56.0f}, 30, Gold, "123");
    wallet->coinText = Text("CoinText", *coin, {80.0f, 0.0f}, {210.0f, 56.0f}, 36, White);
    GameObject* diamond = Panel("Diamond", *header, {300.0f, -35.0f}, {380.0f, 60.0f}, {0.2f, 0.24f, 0.3f, 1.0f});
    Caption("DiamondCaption", *diamond, {-110.0f, 0.0f}, {150.0f, 56.0f}, 30, {0.55f, 0.85f, 1.0f, 1.0f}, "9701");
    wallet->diamondText = Text("DiamondText", *diamond, {80.0f, 0.0f}, {210.0f, 56.0f}, 36, White);
}

// The message stays null here, and so does the title when no key is given; a caller must check or
// fill them before use. The returned pointers own nothing: the objects belong to the screen's
// tree.
Dialog MakeDialog(const char* name, GameObject& screen, Vector2 size, const char* titleKey, int sortingOrder) {
    Dialog d;
    d.root = GameObject::Create(name, &screen.GetTransform());
    d.root->AddComponent<ui::Canvas>()->SetSortingOrder(sortingOrder);
    d.root->AddComponent<ui::RectTransform>()->SetStretch(true);
    // Its own canvas fits the window as the screen's does, or it would draw at full size in
    // a smaller window.
    d.root->AddComponent<PortraitFit>();
    // The filter covers more than any window, so nothing under the dialog takes a press.
    Panel("Back Filter", *d.root, {0.0f, 0.0f}, {Width * 4.0f, Height * 4.0f}, FilterColor);
    d.frame = Panel("Frame", *d.root, {0.0f, 0.0f}, size, RowColor);
    if (titleKey) d.title = Caption("Title", *d.frame, {0.0f, 0.5f * size.y - 70.0f}, {size.x - 60.0f, 70.0f}, 44, Ink, titleKey);
    d.root->AddComponent<DialogOpenClose>();
    // Hidden only after its parts are in place, so the caller can go on filling the frame before
    // the player sees it.
    d.root->SetActive(false);
    return d;
}

void CloseDialog(GameObject* dialog) {
    // Null is accepted, and a dialog that is already hidden does not get its closing motion
    // started.
    if (!dialog || !dialog->ActiveSelf()) return;
    if (auto* motion = dialog->GetComponent<DialogOpenClose>()) {
        motion->End();
    } else {
        dialog->SetActive(false);
    }
}

Dialog MessageDialog(const char* name, GameObject& screen, const char* titleKey, const char* messageKey, const char* okKey,
                     std::function<void()> ok, const char* cancelKey, std::function<void()> cancel, int sortingOrder) {
    Dialog d = MakeDialog(name, screen, {860.0f, 620.0f}, titleKey, sortingOrder);
    d.message = Text("Message", *d.frame, {0.0f, 40.0f}, {760.0f, 260.0f}, 36, Ink);
    if (messageKey) Localization::SetLocalizationText(messageKey, d.message);
    // The action may destroy the screen and this dialog with it. A handle then yields null, which
    // CloseDialog ignores, where a plain pointer would dangle.
    platform::Handle<GameObject> root(d.root);
    const auto closing = [root](std::function<void()> action) {
        return [root, action = std::move(action)] {
            // The action comes first, so it still finds the dialog shown. Without an action the
            // button only closes.
            if (action) action();
            CloseDialog(root.Get());
        };
    };
    // A lone OK button sits in the middle. With cancel the two stand at 190 and -190, and being
    // 320 wide they leave 60 between them.
    const float okX = cancelKey ? 190.0f : 0.0f;
    Button("OkButton", *d.frame, {okX, -210.0f}, {320.0f, 110.0f}, ButtonBlue, okKey, closing(std::move(ok)));
    if (cancelKey)
        Button("CancelButton", *d.frame, {-190.0f, -210.0f}, {320.0f, 110.0f}, ButtonGrey, cancelKey, closing(std::move(cancel)));
    return d;
}

Dialog NotEnoughDialog(const char* name, GameObject& screen, std::function<void()> shop, int sortingOrder) {
    // The null message key leaves the label empty and tied to no text, so the caller's own words
    // can go in. Cancel has no action and only closes.
    return MessageDialog(name, screen, "9702", nullptr, "9703", std::move(shop), "9633", {}, sortingOrder);
}

}  // namespace MenuScreenKit
