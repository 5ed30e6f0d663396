/*
 * Fits a target aspect into the screen and gives the result to a camera as its viewport. Reset
 * picks the camera and hands it to Adjust, which reads the current screen size, lets Viewport work
 * out the rectangle and applies it. When no camera or no usable size is found, the camera is left
 * as it was and a log line tells why.
 */
#include "data/AdjustAspect.h"

#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/Screen.h"

namespace {

// NaN fails the comparison and infinity fails isfinite, so neither reaches the divisions below.
bool Positive(float value) { return value > 0.0f && std::isfinite(value); }

}  // namespace

std::optional<platform::Rect> AdjustAspect::Viewport(float w, float h, float screenWidth, float screenHeight) {
    if (!Positive(w) || !Positive(h) || !Positive(screenWidth) || !Positive(screenHeight)) return std::nullopt;
    const float W = screenWidth;
    const float H = screenHeight;
    // Both ratios are the shorter side over the longer.
    const float targetRatio = w > h ? h / w : w / h;
    // The larger ratio belongs to the squarer shape. A 9:16 target (0.5625) on 1080 x 2400 (0.45)
    // keeps the full width and gets fh = 1920 / 2400 = 0.8; on 1536 x 2048 (0.75) it keeps the
    // full height and gets fw = 1152 / 1536 = 0.75.
    const float screenRatio = W > H ? H / W : W / H;
    float fw = 1.0f;
    float fh = 1.0f;
    if (targetRatio > screenRatio) {
        if (W > H) {
            fw = (H / h * w) / W;
        } else {
            fh = (W / w * h) / H;
        }
    } else if (w > h) {
        fh = (W / w * h) / H;
    } else if (w < h) {
        fw = (H / h * w) / W;
    }
    // Half of the unused share goes to each side: fh = 0.8 starts at y = 0.1.
    return platform::Rect{(1.0f - fw) / 2.0f, (1.0f - fh) / 2.0f, fw, fh};
}

void AdjustAspect::Adjust(platform::Camera* camera, float w, float h) {
    if (!camera) {
        platform::Log::Info("cameraが設定されていません。");
        return;
    }
    const int screenWidth = platform::Screen::Width();
    const int screenHeight = platform::Screen::Height();
    std::optional<platform::Rect> viewport =
        Viewport(w, h, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    if (!viewport) {
        platform::Log::Info("AdjustAspect: a target of " + std::to_string(w) + ":" + std::to_string(h) + " on a " +
                            std::to_string(screenWidth) + " x " + std::to_string(screenHeight) +
                            " screen cannot be fitted; the viewport stays");
        return;
    }
    camera->SetViewportRect(*viewport);
}

void AdjustAspect::Adjust(platform::GameObject* object, float w, float h) {
    platform::Camera* camera = object ? object->GetComponent<platform::Camera>() : nullptr;
    if (!camera) {
        platform::Log::Info(object ? object->Name() + "にCameraコンポーネントが付いていません。"
                                   : std::string("cameraが設定されていません。"));
        return;
    }
    Adjust(camera, w, h);
}

void AdjustAspect::Reset() {
    platform::Camera* camera = target ? target.Get() : GetComponent<platform::Camera>();
    Adjust(camera, width, height);
}
