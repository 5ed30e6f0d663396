#include "platform/ImageDownload.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include <cstdlib>

namespace {

// No single allocation of the decoder may pass this: a few kilobytes of crafted PNG can claim
// a chunk of gigabytes, or inflate to far more than any picture within the side limit needs
// (2048 x 2048 RGBA is 16 MiB). The decoder takes a refused allocation as a failed picture.
constexpr std::size_t DecoderAllocationCap = 64u << 20;

void* CappedMalloc(std::size_t size) { return size > DecoderAllocationCap ? nullptr : std::malloc(size); }
void* CappedRealloc(void* p, std::size_t size) { return size > DecoderAllocationCap ? nullptr : std::realloc(p, size); }

}  // namespace

// The decoder is compiled here, private to this file, for PNG only: less of it open to
// downloaded bytes, and fuzz builds instrument it. Its JPEG reader is left out: fuzzing found
// it reading past a table on crafted files.
#define STBI_MALLOC(size) CappedMalloc(size)
#define STBI_REALLOC(p, size) CappedRealloc(p, size)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

#include "platform/HttpClient.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/StaticState.h"
#include "platform/WorkerTasks.h"

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

double g_timeoutSeconds = ImageDownload::DefaultTimeoutSeconds;
const bool g_registered = StaticState::Register([] { g_timeoutSeconds = ImageDownload::DefaultTimeoutSeconds; });

// The sides a PNG's header declares, read straight from its first chunk: the decoder's own
// header check refuses huge sides without saying why.
bool PngSides(const std::uint8_t* bytes, std::size_t size, std::uint32_t& width, std::uint32_t& height) {
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24 || !std::equal(Signature, Signature + 8, bytes)) return false;
    const auto be32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
               static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}

// A PNG with an empty data chunk: no encoder writes one, and the decoder copies from a null
// buffer for it (undefined behaviour, though harmless in practice), so such files are refused.
bool HasEmptyPngData(const std::uint8_t* bytes, std::size_t size) {
    std::size_t at = 8;
    // Each chunk: its length, its type, the data and a check sum; a cut-off file is left to
    // the decoder, which refuses it.
    while (at + 8 <= size) {
        const std::uint32_t length = static_cast<std::uint32_t>(bytes[at]) << 24 |
                                     static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
                                     static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        const std::uint8_t* type = bytes + at + 4;
        if (length == 0 && std::equal(type, type + 4, "IDAT")) return true;
        if (std::equal(type, type + 4, "IEND") || length > size - at - 8) return false;
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

std::string SidesError(long long width, long long height) {
    return "picture sides " + std::to_string(width) + " x " + std::to_string(height) + " over " +
           std::to_string(ImageDownload::MaxSide);
}

}  // namespace

double ImageDownload::TimeoutSeconds() {
    (void)g_registered;
    return g_timeoutSeconds;
}

void ImageDownload::SetTimeoutSeconds(double seconds) { g_timeoutSeconds = seconds > 0.0 ? seconds : DefaultTimeoutSeconds; }

bool ImageDownload::AllowedUrl(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

ImageDownload::Result ImageDownload::Decode(const std::uint8_t* bytes, std::size_t size) {
    Result result;
    if (!bytes || size == 0) {
        result.error = "empty picture";
        return result;
    }
    if (size > MaxBytes || size > static_cast<std::size_t>(INT_MAX)) {
        result.error = "picture larger than " + std::to_string(MaxBytes) + " bytes";
        return result;
    }
    std::uint32_t pngWidth = 0, pngHeight = 0;
    if (PngSides(bytes, size, pngWidth, pngHeight) && (pngWidth > static_cast<std::uint32_t>(MaxSide) ||
                                                       pngHeight > static_cast<std::uint32_t>(MaxSide))) {
        result.error = SidesError(pngWidth, pngHeight);
        return result;
    }
    if (PngSides(bytes, size, pngWidth, pngHeight) && HasEmptyPngData(bytes, size)) {
        result.error = "picture with an empty data chunk";
        return result;
    }
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
        result.error = std::string("not a picture: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return result;
    }
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        result.error = SidesError(width, height);
        return result;
    }
    int w = 0, h = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (!pixels) {
        result.error = std::string("picture cannot be decoded: ") +
                       (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return result;
    }
    // The header may disagree with the pixel data; the decoded sides are the ones kept.
    if (w <= 0 || h <= 0 || w > MaxSide || h > MaxSide) {
        stbi_image_free(pixels);
        result.error = "picture sides over " + std::to_string(MaxSide);
        return result;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = w;
    texture->height = h;
    texture->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    result.texture = std::move(texture);
    return result;
}

std::shared_ptr<ImageDownload> ImageDownload::Start(std::string url, Completion completion) {
    auto download = std::make_shared<ImageDownload>();
    auto cancelled = download->cancelled_;
    auto done = download->done_;
    auto finish = std::make_shared<Completion>(std::move(completion));
    // Runs on the main thread: the answer, unless cancelled meanwhile.
    auto deliver = [cancelled, done, finish](Result result) {
        done->store(true);
        if (cancelled->load() || !*finish) return;
        (*finish)(std::move(result));
    };
    if (!AllowedUrl(url)) {
        MainThreadDispatcher::Post([deliver] { deliver(Result{nullptr, "only http and https pictures are downloaded"}); });
        return download;
    }
    HttpRequest request;
    request.method = "GET";
    request.url = std::move(url);
    request.timeoutSeconds = TimeoutSeconds();
    request.maxBodyBytes = MaxBytes;
    HttpClient::Send(std::move(request), [cancelled, deliver](HttpResponse response) {
        if (cancelled->load()) return deliver(Result{});
        if (response.Failed()) return deliver(Result{nullptr, response.error.empty() ? "download failed" : response.error});
        // Decoding a large picture takes a while: off the main thread.
        auto body = std::make_shared<std::vector<std::uint8_t>>(std::move(response.body));
        WorkerTasks::Run([cancelled, deliver, body] {
            Result result = cancelled->load() ? Result{} : Decode(body->data(), body->size());
            MainThreadDispatcher::Post([deliver, result = std::move(result)]() mutable { deliver(std::move(result)); });
        });
    });
    return download;
}

}  // namespace platform
