/*
 * Runs the enable and copy steps of LocalizationUi for a numeric key, so 271 is bound as "271".
 */
#include "data/LocalizationUiCustom.h"

#include <string>

#include "data/LocalizationUi.h"

LocalizationUiCustom::LocalizationUiCustom(const LocalizationUiCustom& other)
    : platform::CopyableComponent<LocalizationUiCustom>(other),
      text(LocalizationUi::CopiedLabel(other, other.text)),
      key(other.key) {}

void LocalizationUiCustom::OnEnable() { LocalizationUi::BindLabel(*this, text, std::to_string(key)); }
