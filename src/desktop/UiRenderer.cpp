#include "desktop/UiRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "desktop/DropdownList.h"
#include "desktop/Utf8.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"

namespace desktop {
namespace {

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

enum class Align { Centre, Left };

ImU32 ToImColor(Color c, float alpha) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha));
}

// A press darkens a control's picture, as a toolkit's colour tint does; a locked control goes
// grey and half see-through, so it reads as out of reach whatever its colour.
Color Tint(Color c, const ui::Selectable* selectable) {
    if (!selectable || !selectable->IsActiveAndEnabled()) return c;
    constexpr float Dim = 0.78f;
    if (!selectable->IsInteractable()) {
        const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        auto mix = [grey](float v) { return (v * 0.25f + grey * 0.75f) * 0.85f; };
        return {mix(c.r), mix(c.g), mix(c.b), c.a * 0.55f};
    }
    if (selectable->IsPressed()) return {c.r * Dim, c.g * Dim, c.b * Dim, c.a};
    return c;
}

// The look's measures, in canvas units (1080 x 1920 reference pixels).
constexpr float ControlRadius = 22.0f;
constexpr float PanelRadius = 16.0f;
constexpr float ControlShadow = 7.0f;
constexpr float FrameShadow = 14.0f;
// Shadows are the backdrop's navy, not black, so they sit in the palette.
constexpr Color ShadowColor{0.02f, 0.04f, 0.09f, 0.38f};

// The pixel size a picture's art is rasterized at: its laid-out size (not a dialog's passing
// zoom, which scales the texture instead), rounded up to 4 px so a size that wobbles by a
// fraction keeps its texture.
int RasterSide(float pixels) { return std::max(4, static_cast<int>(std::ceil(pixels / 4.0f)) * 4); }

template <typename T>
T* Live(const platform::GameObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Lines of the text that fit the width, breaking at new lines and then at words.
std::vector<std::pair<const char*, const char*>> WrapLines(const ImFont& font, float size, float width, std::string_view text) {
    std::vector<std::pair<const char*, const char*>> lines;
    const float scale = size / font.FontSize;
    const char* s = text.data();
    const char* end = s + text.size();
    for (;;) {
        const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<std::size_t>(end - s)));
        if (!nl) nl = end;
        if (s == nl) lines.emplace_back(s, s);
        for (const char* ls = s; ls < nl;) {
            const char* we = width > 0.0f ? font.CalcWordWrapPositionA(scale, ls, nl, width) : nl;
            if (we <= ls) {
                // A glyph wider than the box still takes a line of its own.
                std::size_t i = 0;
                NextCodepoint(std::string_view(ls, static_cast<std::size_t>(nl - ls)), i);
                we = ls + i;
            }
            lines.emplace_back(ls, we);
            ls = we;
            while (ls < nl && *ls == ' ') ++ls;
        }
        if (nl == end) break;
        s = nl + 1;
    }
    return lines;
}

// Draws the text in the box; false when it did not fit the box's width (it had to wrap, or a
// glyph is wider than the box).
bool DrawText(ImDrawList& list, const ImFont& font, float size, ImVec2 min, ImVec2 max, ImU32 color, std::string_view text,
              Align align) {
    if (text.empty() || !(size > 0.0f)) return true;
    const auto lines = WrapLines(font, size, max.x - min.x, text);
    bool fits = lines.size() == static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    const float top = 0.5f * (min.y + max.y) - 0.5f * size * static_cast<float>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto [b, e] = lines[i];
        const float w = font.CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x;
        fits = fits && w <= max.x - min.x + 0.5f;
        const float x = align == Align::Centre ? 0.5f * (min.x + max.x - w) : min.x;
        list.AddText(&font, size, ImVec2(x, top + size * static_cast<float>(i)), color, b, e);
    }
    return fits;
}

// The children every game dialog opens and closes through, by their names in the dialog.
constexpr std::string_view DialogFrameName = "Frame";
constexpr std::string_view DialogBackFilterName = "Back Filter";

platform::Transform* DirectChild(platform::Transform& t, std::string_view name) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        if (t.GetChild(i)->GetGameObject().Name() == name) return t.GetChild(i);
    }
    return nullptr;
}

}  // namespace

