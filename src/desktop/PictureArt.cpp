/*
 * Turns a picture name into a texture through three caches filled on demand: template texts by
 * file, parsed documents by picture, textures by picture and pixel size. TextureFor goes through
 * Rasterize to Document, which draws on Table and Template. A template or document that fails is
 * cached like a good one, so it is not tried again every frame. EndFrame has to close each frame,
 * because the counter it advances is what tells textures in use from old ones.
 */
#include "desktop/PictureArt.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace desktop {
namespace {

// The cache's key: the picture's name and its pixel size.
std::string Key(std::string_view name, int width, int height) {
    // "ball" at 64 by 32 becomes "ball@64x32", so each size of a picture has its own entry.
    std::string key(name);
    key += '@';
    key += std::to_string(width);
    key += 'x';
    key += std::to_string(height);
    return key;
}

}  // namespace

unsigned UploadRgbaTexture(const std::uint8_t* rgba, int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Only level 0 is uploaded, and OpenGL's default minifying filter expects mipmaps; without
    // this setting the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

PictureArt::~PictureArt() {
    for (const auto& [key, held] : textures_) glDeleteTextures(1, &held.id);
}

const PictureTable& PictureArt::Table() {
    if (!tableLoaded_) {
        // Set before the read, so a missing file leaves the table empty and is not looked for
        // again.
        tableLoaded_ = true;
        if (const std::optional<std::string> text = platform::Resources::LoadText(PictureTable::AssetPath)) table_.Load(*text);
    }
    return table_;
}

void PictureArt::LoadTable(std::string_view text) {
    table_ = PictureTable{};
    table_.Load(text);
    tableLoaded_ = true;
    // Documents were filled from the old rows, failures included, so each name has to be looked up
    // again. Templates stay, as they depend on the file alone.
    documents_.clear();
}

std::optional<std::string> PictureArt::Template(const std::string& file) {
    if (auto it = templates_.find(file); it != templates_.end()) return it->second;
    std::optional<std::string> text = platform::Resources::LoadText(file);
    if (!text) platform::Log::Error("PictureArt: no template at '" + file + "'");
    // An empty optional is stored too; it marks a file already tried and keeps the error from
    // repeating.
    return templates_.emplace(file, std::move(text)).first->second;
}

// A name without a row gets a null document and no log line. The pointer stays valid while the map
// grows, until LoadTable clears it.
const SvgPicture* PictureArt::Document(std::string_view name) {
    if (name.empty()) return nullptr;
    const std::string key(name);
    if (auto it = documents_.find(key); it != documents_.end()) return it->second.get();
    std::unique_ptr<SvgPicture> document;
    if (const PictureTable::Entry* entry = Table().Find(name)) {
        if (const std::optional<std::string> svg = Template(entry->file)) {
            std::string missing;
            std::string error;
            if (const std::optional<std::string> filled = PictureTable::Fill(*svg, entry->parameters, &missing); !filled) {
                platform::Log::Error("PictureArt: '" + key + "' gives no value for '" + missing + "' of " + entry->file);
            } else if (document = SvgPicture::Parse(*filled, &error); !document) {
                platform::Log::Error("PictureArt: '" + key + "' (" + entry->file + ") is no SVG: " + error);
            }
        }
    }
    return documents_.emplace(key, std::move(document)).first->second.get();
}

bool PictureArt::HasArt(std::string_view name) { return Document(name) != nullptr; }

Image PictureArt::Rasterize(std::string_view name, int width, int height) {
    const SvgPicture* document = Document(name);
    if (!document) return {};
    ++rasterized_;
    return document->Rasterize(std::clamp(width, 1, MaxSide), std::clamp(height, 1, MaxSide));
}

unsigned PictureArt::TextureFor(std::string_view name, int width, int height) {
    // Clamped before the key is made, so requests for 3000 and 2048 pixels share one texture.
    width = std::clamp(width, 1, MaxSide);
    height = std::clamp(height, 1, MaxSide);
    std::string key = Key(name, width, height);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastFrame = frame_;
        return it->second.id;
    }
    const Image image = Rasterize(name, width, height);
    if (image.rgba.empty()) return 0;
    const Held held{UploadRgbaTexture(image.rgba.data(), image.width, image.height), image.rgba.size(), frame_};
    bytes_ += held.bytes;
    textures_.emplace(std::move(key), held);
    return held.id;
}

void PictureArt::EndFrame() {
    if (bytes_ > TextureBudgetBytes) {
        std::vector<std::pair<long long, std::string>> byAge;
        for (const auto& [key, held] : textures_) {
            // A texture drawn in this frame has lastFrame equal to frame_ and is spared, even when
            // such textures alone exceed the budget.
            if (held.lastFrame < frame_) byAge.emplace_back(held.lastFrame, key);
        }
        std::sort(byAge.begin(), byAge.end());
        for (const auto& [age, key] : byAge) {
            // With 100 MiB held and old textures of 3 MiB each, two go (97, then 94) and the rest
            // stay.
            if (bytes_ <= TextureBudgetBytes) break;
            const auto it = textures_.find(key);
            glDeleteTextures(1, &it->second.id);
            bytes_ -= it->second.bytes;
            textures_.erase(it);
        }
    }
    stats_.rasterized = rasterized_;
    stats_.textures = static_cast<int>(textures_.size());
    stats_.bytes = bytes_;
    rasterized_ = 0;
    ++frame_;
}

}  // namespace desktop
