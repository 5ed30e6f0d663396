#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "desktop/PictureTable.h"
#include "desktop/Screenshot.h"
#include "desktop/SvgPicture.h"

namespace desktop {

// A new OpenGL texture of RGBA rows (top row first), linearly filtered and clamped at its
// edges, as the UI draws pictures; needs a current context.
unsigned UploadRgbaTexture(const std::uint8_t* rgba, int width, int height);

// The game's pictures as drawn: each name of the picture table filled into its SVG template,
// parsed once, and rasterized into an OpenGL texture at the pixel size it is drawn at. A
// texture is kept per (picture, size), so a steady screen makes none; textures not drawn for a
// while go once the held ones pass a budget. The table and the templates come from the asset
// folder; a broken row or template is logged once and its picture has no art.
// Needs a current OpenGL context from the first texture on.
class PictureArt {
public:
    // Texture memory kept beyond what the current frame draws (a few full screens of pictures).
    static constexpr std::size_t TextureBudgetBytes = std::size_t{96} << 20;
    // Rasters are never made larger than this on a side.
    static constexpr int MaxSide = 2048;

    struct Stats {
        // Rasters made since the last EndFrame.
        int rasterized = 0;
        // Textures held and their bytes.
        int textures = 0;
        std::size_t bytes = 0;
    };

    PictureArt() = default;
    ~PictureArt();
    PictureArt(const PictureArt&) = delete;
    PictureArt& operator=(const PictureArt&) = delete;

    // The table from the asset folder, read on the first call.
    const PictureTable& Table();
    // Uses this table text instead of the asset folder's (tests).
    void LoadTable(std::string_view text);

    // The picture has a row and its document parses.
    bool HasArt(std::string_view name);
    // The picture's art at width x height pixels (the texture's own size; drawing may scale
    // it); 0 when it has no art.
    unsigned TextureFor(std::string_view name, int width, int height);
    // The picture's art as pixels, without the graphics card; empty when it has no art.
    Image Rasterize(std::string_view name, int width, int height);

    // Closes a frame: counts what is held and lets go of the textures past the budget, the
    // longest undrawn first.
    void EndFrame();
    const Stats& LastStats() const { return stats_; }

private:
    const SvgPicture* Document(std::string_view name);
    std::optional<std::string> Template(const std::string& file);

    struct Held {
        unsigned id = 0;
        std::size_t bytes = 0;
        long long lastFrame = 0;
    };

    PictureTable table_;
    bool tableLoaded_ = false;
    std::unordered_map<std::string, std::optional<std::string>> templates_;
    // A null document is a picture whose art failed (logged once).
    std::unordered_map<std::string, std::unique_ptr<SvgPicture>> documents_;
    std::unordered_map<std::string, Held> textures_;
    std::size_t bytes_ = 0;
    long long frame_ = 0;
    Stats stats_;
    int rasterized_ = 0;
};

}  // namespace desktop
