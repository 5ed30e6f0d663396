#pragma once

#include <functional>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Picture.h"

// A full-screen cover that fades from one colour to another by a fixed share per frame, then
// hides itself: the shop shows it while its sections set up.
class InitializeLoad : public platform::Component {
public:
    platform::Handle<platform::ui::Picture> _image;
    // A twentieth of the fade a frame: about a third of a second at 60 frames a second.
    float speed = 0.05f;
    platform::Color from{0.0f, 0.0f, 0.0f, 1.0f};
    platform::Color to{0.0f, 0.0f, 0.0f, 0.0f};
    float _add = 0.0f;
    std::function<void()> _update;

    void Initialize();
    void Play();
    void _Update();
    void Finish();

protected:
    // Run from a copy: the step may remove itself.
    void Update() override {
        if (!_update) return;
        const std::function<void()> step = _update;
        step();
    }
};
