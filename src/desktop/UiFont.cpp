/*
 * Loads one font file into memory and bakes from it just the characters that labels need. The
 * constructor takes the first readable path and seeds the glyph set, Require adds the characters
 * of a text and marks the font dirty when one is new, and Build bakes the set into the atlas and
 * clears the mark. Empty font data is the shared sign that the built-in font is in use.
 */
#include "desktop/UiFont.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include <fstream>

#include "desktop/Utf8.h"
#include "platform/Log.h"

namespace desktop {
namespace {

static_assert(sizeof(ImWchar) == sizeof(unsigned short), "the atlas ranges are 16-bit code points");

// Always in the atlas: Latin with its accents, general punctuation, CJK punctuation with the
// kana, and the full-width forms.
constexpr char32_t BaseRanges[][2] = {{0x20, 0x7E}, {0xA0, 0xFF}, {0x2000, 0x206F}, {0x3000, 0x30FF}, {0xFF00, 0xFFEF}, {0xFFFD, 0xFFFD}};

}  // namespace

std::vector<std::string> UiFont::DefaultPaths() {
    return {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJKjp-Regular.otf",
            "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc"};
}

UiFont::UiFont(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) {
        // Opening at the end makes tellg return the file's size; the seek below goes back to the
        // start before reading.
        std::ifstream in(p, std::ios::binary | std::ios::ate);
        if (!in) continue;
        const std::streamsize size = in.tellg();
        if (size <= 0) continue;
        data_.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        // A failed read empties the buffer, so the loop moves on to the next path.
        if (!in.read(reinterpret_cast<char*>(data_.data()), size)) data_.clear();
        if (!data_.empty()) {
            path_ = p;
            break;
        }
    }
    if (data_.empty()) {
        std::string tried;
        for (const std::string& p : paths) tried += (tried.empty() ? "" : ", ") + p;
        platform::Log::Error("UiFont: no Japanese/Chinese font (looked for " + (tried.empty() ? std::string("none") : tried) +
                             "); labels use the built-in font, which shows Latin letters only (install fonts-noto-cjk)");
        return;
    }
    platform::Log::Info("UiFont: labels use " + path_);
    for (const auto& r : BaseRanges) {
        for (char32_t c = r[0]; c <= r[1]; ++c) glyphs_.insert(c);
    }
}

void UiFont::Require(std::string_view utf8) {
    if (data_.empty()) return;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodepoint(utf8, i);
        // The atlas holds 16-bit code points; beyond them (emoji) a box is drawn.
        if (c < 0x20 || c > 0xFFFF) continue;
        // Only a character new to the set makes a rebuild necessary, so repeating the same text
        // costs no new bake.
        if (glyphs_.insert(c).second) dirty_ = true;
    }
}

// Answers for the atlas as last built: a character added by Require since then is not found until
// the next Build.
bool UiFont::HasGlyph(char32_t c) const {
    return font_ && c <= 0xFFFF && font_->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
}

void UiFont::Build(ImFontAtlas& atlas) {
    // Clearing destroys the atlas's fonts, so a font pointer kept from an earlier Build is no
    // longer valid.
    atlas.Clear();
    dirty_ = false;
    if (data_.empty()) {
        font_ = atlas.AddFontDefault();
        atlas.Build();
        return;
    }
    ranges_.clear();
    // Joins consecutive code points into first and last pairs, which needs them in ascending
    // order: 0x4E00, 0x4E01 and 0x4E03 become 0x4E00-0x4E01 and 0x4E03-0x4E03.
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        const char32_t first = *it;
        char32_t last = first;
        for (++it; it != glyphs_.end() && *it == last + 1; ++it) last = *it;
        ranges_.push_back(static_cast<ImWchar>(first));
        ranges_.push_back(static_cast<ImWchar>(last));
    }
    // ImGui reads the ranges up to a zero, and reads them during Build through the pointer it was
    // given, so the list must live until then.
    ranges_.push_back(0);
    ImFontConfig config;
    // The bytes belong to data_ and are used again by the next Build, so the atlas must not free
    // them.
    config.FontDataOwnedByAtlas = false;
    config.FontNo = 0;  // the collection's first face, the Japanese one (it carries the Chinese characters too)
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    font_ = atlas.AddFontFromMemoryTTF(data_.data(), static_cast<int>(data_.size()), BakedSize, &config, ranges_.data());
    if (!font_ || !atlas.Build()) {
        platform::Log::Error("UiFont: " + path_ + " cannot be baked; labels use the built-in font");
        // With the data gone, later calls to Build go straight to the built-in font and Require
        // returns at once.
        data_.clear();
        atlas.Clear();
        font_ = atlas.AddFontDefault();
        atlas.Build();
    }
}

}  // namespace desktop