UiRenderer::UiRenderer(const std::vector<std::string>& fontPaths) : font_(fontPaths) {
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    font_.Build(*io.Fonts);
    if (!ImGui_ImplOpenGL3_Init("#version 330 core") || !ImGui_ImplOpenGL3_CreateDeviceObjects()) {
        platform::Log::Error("UiRenderer: the ImGui OpenGL renderer does not start; the UI is not drawn");
    }
    if (previous) ImGui::SetCurrentContext(previous);
}

UiRenderer::~UiRenderer() {
    for (const Upload& upload : uploads_) glDeleteTextures(1, &upload.id);
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

void UiRenderer::Collect(platform::Host& host) {
    items_.clear();
    const platform::Vector2 screenCentre =
        platform::Vector2{static_cast<float>(host.ScreenWidth()), static_cast<float>(host.ScreenHeight())} * 0.5f;
    std::function<void(platform::Transform&, const ui::Canvas*, bool, Rect, DrawMotion)> walk = [&](platform::Transform& t, const ui::Canvas* canvas,
                                                                                                    bool clipped, Rect clip, DrawMotion motion) {
        platform::GameObject& o = t.GetGameObject();
        if (!o.IsAlive() || !o.ActiveInHierarchy()) return;
        // The nearest canvas up the tree decides the order, as it does for presses.
        if (const auto* own = o.GetComponent<ui::Canvas>()) canvas = own;
        // A dialog's frame animator moves the whole dialog but its back filter.
        const DrawMotion outer = motion;
        if (platform::Transform* frame = DirectChild(t, DialogFrameName)) {
            if (auto* animator = Live<platform::Animator>(frame->GetGameObject())) {
                const auto* frameRect = frame->GetGameObject().GetComponent<ui::RectTransform>();
                const auto* ownRect = o.GetComponent<ui::RectTransform>();
                const platform::Vector2 centre = frameRect ? frameRect->ScreenRect().Center()
                                               : ownRect   ? ownRect->ScreenRect().Center()
                                                           : screenCentre;
                motion = motion.Then(DialogMotion::PoseOf(animator), centre);
            }
        }
        if (canvas && o.GetComponent<ui::RectTransform>()) {
            items_.push_back({&o, canvas->SortingOrder(), canvas->ScaleFactor(), clipped, clip, motion});
            if (auto* label = Live<ui::Label>(o)) font_.Require(label->Text());
            if (auto* dropdown = Live<ui::Dropdown>(o)) {
                for (const std::string& option : dropdown->Options()) font_.Require(option);
            }
            if (auto* field = Live<ui::InputField>(o)) font_.Require(field->DisplayText());
        }
        if (auto* view = Live<ui::ScrollView>(o); view && view->Viewport()) {
            const Rect v = motion.Apply(view->Viewport()->ScreenRect());
            clip = clipped ? Intersect(clip, v) : v;
            clipped = true;
        }
        for (int i = 0; i < t.ChildCount(); ++i) {
            platform::Transform& child = *t.GetChild(i);
            DrawMotion childMotion = motion;
            if (child.GetGameObject().Name() == DialogBackFilterName) {
                if (auto* animator = Live<platform::Animator>(child.GetGameObject())) {
                    // The filter covers the screen behind the dialog: it fades, it does not grow.
                    childMotion = outer.Then({1.0f, DialogMotion::PoseOf(animator).alpha}, screenCentre);
                }
            }
            walk(child, canvas, clipped, clip, childMotion);
        }
    };
    for (platform::GameObject* root : host.Roots()) walk(root->GetTransform(), nullptr, false, {}, {});
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.sortingOrder < b.sortingOrder; });
}

