#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace desktop {

// The labels' font: a Japanese- and Chinese-capable face (Noto Sans CJK) baked into Dear
// ImGui's atlas. A CJK font holds tens of thousands of glyphs, far too many to bake at once,
// so the atlas holds Latin, punctuation and kana from the start and grows with every text the
// UI shows: texts are noted before a frame is drawn, and new characters rebuild the atlas.
// Without the font, ImGui's built-in font stands in (Latin only), with a log line saying so.
class UiFont {
public:
    // Pixel height glyphs are baked at; labels of other sizes scale from it.
    static constexpr float BakedSize = 40.0f;
    static std::vector<std::string> DefaultPaths();

    // Tries each path in turn.
    explicit UiFont(const std::vector<std::string>& paths);

    bool HasCjkFace() const { return !data_.empty(); }
    const std::string& Path() const { return path_; }
    // Notes the characters of a text for the atlas.
    void Require(std::string_view utf8);
    // True when a noted character is not in the atlas yet.
    bool NeedsRebuild() const { return dirty_; }
    // Bakes the atlas again with every character noted so far (the ImGui context must be
    // current; the caller uploads the new texture).
    void Build(ImFontAtlas& atlas);
    ImFont* Font() const { return font_; }
    // The atlas as last built has the character (not the fallback box).
    bool HasGlyph(char32_t c) const;
    std::size_t GlyphCount() const { return glyphs_.size(); }

private:
    std::vector<unsigned char> data_;
    std::string path_;
    std::set<char32_t> glyphs_;
    std::vector<unsigned short> ranges_;
    bool dirty_ = true;
    ImFont* font_ = nullptr;
};

}  // namespace desktop
