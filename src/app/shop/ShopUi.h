#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/DialogOpenClose.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// Small steps the shop's sections share on their scene references, each skipping a missing one.
namespace ShopUi {

// Opens a dialog through its opening (shows it when it has none).
inline void OpenDialog(platform::GameObject* dialog) {
    if (!dialog) return;
    if (auto* motion = dialog->GetComponent<DialogOpenClose>()) {
        motion->Open();
    } else {
        dialog->SetActive(true);
    }
}

inline void SetText(const platform::Handle<platform::ui::Label>& label, std::string text) {
    if (platform::ui::Label* l = label.Get()) l->SetText(std::move(text));
}

inline void ShowAll(const std::vector<platform::Handle<platform::GameObject>>& objects, bool shown) {
    for (const auto& o : objects) {
        if (platform::GameObject* g = o.Get()) g->SetActive(shown);
    }
}

}  // namespace ShopUi
