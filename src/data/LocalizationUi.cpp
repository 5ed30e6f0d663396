/*
 * Binds a label to a text key whenever the component is enabled. BindLabel and CopiedLabel are
 * static and take the component as a parameter, so other label bindings can run the same steps.
 */
#include "data/LocalizationUi.h"

#include "data/FontManager.h"
#include "data/Localization.h"
#include "platform/GameObject.h"

LocalizationUi::LocalizationUi(const LocalizationUi& other)
    : platform::CopyableComponent<LocalizationUi>(other), text(CopiedLabel(other, other.text)), key(other.key) {}

void LocalizationUi::OnEnable() { BindLabel(*this, text, key); }

void LocalizationUi::BindLabel(platform::Component& binding, platform::Handle<platform::ui::Label>& label,
                               std::string_view key) {
    // The found label is stored through the reference, so later enables skip the search.
    if (!label) label = binding.GetComponent<platform::ui::Label>();
    Localization::SetLocalizationText(key, label.Get());
    FontManager::ChinieseSet(label.Get());
}

platform::Handle<platform::ui::Label> LocalizationUi::CopiedLabel(const platform::Component& original,
                                                                  const platform::Handle<platform::ui::Label>& label) {
    // An empty handle skips this test and is returned still empty.
    if (label && &label->GetGameObject() == &original.GetGameObject()) return nullptr;
    return label;
}
