#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {
class GameObject;
namespace ui {
class Label;
class Toggle;
}  // namespace ui
}  // namespace platform

// The one-off notification: fetched once per run after the tutorial, shown when its number is
// above the last news seen; closing it with the do-not-show-again switch on stores its number
// (without a flush).
class NewsDialogManager : public platform::Component {
public:
    platform::Handle<platform::GameObject> newsDialog;
    platform::Handle<platform::ui::Label> desText;
    platform::Handle<platform::ui::Toggle> dontShowAgainToggle;
    // Set once a notification was shown in this run (apart from the news screen's flag).
    static inline bool titleFirstOpen = false;
    std::int32_t receiveNum = 0;
    std::string receiveDes;

    void NewsSet();
    void OpenNews();
    void CloseNews();

    static void ResetStatics() { titleFirstOpen = false; }
};