void UiRenderer::Render(platform::Host& host, float realDt) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    stats_ = {};
    overflowing_.clear();
    drawnLabels_.clear();
    overlays_.clear();
    screenHeight_ = host.ScreenHeight();
    clock_ += realDt;
    withoutArt_.clear();
    Collect(host);
    ImGuiIO& io = ImGui::GetIO();
    if (font_.NeedsRebuild()) {
        font_.Build(*io.Fonts);
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    io.DisplaySize = ImVec2(static_cast<float>(host.ScreenWidth()), static_cast<float>(host.ScreenHeight()));
    io.DeltaTime = realDt > 0.0f ? realDt : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // What lies over a canvas (position bars, open lists) lies under the canvases above it.
    const auto flush = [&] {
        for (const auto& overlay : overlays_) overlay(list);
        overlays_.clear();
    };
    // A screen's opaque backdrop hides everything before it (the 3D scene too): the screen is
    // cleared to its colour instead, which a software renderer does at a fraction of the cost
    // of blending a full-screen quad, and nothing under it is drawn.
    const std::size_t cover = ScreenCover(host.ScreenWidth(), host.ScreenHeight());
    std::size_t first = 0;
    if (cover < items_.size()) {
        first = cover + 1;
        ++stats_.pictures;
    }
    for (std::size_t i = first; i < items_.size(); ++i) {
        if (i > first && items_[i].sortingOrder != items_[i - 1].sortingOrder) flush();
        DrawItem(list, items_[i]);
    }
    flush();
    ImGui::Render();
    glViewport(0, 0, host.ScreenWidth(), host.ScreenHeight());
    if (cover < items_.size()) {
        const Color c = items_[cover].object->GetComponent<ui::Picture>()->GetColor();
        glDisable(GL_SCISSOR_TEST);
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    overlays_.clear();
    FreeUnusedTextures();
    art_.EndFrame();
    stats_.uploadedTextures = static_cast<int>(uploads_.size());
    stats_.rasterized = art_.LastStats().rasterized;
    stats_.artTextures = art_.LastStats().textures;
    if (previous) ImGui::SetCurrentContext(previous);
}

bool UiRenderer::HidesScene(platform::Host& host) {
    Collect(host);
    return ScreenCover(host.ScreenWidth(), host.ScreenHeight()) < items_.size();
}

std::size_t UiRenderer::ScreenCover(int width, int height) const {
    for (std::size_t i = items_.size(); i-- > 0;) {
        const Item& item = items_[i];
        const platform::GameObject& o = *item.object;
        const auto* picture = Live<ui::Picture>(o);
        if (!picture || item.clipped || !picture->Sprite().empty() || picture->GetColor().a < 0.999f) continue;
        if (picture->GetKind() == ui::Picture::Kind::Filled && picture->FillAmount() < 1.0f) continue;
        // Only a bare panel: anything else on it draws as well.
        if (Live<ui::Label>(o) || Live<ui::RawImage>(o) || Live<ui::Selectable>(o) || Live<ui::ScrollView>(o)) continue;
        if (ui::CanvasGroup::AlphaAt(o) * item.motion.fade < 0.999f) continue;
        const Rect r = item.motion.Apply(o.GetComponent<ui::RectTransform>()->ScreenRect());
        if (r.x <= 0.5f && r.y <= 0.5f && r.XMax() >= static_cast<float>(width) - 0.5f && r.YMax() >= static_cast<float>(height) - 0.5f)
            return i;
    }
    return items_.size();
}

unsigned UiRenderer::TextureFor(const std::shared_ptr<const platform::Texture>& texture) {
    for (const Upload& upload : uploads_)
        if (upload.key == texture.get() && upload.owner.lock() == texture) return upload.id;
    const std::size_t expected = static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
    if (texture->width <= 0 || texture->height <= 0 || texture->rgba.size() != expected) return 0;
    const unsigned id = UploadRgbaTexture(texture->rgba.data(), texture->width, texture->height);
    uploads_.push_back({texture.get(), texture, id});
    return id;
}

void UiRenderer::FreeUnusedTextures() {
    std::erase_if(uploads_, [](const Upload& upload) {
        if (!upload.owner.expired()) return false;
        glDeleteTextures(1, &upload.id);
        return true;
    });
}

void UiRenderer::Note(bool fits, const platform::GameObject& object, std::string_view text) {
    if (fits) return;
    ++stats_.overflowingTexts;
    overflowing_.push_back({&object, std::string(text), 0.0f});
}

void UiRenderer::DrawPanel(ImDrawList& list, const Item& item, float x0, float y0, float x1, float y1, Color color) {
    const platform::GameObject& o = *item.object;
    const float alpha = ui::CanvasGroup::AlphaAt(o) * item.motion.fade;
    const ImVec2 a(x0, y0);
    const ImVec2 b(x1, y1);
    const float w = x1 - x0;
    const float h = y1 - y0;
    const float screenW = ImGui::GetIO().DisplaySize.x;
    const float screenH = static_cast<float>(screenHeight_);
    // Dim layers, screen backdrops and strips across the whole screen (headers, bands) stay flat
    // and square: they are the screen, not a card on it.
    if (o.Name() == DialogBackFilterName || w >= 0.98f * screenW || h >= 0.98f * screenH || w * h >= 0.8f * screenW * screenH ||
        color.a < 0.05f) {
        list.AddRectFilled(a, b, ToImColor(color, alpha));
        return;
    }
    const float unit = item.scale * item.motion.zoom;
    const auto* selectable = o.GetComponent<ui::Selectable>();
    const bool control = selectable && selectable->IsActiveAndEnabled();
    const bool frame = o.Name() == DialogFrameName;
    const float radius = std::min((control || frame ? ControlRadius : PanelRadius) * unit, 0.5f * std::min(w, h));
    if (control || frame) {
        // A pressed or locked control sits low: its shadow shrinks to a rim.
        const bool raised = !control || (selectable->IsInteractable() && !selectable->IsPressed());
        const float drop = (frame ? FrameShadow : raised ? ControlShadow : ControlShadow * 0.3f) * unit;
        Color shadow = ShadowColor;
        shadow.a *= std::min(1.0f, color.a);
        // Only the part of the shadow that shows below the body is filled: a software renderer
        // pays for every pixel blended.
        const float band = std::min(h, radius + drop);
        list.AddRectFilled(ImVec2(a.x, b.y + drop - band), ImVec2(b.x, b.y + drop), ToImColor(shadow, alpha), radius,
                           ImDrawFlags_RoundCornersBottom);
    }
    list.AddRectFilled(a, b, ToImColor(color, alpha), radius);
    if (control) {
        // A soft light along the top edge, as on a moulded key.
        const Color light{1.0f, 1.0f, 1.0f, 0.2f * color.a};
        list.AddRectFilled(a, ImVec2(b.x, a.y + std::min(h * 0.22f, radius)), ToImColor(light, alpha), radius, ImDrawFlags_RoundCornersTop);
    }
}

void UiRenderer::DrawItem(ImDrawList& list, const Item& item) {
    const platform::GameObject& o = *item.object;
    const auto* rect = o.GetComponent<ui::RectTransform>();
    const DrawMotion& motion = item.motion;
    const float alpha = ui::CanvasGroup::AlphaAt(o) * motion.fade;
    if (!rect || alpha <= 0.0f) return;
    const float h = static_cast<float>(screenHeight_);
    auto top = [h](Rect r) { return std::pair{ImVec2(r.x, h - r.YMax()), ImVec2(r.XMax(), h - r.y)}; };
    const Rect r = motion.Apply(rect->ScreenRect());
    // Nothing of an item outside the screen or its list's view shows (a margin keeps the edge of
    // a shadow): it is not drawn, nor its art made, until it scrolls in.
    const float margin = FrameShadow * item.scale * motion.zoom;
    const Rect reach{r.x - margin, r.y - margin, r.width + 2.0f * margin, r.height + 2.0f * margin};
    const Rect screen{0.0f, 0.0f, ImGui::GetIO().DisplaySize.x, h};
    const Rect seen = Intersect(reach, item.clipped ? Intersect(item.clip, screen) : screen);
    if (seen.width <= 0.0f || seen.height <= 0.0f) return;
    const auto [a, b] = top(r);
    if (item.clipped) {
        const auto [ca, cb] = top(item.clip);
        list.PushClipRect(ca, cb, true);
    }
    const ImFont& font = *font_.Font();
    const auto* selectable = o.GetComponent<ui::Selectable>();
    Color panel = Color::White();

    bool drewArt = false;
    if (auto* picture = Live<ui::Picture>(o)) {
        // A named picture is its art under the picture's colour (the toolkit's tint); a filled
        // one shows its share from the left, of the panel or of the art.
        panel = Tint(picture->GetColor(), selectable);
        const float share =
            picture->GetKind() == ui::Picture::Kind::Filled ? std::clamp(picture->FillAmount(), 0.0f, 1.0f) : 1.0f;
        const ImVec2 end(a.x + (b.x - a.x) * share, b.y);
        unsigned art = 0;
        if (const std::string& sprite = picture->Sprite(); !sprite.empty()) {
            const Rect laidOut = rect->ScreenRect();
            art = art_.TextureFor(sprite, RasterSide(laidOut.width), RasterSide(laidOut.height));
            if (art == 0) withoutArt_.insert(sprite);
        }
        if (art != 0) {
            if (end.x > a.x) {
                list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(art)), a, end, ImVec2(0, 0), ImVec2(share, 1),
                              ToImColor(panel, alpha));
            }
            drewArt = true;
            ++stats_.art;
        } else if (end.x > a.x) {
            DrawPanel(list, item, a.x, a.y, end.x, end.y, panel);
        }
        ++stats_.pictures;
    }
    if (auto* raw = Live<ui::RawImage>(o)) {
        panel = raw->GetColor();
        const unsigned id = raw->GetTexture() ? TextureFor(raw->GetTexture()) : 0;
        if (id != 0) {
            // The backend takes the texture id as ImGui's texture handle.
            list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id)), a, b, ImVec2(0, 0), ImVec2(1, 1),
                          ToImColor(panel, alpha));
            ++stats_.textured;
        } else {
            list.AddRectFilled(a, b, ToImColor(panel, alpha));
        }
        ++stats_.pictures;
    }
    // Edges a shade darker than the panel, so controls read as controls on a flat panel.
    const ImU32 edge = ToImColor({panel.r * 0.55f, panel.g * 0.55f, panel.b * 0.55f, std::max(panel.a, 0.6f)}, alpha);
    const float line = std::max(1.0f, 2.0f * item.scale * motion.zoom);
    const float controlText = std::max(1.0f, r.height * 0.5f);
    if (Live<ui::Button>(o)) {
        // Art draws its own edge; a panel button gets one a shade darker, round like its body.
        if (!drewArt) list.AddRect(a, b, edge, std::min(ControlRadius * item.scale * motion.zoom, 0.5f * std::min(r.width, r.height)), 0, line);
        ++stats_.controls;
    }
    if (auto* toggle = Live<ui::Toggle>(o)) {
        const float side = std::min(r.height * 0.7f, r.width);
        const ImVec2 bmin(a.x + side * 0.2f, 0.5f * (a.y + b.y) - side * 0.5f);
        const ImVec2 bmax(bmin.x + side, bmin.y + side);
        list.AddRectFilled(bmin, bmax, ToImColor(Tint(Color::White(), toggle), alpha), side * 0.2f);
        list.AddRect(bmin, bmax, ToImColor({0.2f, 0.2f, 0.2f, 1}, alpha), side * 0.2f, 0, line);
        if (toggle->IsOn()) {
            const ImVec2 p0(bmin.x + side * 0.2f, bmin.y + side * 0.5f);
            const ImVec2 p1(bmin.x + side * 0.42f, bmin.y + side * 0.75f);
            const ImVec2 p2(bmin.x + side * 0.8f, bmin.y + side * 0.25f);
            const ImU32 check = ToImColor({0.1f, 0.55f, 0.2f, 1}, alpha);
            list.AddLine(p0, p1, check, side * 0.14f);
            list.AddLine(p1, p2, check, side * 0.14f);
        }
        ++stats_.controls;
    }
    if (auto* dropdown = Live<ui::Dropdown>(o)) {
        const float pad = r.height * 0.2f;
        Note(DrawText(list, font, controlText, ImVec2(a.x + pad, a.y), ImVec2(b.x - r.height, b.y), ToImColor({0.1f, 0.1f, 0.1f, 1}, alpha),
                      dropdown->CaptionText(), Align::Left), o, dropdown->CaptionText());
        const float cx = b.x - r.height * 0.5f;
        const float cy = 0.5f * (a.y + b.y);
        const float s = r.height * 0.15f;
        list.AddTriangleFilled(ImVec2(cx - s, cy - s * 0.5f), ImVec2(cx + s, cy - s * 0.5f), ImVec2(cx, cy + s * 0.7f),
                               ToImColor({0.2f, 0.2f, 0.2f, 1}, alpha));
        if (dropdown->IsExpanded()) {
            // The open list lies over everything else, like the toolkit's pop-up list.
            overlays_.push_back([this, dropdown, alpha, top, controlText, motion, &font](ImDrawList& l) {
                const Rect listRect = motion.Apply(DropdownList::ListRect(*dropdown));
                const auto [la, lb] = top(listRect);
                l.AddRectFilled(la, lb, ToImColor(Color::White(), alpha));
                // A long list shows the entries that fit, scrolled, with a bar for where it is.
                l.PushClipRect(la, lb, true);
                const int count = static_cast<int>(dropdown->Options().size());
                const int visible = DropdownList::VisibleCount(*dropdown);
                const float scroll = DropdownList::Scroll(*dropdown);
                const int first = static_cast<int>(std::floor(scroll));
                for (int i = first; i < std::min(count, first + visible + 1); ++i) {
                    const auto [ea, eb] = top(motion.Apply(DropdownList::EntryRect(*dropdown, i)));
                    if (i == dropdown->Value()) l.AddRectFilled(ea, eb, ToImColor({0.8f, 0.88f, 1.0f, 1}, alpha));
                    Note(DrawText(l, font, controlText, ImVec2(ea.x + controlText * 0.4f, ea.y), eb, ToImColor({0.1f, 0.1f, 0.1f, 1}, alpha),
                                  dropdown->Options()[static_cast<std::size_t>(i)], Align::Left), dropdown->GetGameObject(), dropdown->Options()[static_cast<std::size_t>(i)]);
                }
                if (visible < count) {
                    const float thick = std::max(4.0f, controlText * 0.25f);
                    const float len = listRect.height * static_cast<float>(visible) / static_cast<float>(count);
                    const float share = scroll / static_cast<float>(count - visible);
                    const float y = listRect.YMax() - len - (listRect.height - len) * share;
                    const auto [ba, bb] = top(Rect{listRect.XMax() - thick, y, thick, len});
                    l.AddRectFilled(ba, bb, ToImColor({0.4f, 0.4f, 0.4f, 0.8f}, alpha), thick * 0.5f);
                }
                l.PopClipRect();
                l.AddRect(la, lb, ToImColor({0.3f, 0.3f, 0.3f, 1}, alpha));
            });
        }
        ++stats_.controls;
    }
    if (auto* field = Live<ui::InputField>(o)) {
        std::string shown = field->DisplayText();
        // The caret blinks twice a second while the field has the keyboard.
        if (field->IsFocused() && std::fmod(clock_, 1.0) < 0.5) shown += "|";
        Note(DrawText(list, font, controlText, ImVec2(a.x + r.height * 0.2f, a.y), b, ToImColor({0.1f, 0.1f, 0.1f, 1}, alpha), shown,
                      Align::Left), o, shown);
        ++stats_.controls;
    }
    if (auto* label = Live<ui::Label>(o)) {
        // The label model has no alignment: centred suits its use in buttons, banners and counters.
        const float size = static_cast<float>(label->FontSize()) * item.scale * motion.zoom;
        Note(DrawText(list, font, size, a, b, ToImColor(label->GetColor(), alpha), label->Text(), Align::Centre), o, label->Text());
        if (!label->Text().empty()) drawnLabels_.push_back({&o, label->Text(), size});
        ++stats_.labels;
    }
    if (auto* view = Live<ui::ScrollView>(o); view && view->Content() && view->Viewport()) {
        const Rect v = motion.Apply(view->Viewport()->ScreenRect());
        const Rect c = motion.Apply(view->Content()->ScreenRect());
        const float thick = 6.0f * item.scale * motion.zoom;
        const ImU32 barColor = ToImColor({0.4f, 0.4f, 0.4f, 0.6f}, alpha);
        overlays_.push_back([=](ImDrawList& l) {
            if (view->Vertical() && c.height > v.height + 0.5f) {
                const float len = v.height * v.height / c.height;
                const float y = v.y + (v.height - len) * std::clamp(view->VerticalNormalizedPosition(), 0.0f, 1.0f);
                const auto [ba, bb] = top(Rect{v.XMax() - thick, y, thick, len});
                l.AddRectFilled(ba, bb, barColor, thick * 0.5f);
            }
            if (view->Horizontal() && c.width > v.width + 0.5f) {
                const float len = v.width * v.width / c.width;
                const float x = v.x + (v.width - len) * std::clamp(view->HorizontalNormalizedPosition(), 0.0f, 1.0f);
                const auto [ba, bb] = top(Rect{x, v.y, len, thick});
                l.AddRectFilled(ba, bb, barColor, thick * 0.5f);
            }
        });
    }
    if (item.clipped) list.PopClipRect();
}

}  // namespace desktop
