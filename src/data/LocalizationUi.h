#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// Puts the text of a key into a label whenever it is enabled, and keeps the label bound so a
// language change rewrites it; then applies the font switch.
class LocalizationUi : public platform::CopyableComponent<LocalizationUi> {
public:
    LocalizationUi() = default;
    // A copy looks up its own label when the original used the label on its own object.
    LocalizationUi(const LocalizationUi& other);

    platform::Handle<platform::ui::Label> text;  // taken from its own object when empty
    std::string key;

    // The enable step of the label bindings: finds the label on the component's own object
    // when none is set, binds it to the key and applies the font switch.
    static void BindLabel(platform::Component& binding, platform::Handle<platform::ui::Label>& label,
                          std::string_view key);
    // The label a copy of a binding keeps: none when the original's label is on its own
    // object (the copy then finds its own), else the same one.
    static platform::Handle<platform::ui::Label> CopiedLabel(const platform::Component& original,
                                                             const platform::Handle<platform::ui::Label>& label);

protected:
    void OnEnable() override;
};
