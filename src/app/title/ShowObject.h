#pragma once

#include "platform/GameObject.h"
#include "platform/Object.h"

namespace TitleParts {

// Shows or hides a referenced scene object; a reference the scene did not fill (or whose
// object is gone) is skipped.
inline void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace TitleParts
