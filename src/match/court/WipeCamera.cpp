#include "match/court/WipeCamera.h"

#include "platform/Log.h"
#include "platform/Screen.h"

void WipeCamera::AspectSet() {
    const float designW = width;
    const float designH = height;
    const float screenW = static_cast<float>(platform::Screen::Width());
    const float screenH = static_cast<float>(platform::Screen::Height());
    if (!(designW > 0.0f && designH > 0.0f && screenW > 0.0f && screenH > 0.0f)) {
        // A window minimised to nothing or a broken scene value: keep the last viewport.
        platform::Log::Error("WipeCamera: no aspect to fit (design " + std::to_string(designW) + " x " +
                             std::to_string(designH) + ", screen " + std::to_string(screenW) + " x " +
                             std::to_string(screenH) + ")");
        return;
    }

    const float designRatio = designW > designH ? designH / designW : designW / designH;
    const float screenRatio = screenW > screenH ? screenH / screenW : screenW / screenH;
    // Narrow the side along which the design is shorter than the screen.
    const platform::Vector2 fitWidth{screenH / designH * designW / screenW, 1.0f};
    const platform::Vector2 fitHeight{1.0f, screenW / designW * designH / screenH};
    platform::Vector2 factors;
    if (designRatio > screenRatio)
        factors = screenW > screenH ? fitWidth : fitHeight;
    else if (designW > designH)
        factors = fitHeight;
    else if (designW < designH)
        factors = fitWidth;
    else
        // A square design on a square screen: it fills the screen.
        factors = {1.0f, 1.0f};

    float w, h;
    if (factors.x > factors.y) {
        w = defaultWidth;
        h = factors.y * defaultHeight;
    } else {
        w = factors.x * defaultWidth;
        h = defaultHeight;
    }
    changeAspect = {w, h};

    // A short inset slides its offset towards the middle so it stays on the screen.
    float dy = differenceY;
    if (h < 0.5f) {
        const float pull = (0.5f - h) * 0.5f;
        if (dy > 0.0f)
            dy -= pull;
        else if (dy < 0.0f)
            dy += pull;
    }
    if (camera) camera->SetViewportRect({differenceX + (1.0f - w) * 0.5f, dy + (1.0f - h) * 0.5f, w, h});
}
