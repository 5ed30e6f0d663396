#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// A label binding whose key is a number (its decimal text is the key); otherwise as
// LocalizationUi.
class LocalizationUiCustom : public platform::CopyableComponent<LocalizationUiCustom> {
public:
    LocalizationUiCustom() = default;
    LocalizationUiCustom(const LocalizationUiCustom& other);

    platform::Handle<platform::ui::Label> text;
    std::int32_t key = 0;

protected:
    void OnEnable() override;
};
