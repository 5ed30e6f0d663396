#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Object.h"

// The title's column of main buttons: four rows with the online button, and the other three
// moved up together when the server hides it (the walkthrough's cover follows the same rows).
class MenuColumn : public platform::Component {
public:
    static constexpr std::array<float, 4> OnlineRows{-636.0f, -713.0f, -791.0f, -870.0f};
    static constexpr std::array<float, 3> OfflineRows{-674.0f, -753.0f, -827.0f};

    platform::Handle<platform::GameObject> onlineButton;
    std::array<platform::Handle<platform::GameObject>, 3> buttons;

    void Arrange();

protected:
    void Start() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};
