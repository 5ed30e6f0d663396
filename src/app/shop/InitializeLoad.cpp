/*
 * Drives the cover's fade: Initialize shows it in the start colour, Play installs the per-frame
 * step, and Finish removes the step and hides the object. Initialize comes before Play, since it
 * alone resets _add.
 */
#include "app/shop/InitializeLoad.h"

#include <algorithm>

namespace {

platform::Color Blend(platform::Color a, platform::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void InitializeLoad::Initialize() {
    if (auto* image = _image.Get()) image->SetColor(from);
    _add = 0.0f;
    GetGameObject().SetActive(true);
}

void InitializeLoad::Play() {
    platform::Handle<InitializeLoad> self(this);
    _update = [self] {
        if (InitializeLoad* load = self.Get()) load->_Update();
    };
}

void InitializeLoad::_Update() {
    // The cap makes the last value exactly 1.0, so the equality test below holds despite rounding
    // in the sum.
    _add = std::min(_add + speed, 1.0f);
    if (auto* image = _image.Get()) image->SetColor(Blend(from, to, _add));
    if (_add == 1.0f) Finish();
}

void InitializeLoad::Finish() {
    _update = nullptr;
    if (auto* image = _image.Get()) image->SetColor(to);
    GetGameObject().SetActive(false);
}
