#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Texture.h"

namespace platform {

// Downloads one PNG picture: a GET through the HTTP client (http and https only), with its own
// time-out and size cap, decoded on a worker thread once the header's sides are checked, and
// handed to the main thread as a texture. Cancel drops the answer, whenever it comes.
class ImageDownload {
public:
    // A picture server that accepts and never answers must not hold a dialog for long.
    static constexpr double DefaultTimeoutSeconds = 10.0;
    // Tests shorten it; a reset of the static state brings back the default.
    static double TimeoutSeconds();
    static void SetTimeoutSeconds(double seconds);
    // A news picture is a few hundred kilobytes; anything far larger is refused unread.
    static constexpr std::size_t MaxBytes = 4u << 20;
    // Sides above this are refused from the header, before any pixel is decoded.
    static constexpr int MaxSide = 2048;

    struct Result {
        std::shared_ptr<const Texture> texture;  // none on failure
        std::string error;                       // empty on success
        bool Ok() const { return texture != nullptr; }
    };
    using Completion = std::function<void(Result)>;

    // Starts the download; the completion runs on the main thread, never after Cancel. An
    // address that is not http or https sends nothing and fails on the next drain.
    static std::shared_ptr<ImageDownload> Start(std::string url, Completion completion);

    void Cancel() { cancelled_->store(true); }
    bool Cancelled() const { return cancelled_->load(); }
    bool Done() const { return done_->load(); }

    // http:// or https:// (either case).
    static bool AllowedUrl(std::string_view url);
    // The picture's sides from its header, then its pixels as RGBA; an error text for
    // anything that is not a picture, is empty or is over MaxSide on a side.
    static Result Decode(const std::uint8_t* bytes, std::size_t size);

private:
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> done_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace platform
