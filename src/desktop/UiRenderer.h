#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/DialogMotion.h"
#include "desktop/PictureArt.h"
#include "desktop/UiFont.h"
#include "platform/Color.h"
#include "platform/Rect.h"

struct ImGuiContext;
struct ImDrawList;

namespace platform {
class GameObject;
class Host;
struct Texture;
}  // namespace platform

namespace desktop {

// Draws the host's UI model with Dear ImGui, over the 3D scene. The model stays the truth:
// ImGui only draws (presses reach the model through the host's input and its event system).
// Canvases draw by sorting order, and inside one in tree order (children over their parents,
// later siblings over earlier ones), the order presses are hit-tested in. What is drawn:
// a named picture as its art from the picture table (see PictureArt), rasterized at the size
// it is laid out at; an unnamed one as a panel of the UI's one look (rounded corners, controls
// and dialog frames on a drop shadow, a pressed control sunk, a locked one greyed); a filled
// picture only its share, filling from the left; raw
// pictures with their textures (uploaded when first drawn, freed once the picture lets go of
// the texture), labels
// centred in their rectangles, a button's, toggle's or drop-down's picture tinted while pressed
// or not interactable, a toggle's check box, a drop-down's caption with its open list on top,
// an input field's text with a caret while focused, scroll views clipping their content with a
// bar for the position, everything faded by its canvas groups, and dialogs growing and fading
// in and out while their frame's animator plays its opening or closing (see DialogMotion).
// Needs a current OpenGL 3.3 context for its whole life.
class UiRenderer {
public:
    struct Stats {
        int pictures = 0;
        // Raw pictures drawn with their texture, and textures held on the graphics card.
        int textured = 0;
        int uploadedTextures = 0;
        int labels = 0;
        int controls = 0;
        // Named pictures drawn with their art; the art's rasters made this frame and its
        // textures held.
        int art = 0;
        int rasterized = 0;
        int artTextures = 0;
        // Texts that did not fit their box's width and wrapped (or were cut).
        int overflowingTexts = 0;
    };

    explicit UiRenderer(const std::vector<std::string>& fontPaths = UiFont::DefaultPaths());
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws into the bound framebuffer, which is the host's screen size; realDt drives the caret.
    void Render(platform::Host& host, float realDt);
    // The UI as it stands lays an opaque backdrop over the whole screen, so the 3D scene under
    // it need not be drawn at all (Render then clears the screen to the backdrop's colour).
    bool HidesScene(platform::Host& host);
    const UiFont& Font() const { return font_; }
    // The pictures' art, its table read from the asset folder at the first frame drawn.
    PictureArt& Art() { return art_; }
    const Stats& LastStats() const { return stats_; }
    // What the last frame drew: the objects whose text did not fit its box, each with the
    // text; the objects whose label was drawn with its size in pixels.
    struct DrawnText {
        const platform::GameObject* object;
        std::string text;
        float pixels;
    };
    const std::vector<DrawnText>& OverflowingTexts() const { return overflowing_; }
    const std::vector<DrawnText>& DrawnLabels() const { return drawnLabels_; }
    // The names of the pictures the last frame drew without art (a name the picture table
    // lacks, or whose art is broken): each is a plain panel where a picture belongs.
    const std::set<std::string>& PicturesDrawnWithoutArt() const { return withoutArt_; }

private:
    struct Item {
        platform::GameObject* object;
        int sortingOrder;
        float scale;
        bool clipped;
        platform::Rect clip;
        DrawMotion motion;
    };

    void Collect(platform::Host& host);
    void DrawItem(ImDrawList& list, const Item& item);
    void Note(bool fits, const platform::GameObject& object, std::string_view text);
    // The last item drawn that is an opaque, still, bare panel over the whole screen (whatever
    // was drawn before it is hidden); the item count when there is none.
    std::size_t ScreenCover(int width, int height) const;
    // An unnamed picture (or one without art) as a panel of the UI's look.
    void DrawPanel(ImDrawList& list, const Item& item, float x0, float y0, float x1, float y1, platform::Color color);
    // The OpenGL texture of a picture's texture, uploaded on first use.
    unsigned TextureFor(const std::shared_ptr<const platform::Texture>& texture);
    // Frees the uploads whose texture no picture holds any more.
    void FreeUnusedTextures();

    struct Upload {
        const platform::Texture* key;
        std::weak_ptr<const platform::Texture> owner;
        unsigned id;
    };
    std::vector<Upload> uploads_;

    ImGuiContext* context_ = nullptr;
    UiFont font_;
    PictureArt art_;
    std::set<std::string> withoutArt_;
    std::vector<Item> items_;
    std::vector<std::function<void(ImDrawList&)>> overlays_;
    int screenHeight_ = 0;
    double clock_ = 0.0;
    Stats stats_;
    std::vector<DrawnText> overflowing_;
    std::vector<DrawnText> drawnLabels_;
    std::vector<std::string> placeholders_;
};

}  // namespace desktop
